#include "VLSubmodulesMenuController.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLMainWindowController.h"
#include "VLSubmoduleMenuGenerator.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QAction>
#include <QMainWindow>

VLSubmodulesMenuController::VLSubmodulesMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    QMenu* repositoryMenu =
        windowController.mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    if (!repositoryMenu)
        return;
    m_menu = repositoryMenu->addMenu(tr("Submodules"));
    m_menu->setObjectName(QStringLiteral("submodulesMenu"));
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
    rebuildMenu();
}

void VLSubmodulesMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLSubmodulesMenuController(controller); });
}

void VLSubmodulesMenuController::rebuildMenu()
{
    m_menu->clear();
    // The submenus of the last opening: clear() leaves them, owned by the menu.
    for (QMenu* submenu : m_menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        delete submenu;
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    const auto submodules = repository && !repository->isBare() ? repository->allSubmodulesSortedByName()
                                                                : QList<std::shared_ptr<VLGitSubmodule>>();
    for (const auto& submodule : submodules) {
        QMenu* submoduleMenu = VLSubmoduleMenuGenerator::menuForSubmodule(submodule, m_menu);
        submoduleMenu->setTitle(submodule->name());
        submoduleMenu->setObjectName(QStringLiteral("submoduleMenu:") + submodule->name());
        m_menu->addMenu(submoduleMenu);
    }
    if (!submodules.isEmpty())
        m_menu->addSeparator();
    QAction* add = m_menu->addAction(tr("Add Submodule…"));
    add->setObjectName(QStringLiteral("addSubmodule:"));
    add->setEnabled(repository && !repository->isBare());
    connect(add, &QAction::triggered, this, [this] {
        if (const auto repository = m_windowController.repository())
            VLSubmodulesRepositoryCommands::forRepository(repository).addSubmodule();
    });
}
