#pragma once

#include "VLGettingStartedDetailController.h"

#include <QUrl>

// The "Ready to Go" page: links to the quick-start guide and the help section.
class VLGettingStartedTourViewController : public VLGettingStartedDetailController {
    Q_OBJECT
public:
    explicit VLGettingStartedTourViewController(QObject* parent = nullptr);
    // The application knows the website's addresses.
    static void setResourceURLs(const QUrl& quickStartURL, const QUrl& helpURL);

protected:
    QWidget* loadContentView() override;
};
