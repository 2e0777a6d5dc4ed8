/*
 * Adds a Remotes submenu to a main window's Repository menu and refills it each time it is about
 * to open. rebuildMenu() drops the old submenus and generators, then gives each remote a submenu
 * with the generator's items, the push URL items, the switch for fetching all and the refspec
 * lists. The push URL items and the closing items send their object name through the window's
 * responder chain, which also validates them. The switch and the refspec items call the
 * repository's commands directly, by way of withRemote().
 */
#include "VLRemotesMenuController.h"

#include "KDResponderChain.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMenuItem.h"
#include "VLRemoteMenuGenerator.h"
#include "VLRemotesRepositoryCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

VLRemotesMenuController::VLRemotesMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    QMenu* repositoryMenu =
        windowController.mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    // Without a menu of that name the window gets no Remotes menu: m_menu stays null and nothing
    // is connected. rebuildMenu() relies on m_menu being set.
    if (!repositoryMenu)
        return;
    repositoryMenu->addSeparator();
    m_menu = repositoryMenu->addMenu(tr("Remotes"));
    m_menu->setObjectName(QStringLiteral("remotesMenu"));
    // Made each time it opens, the first time included.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
}

VLRemotesMenuController::~VLRemotesMenuController() = default;

void VLRemotesMenuController::installInMainWindows()
{
    // The result of new is not kept, since the constructor makes the window controller the parent,
    // which deletes the object with itself.
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLRemotesMenuController(controller); });
}

// Turns a command on a remote into a slot without arguments for a menu item. Name and command are
// captured by value, because the slot runs long after the menu was built.
std::function<void()> VLRemotesMenuController::withRemote(
    const QString& name,
    std::function<void(VLRemotesRepositoryCommands&, const std::shared_ptr<VLGitRemote>&)> command)
{
    // The item finds its remote again by name when chosen: a reload may have replaced the record.
    return [this, name, command] {
        const auto repository = m_windowController.repository();
        // With no repository open, or with the remote renamed or deleted since the menu was built,
        // the item does nothing.
        if (const auto remote = repository ? repository->remoteForName(name) : nullptr)
            command(VLRemotesRepositoryCommands::forRepository(repository), remote);
    };
}

void VLRemotesMenuController::addRefSpecsMenu(QMenu& remoteMenu, const std::shared_ptr<VLGitRemote>& remote)
{
    QMenu* menu = remoteMenu.addMenu(tr("Refspecs"));
    menu->setObjectName(QStringLiteral("refSpecsMenu:") + remote->name());
    // The order here is the order of the sections in the menu.
    const QList<VLGitRefSpecType> types =
        remote->isSVNRemote()
            ? QList<VLGitRefSpecType>{VLGitRefSpecType::SVNFetch, VLGitRefSpecType::SVNBranches,
                                      VLGitRefSpecType::SVNTags}
            : QList<VLGitRefSpecType>{VLGitRefSpecType::Fetch, VLGitRefSpecType::Push};
    for (const VLGitRefSpecType type : types) {
        // Separators go between sections, so the first type gets none: Fetch and Push make one
        // separator, the three SVN types two.
        if (type != types.first())
            menu->addSeparator();
        // The last branch catches whatever is not named before it, so a type newly added to the
        // list above needs a case here or it is labelled SVN Tags.
        const QString kind = type == VLGitRefSpecType::Fetch         ? tr("Fetch")
                             : type == VLGitRefSpecType::Push        ? tr("Push")
                             : type == VLGitRefSpecType::SVNFetch    ? tr("SVN Trunk")
                             : type == VLGitRefSpecType::SVNBranches ? tr("SVN Branches")
                                                                     : tr("SVN Tags");
        menu->addSection(tr("%1 Refspecs").arg(kind));
        for (const QString& refSpec : remote->allRefSpecStrings(type)) {
            QMenu* refSpecMenu = menu->addMenu(refSpec);
            // The refspec's text is copied into the lambda, as the loop's reference is gone by the
            // time the item is chosen. The inner remote is the one withRemote() has just looked
            // up, not the one the menu was built from.
            connect(refSpecMenu->addAction(tr("Edit…")), &QAction::triggered, this,
                    withRemote(remote->name(), [type, refSpec](auto& commands, const auto& remote) {
                        commands.editRefSpecForRemote(remote, type, refSpec);
                    }));
            connect(refSpecMenu->addAction(tr("Delete…")), &QAction::triggered, this,
                    withRemote(remote->name(), [type, refSpec](auto& commands, const auto& remote) {
                        commands.confirmDeleteRefSpecForRemote(remote, type, refSpec);
                    }));
        }
        connect(menu->addAction(tr("Add %1 Refspec…").arg(kind)), &QAction::triggered, this,
                withRemote(remote->name(), [type](auto& commands, const auto& remote) {
                    commands.addRefSpecForRemote(remote, type);
                }));
    }
}

