#include "VLRemotesMenuController.h"

#include "KDResponderChain.h"
#include "KDStringAdditions.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMenuItem.h"
#include "VLRemoteMenuGenerator.h"

#include <QAction>
#include <QGuiApplication>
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

VLRemotesMenuController::~VLRemotesMenuController() = default;

void VLRemotesMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLRemotesMenuController(controller); });
}

void VLRemotesMenuController::rebuildMenu()
{
    // The submenus go before the generators that own their items; clear() leaves submenus alive.
    qDeleteAll(m_menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    m_menu->clear();
    m_generators.clear();
    QWidget* window = m_windowController.mainWindow();
    const auto sendsAction = [this, window](QAction* item) {
        connect(item, &QAction::triggered, item,
                [item, window] { KDResponderChain::sendAction(item->objectName(), item, window); });
    };
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    QList<std::shared_ptr<VLGitRemote>> remotes =
        repository ? repository->allRemotes() : QList<std::shared_ptr<VLGitRemote>>();
    std::sort(remotes.begin(), remotes.end(), [](const auto& a, const auto& b) {
        return KDCompareStrings(a->name(), b->name(), KDNameOrderCompareOptions) < 0;
    });
    const bool showsAlternates = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    for (const auto& remote : remotes) {
        QMenu* remoteMenu = m_menu->addMenu(remote->name());
        remoteMenu->setObjectName(QStringLiteral("remoteMenu:") + remote->name());
        auto generator = std::make_unique<VLRemoteMenuGenerator>(window);
        generator->setRemote(remote);
        generator->update();
        generator->validateMenuItems();
        generator->showAlternates(showsAlternates);
        remoteMenu->addActions(generator->menuItems());
        m_generators.push_back(std::move(generator));
        // The push side, which the sidebar's menu leaves to the remote's settings.
        remoteMenu->addSeparator();
        QAction* editPushURL = remoteMenu->addAction(tr("Edit Push URL…"));
        editPushURL->setObjectName(QStringLiteral("editPushURL:"));
        QAction* unsetPushURL = remoteMenu->addAction(tr("Unset Push URL…"));
        unsetPushURL->setObjectName(QStringLiteral("unsetPushURL:"));
        for (QAction* item : {editPushURL, unsetPushURL}) {
            VLMenuItem::setRecord(item, remote);
            sendsAction(item);
            item->setEnabled(KDResponderChain::validateItem(item, window));
        }
        unsetPushURL->setEnabled(unsetPushURL->isEnabled() && !remote->pushURL().isEmpty());
    }
    if (!remotes.isEmpty())
        m_menu->addSeparator();
    QAction* add = m_menu->addAction(tr("Add Remote…"));
    add->setObjectName(QStringLiteral("addRemote:"));
    sendsAction(add);
    add->setEnabled(repository && KDResponderChain::validateItem(add, window));
    // Pending(svn): the add-SVN-remote sheet comes with the git-svn operations.
    QAction* addSVN = m_menu->addAction(tr("Add SVN Remote…"));
    addSVN->setObjectName(QStringLiteral("addSVNRemote:"));
    addSVN->setEnabled(false);
}
