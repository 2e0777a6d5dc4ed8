#pragma once

#include "VLNavigableViewController.h"

class QLabel;

// Stands in for a view whose area is not there yet: its title on an empty page, with the URL and
// path of the view it stands for, so that navigation, titles and history work.
class VLPlaceholderViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    VLPlaceholderViewController(const QString& navigationIdentifier, const QString& title,
                                QObject* parent = nullptr);

    const QString& title() const { return m_title; }

protected:
    QWidget* loadView() override;

private:
    QString m_title;
};
