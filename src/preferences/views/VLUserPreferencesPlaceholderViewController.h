#pragma once

#include "KDViewController.h"

// A pane whose settings are still to come: says what it will hold.
class VLUserPreferencesPlaceholderViewController : public KDViewController {
    Q_OBJECT
public:
    VLUserPreferencesPlaceholderViewController(QString text, QObject* parent = nullptr);

protected:
    QWidget* loadView() override;

private:
    const QString m_text;
};
