#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <memory>

class VLGitSubmodule;
class VLMainWindowController;

// Repository ▸ Submodules of a main window: each submodule with its commands, Fetch and Update of
// the submodule selected in the sidebar (the dialogue's choice without one) and of all, then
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
    // The sidebar's selected submodule, found by name in the repository; none without one.
    std::shared_ptr<VLGitSubmodule> selectedSubmodule() const;

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