void VLRemotesMenuController::rebuildMenu()
{
    // The submenus go before the generators that own their items; clear() leaves submenus alive.
    qDeleteAll(m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    m_menu->clear();
    m_generators.clear();
    QWidget* window = m_windowController.mainWindow();
    const auto sendsAction = [this, window](QAction* item) {
        // The object name is read when the item is triggered and serves as the action's name, so
        // an item passed here needs one. The item is also the context of the connection, which
        // therefore ends with it.
        connect(item, &QAction::triggered, item,
                [item, window] { KDResponderChain::sendAction(item->objectName(), item, window); });
    };
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // Origin first, then by name, as in the sidebar and the Fetch and Publish sheets.
    const QList<std::shared_ptr<VLGitRemote>> remotes =
        repository ? repository->allRemotesSortedByRelevance() : QList<std::shared_ptr<VLGitRemote>>();
    for (const auto& remote : remotes) {
        QMenu* remoteMenu = m_menu->addMenu(remote->name());
        remoteMenu->setObjectName(QStringLiteral("remoteMenu:") + remote->name());
        auto generator = std::make_unique<VLRemoteMenuGenerator>(window);
        // The order matters: the generator makes no items without a remote, and validation needs
        // the items to exist.
        generator->setRemote(remote);
        generator->update();
        generator->validateMenuItems();
        // addActions() does not take ownership. The items stay with the generator, which is
        // therefore kept in m_generators until the next rebuild.
        remoteMenu->addActions(generator->menuItems());
        m_generators.push_back(std::move(generator));
        // The push side, which the sidebar's menu leaves to the remote's settings.
        remoteMenu->addSeparator();
        QAction* editPushURL = remoteMenu->addAction(tr("Edit Push URL…"));
        editPushURL->setObjectName(QStringLiteral("editPushURL:"));
        QAction* unsetPushURL = remoteMenu->addAction(tr("Unset Push URL…"));
        unsetPushURL->setObjectName(QStringLiteral("unsetPushURL:"));
        for (QAction* item : {editPushURL, unsetPushURL}) {
            // The remote is attached before validateItem() is asked, so that it can be read from
            // the item both there and when the command runs.
            VLMenuItem::setRecord(item, remote);
            sendsAction(item);
            item->setEnabled(KDResponderChain::validateItem(item, window));
        }
        // There is nothing to unset without a push URL. This can only narrow what the responder
        // chain decided, not enable an item it disabled.
        unsetPushURL->setEnabled(unsetPushURL->isEnabled() && !remote->pushURL().isEmpty());
        remoteMenu->addSeparator();
        QAction* skips = remoteMenu->addAction(tr("Skip on “Auto-Fetch” and “Fetch All”"));
        skips->setObjectName(QStringLiteral("setSkipsFetchAll:"));
        skips->setCheckable(true);
        skips->setChecked(remote->skipsFetchAll());
        connect(skips, &QAction::triggered, this,
                withRemote(remote->name(), [](auto& commands, const auto& remote) {
                    // The new value is the opposite of what the remote says at the time of the
                    // click, not the item's check mark: a remote that is skipped now will be
                    // fetched again.
                    commands.setSkipsFetchAll(!remote->skipsFetchAll(),
                                              VLGitRemoteInfo::remoteInfoWithRemote(*remote));
                }));
        addRefSpecsMenu(*remoteMenu, remote);
    }
    // Without remotes the menu begins with Add Remote…, and a separator would have nothing above
    // it.
    if (!remotes.isEmpty())
        m_menu->addSeparator();
    QAction* add = m_menu->addAction(tr("Add Remote…"));
    add->setObjectName(QStringLiteral("addRemote:"));
    sendsAction(add);
    // The repository is tested first, so without one the item is disabled and the responder chain
    // is not asked. The two items below follow the same rule.
    add->setEnabled(repository && KDResponderChain::validateItem(add, window));
    QAction* addSVN = m_menu->addAction(tr("Add SVN Remote…"));
    addSVN->setObjectName(QStringLiteral("addSVNRemote:"));
    sendsAction(addSVN);
    addSVN->setEnabled(repository && KDResponderChain::validateItem(addSVN, window));
    m_menu->addSeparator();
    QAction* link = m_menu->addAction(tr("Update Service Repositories"));
    link->setObjectName(QStringLiteral("updateServiceRepositories:"));
    sendsAction(link);
    link->setEnabled(repository && KDResponderChain::validateItem(link, window));
}
