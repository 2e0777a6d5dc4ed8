#include "VLRemotesMenuController.h"

#include "KDStringAdditions.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLRemotesRepositoryCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

VLRemotesMenuController::VLRemotesMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    QMenu* repositoryMenu =
        windowController.mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    if (!repositoryMenu)
        return;
    repositoryMenu->addSeparator();
    m_menu = repositoryMenu->addMenu(tr("Remotes"));
    m_menu->setObjectName(QStringLiteral("remotesMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
    rebuildMenu();
}

void VLRemotesMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLRemotesMenuController(controller); });
}

void VLRemotesMenuController::rebuildMenu()
{
    m_menu->clear();
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // Each item finds its remote again by name when chosen: a reload may have replaced the record.
    const auto withRemote = [this](const QString& name, auto command) {
        return [this, name, command] {
            const auto repository = m_windowController.repository();
            if (const auto remote = repository ? repository->remoteForName(name) : nullptr)
                command(VLRemotesRepositoryCommands::forRepository(repository), remote);
        };
    };
    QList<std::shared_ptr<VLGitRemote>> remotes =
        repository ? repository->allRemotes() : QList<std::shared_ptr<VLGitRemote>>();
    std::sort(remotes.begin(), remotes.end(), [](const auto& a, const auto& b) {
        return KDCompareStrings(a->name(), b->name(), KDNameOrderCompareOptions) < 0;
    });
    for (const auto& remote : remotes) {
        QMenu* remoteMenu = m_menu->addMenu(remote->name());
        remoteMenu->setObjectName(QStringLiteral("remoteMenu:") + remote->name());
        connect(remoteMenu->addAction(tr("Edit Fetch URL…")), &QAction::triggered, this,
                withRemote(remote->name(), [](VLRemotesRepositoryCommands& commands, const auto& remote) {
                    commands.editFetchURLForRemote(remote);
                }));
        connect(remoteMenu->addAction(tr("Edit Push URL…")), &QAction::triggered, this,
                withRemote(remote->name(), [](VLRemotesRepositoryCommands& commands, const auto& remote) {
                    commands.editPushURLForRemote(remote);
                }));
        remoteMenu->addSeparator();
        connect(remoteMenu->addAction(tr("Delete “%1”…").arg(remote->name())), &QAction::triggered, this,
                withRemote(remote->name(), [](VLRemotesRepositoryCommands& commands, const auto& remote) {
                    commands.deleteRemotes({remote});
                }));
    }
    if (!remotes.isEmpty())
        m_menu->addSeparator();
    QAction* add = m_menu->addAction(tr("Add Remote…"));
    add->setObjectName(QStringLiteral("addRemote:"));
    add->setEnabled(repository != nullptr);
    connect(add, &QAction::triggered, this, [this] {
        if (const auto repository = m_windowController.repository())
            VLRemotesRepositoryCommands::forRepository(repository).addRemote();
    });
    // Pending(svn): the add-SVN-remote sheet comes with the git-svn operations.
    QAction* addSVN = m_menu->addAction(tr("Add SVN Remote…"));
    addSVN->setObjectName(QStringLiteral("addSVNRemote:"));
    addSVN->setEnabled(false);
}
