#pragma once

#include "KDViewController.h"

#include <QList>
#include <QUrl>

class InvalidThemesInfoView;

// The content of the popover that names the theme files a load left out.
class UserPreferencesThemesInvalidThemesPopoverViewController : public KDViewController {
    Q_OBJECT
public:
    explicit UserPreferencesThemesInvalidThemesPopoverViewController(QObject* parent = nullptr);

    InvalidThemesInfoView* infoView();
    void setInvalidThemeURLs(const QList<QUrl>& urls);
    // The fixed sentence, an empty line, then one file name a line.
    static QString invalidThemesText(const QList<QUrl>& urls);

protected:
    QWidget* loadView() override;
};
