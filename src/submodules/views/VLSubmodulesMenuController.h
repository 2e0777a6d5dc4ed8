#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>

class VLMainWindowController;

// Repository ▸ Submodules of a main window: each submodule with its commands, then
// Add Submodule…, rebuilt whenever the menu opens.
class VLSubmodulesMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLSubmodulesMenuController(VLMainWindowController& windowController);

    // Adds the menu to every main window from now on; after the Repository menu's own items.
    static void installInMainWindows();

    QMenu* menu() const { return m_menu; }
    void rebuildMenu();

private:
    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
