#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include <QMenu>
class VLGitRepository;
class VLMainWindowController;
class VLGitRemote;
class VLRemoteMenuGenerator;
class VLRemotesRepositoryCommands;

// Repository ▸ Remotes of a main window: each remote of the repository with its menu (that of the
// sidebar's remote rows, then its push URL's commands), then Add Remote… and Add SVN Remote…,
// rebuilt whenever the menu opens. The items go through the window's responder chain, which also
// decides their state.
class VLRemotesMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLRemotesMenuController(VLMainWindowController& windowController);
    ~VLRemotesMenuController() override;

    // Adds the menu to every main window from now on; after the Repository menu's own items.
    static void installInMainWindows();

    QMenu* menu() const { return m_menu; }
    void rebuildMenu();

private:
    std::function<void()> withRemote(
        const QString& name,
        std::function<void(VLRemotesRepositoryCommands&, const std::shared_ptr<VLGitRemote>&)> command);
    // Each list of the remote with each refspec's Edit… and Delete…, and its Add item.
    void addRefSpecsMenu(QMenu& remoteMenu, const std::shared_ptr<VLGitRemote>& remote);

    VLMainWindowController& m_windowController;
    QPointer<QMenu> m_menu;
    // Each owns its submenu's items.
    std::vector<std::unique_ptr<VLRemoteMenuGenerator>> m_generators;
};
