#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include <QMenu>
class VLGitRepository;
class VLMainWindowController;

// Repository ▸ Remotes of a main window: each remote of the repository with its commands, then
// Add Remote… and Add SVN Remote…, rebuilt whenever the menu opens.
class VLRemotesMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLRemotesMenuController(VLMainWindowController& windowController);

    // Adds the menu to every main window from now on; after the Repository menu's own items.
    static void installInMainWindows();

    QMenu* menu() const { return m_menu; }
    void rebuildMenu();

private:
    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
};
