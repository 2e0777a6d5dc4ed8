#pragma once

#include <QObject>

// Shift+F10 opens the focused widget's context menu, as the Menu key does: the platform maps only
// the Menu key. Installed on the application.
class VLContextMenuKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
