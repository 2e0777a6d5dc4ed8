/*
 * Adds a Git-Flow submenu to a window's Repository menu and fills it afresh each time it opens, so
 * it follows a change of repository or git-flow setup. Choosing an item sends its object name as a
 * command through the responder chain.
 */
#include "VLGitFlowMenuController.h"

#include "KDResponderChain.h"
#include "VLGitFlowMenuGenerator.h"
#include "VLMainWindowController.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

// The window controller becomes the QObject parent and so owns this object, which
// installInMainWindows creates without keeping a pointer.
VLGitFlowMenuController::VLGitFlowMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    QMenu* repositoryMenu =
        windowController.mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    if (!repositoryMenu)
        return;
    repositoryMenu->addSeparator();
    m_menu = repositoryMenu->addMenu(tr("Git-Flow"));
    m_menu->setObjectName(QStringLiteral("gitFlowMenuBarMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
}

// Defined here because destroying the unique_ptr needs the complete generator type, which the
// header only declares.
VLGitFlowMenuController::~VLGitFlowMenuController() = default;

void VLGitFlowMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLGitFlowMenuController(controller); });
}

void VLGitFlowMenuController::rebuildMenu()
{
    m_menu->clear();
    // The previous generator owns the previous items, so it goes only once they left the menu.
    m_generator.reset();
    const auto repository = m_windowController.repository();
    if (!repository)
        return;
    m_generator = std::make_unique<VLGitFlowMenuGenerator>(repository);
    m_generator->update();
    QWidget* window = m_windowController.mainWindow();
    for (QAction* item : m_generator->menuItems()) {
        m_menu->addAction(item);
        if (item->isSeparator())
            continue;
        // Validated on each rebuild, so the state fits the moment the menu opens.
        item->setEnabled(KDResponderChain::validateItem(item, window));
        connect(item, &QAction::triggered, this,
                [item, window] { KDResponderChain::sendAction(item->objectName(), item, window); });
    }
}
