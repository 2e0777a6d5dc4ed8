#pragma once

#include "VLMenuGenerator.h"

#include <QPointer>

// A menu generator whose items name their command (the QAction's objectName) and carry what it
// acts on, sent to the first responder of the window's chain when chosen: the owner (a sidebar, a
// menu bar's submenu) only shows them. Main thread only.
class VLResponderMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // Without a window the items send nothing; the owner then sends them itself.
    explicit VLResponderMenuGenerator(QWidget* window = nullptr);

    // Each item as the window's chain decides it (one nobody answers is disabled).
    void validateMenuItems();

protected:
    QAction* addCommand(const QString& title, const QString& action, const QVariant& representedObject = {});

private:
    QPointer<QWidget> m_window;
};
