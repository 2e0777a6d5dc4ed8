#pragma once

#include <QObject>

// F10 opens the first menu of the window's menu bar, as the desktops do: the menu bar itself answers
// only Alt. Installed on the application.
class VLMenuBarKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
