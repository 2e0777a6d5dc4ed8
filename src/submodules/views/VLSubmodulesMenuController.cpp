/*
 * Gives each main window a Submodules menu inside its Repository menu and fills it anew at every
 * opening. rebuildMenu() puts in a submenu for each submodule, then the commands for the selected
 * submodule and for all of them, then Add Submodule…. Repository and selection are read once to
 * build and enable the items and again when an item is chosen, so a command acts on what the
 * window shows at that moment.
 */
#include "VLSubmodulesMenuController.h"

#include "KDMenu.h"
#include "VLGitFetchOperation.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMenuItem.h"
#include "VLMenuTitle.h"
#include "VLRepositoryViewController.h"
#include "VLSubmoduleActionSenderValidator.h"
#include "VLSubmoduleMenuGenerator.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QAction>
#include <QMainWindow>

VLSubmodulesMenuController::VLSubmodulesMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    // Found by its object name, so the Repository menu must already exist under that name when the
    // controller is made.
    QMenu* repositoryMenu =
        windowController.mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
    // Without that menu m_menu stays null. rebuildMenu() can do without a test for it, because it
    // is called only through the connection made below.
    if (!repositoryMenu)
        return;
    m_menu = repositoryMenu->addMenu(tr("Submodules"));
    m_menu->setObjectName(QStringLiteral("submodulesMenu"));
    // Made each time it opens, the first time included.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { rebuildMenu(); });
}

void VLSubmodulesMenuController::installInMainWindows()
{
    // The pointer is not kept: the constructor makes the controller a child of the window
    // controller, which deletes it and so outlives the reference held to it.
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLSubmodulesMenuController(controller); });
}

void VLSubmodulesMenuController::rebuildMenu()
{
    // Removes the actions only. findChildren() then returns a list of its own, so deleting the
    // submenus does not disturb the walk over them.
    m_menu->clear();
    // The submenus of the last opening: clear() leaves them, owned by the menu.
    for (QMenu* submenu : m_menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        delete submenu;
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // An absent or bare repository counts as having no submodules. The submenus, separators, and
    // fetch and update items then all fall away, leaving just a disabled Add Submodule….
    const auto submodules = repository && !repository->isBare() ? repository->allSubmodulesSortedByName()
                                                                : QList<std::shared_ptr<VLGitSubmodule>>();
    for (const auto& submodule : submodules) {
        QMenu* submoduleMenu = VLSubmoduleMenuGenerator::menuForSubmodule(submodule, m_menu);
        // Named as the generated menus name things: in one line, an '&' as text.
        submoduleMenu->setTitle(KDMenuItemTitle(VLMenuTitle::fromText(submodule->name())));
        submoduleMenu->setObjectName(QStringLiteral("submoduleMenu:") + submodule->name());
        m_menu->addMenu(submoduleMenu);
    }
    if (!submodules.isEmpty())
        m_menu->addSeparator();
    using Command = void (*)(VLSubmodulesRepositoryCommands&);
    const auto validator = repository ? VLSubmoduleActionSenderValidator::validatorWithRepository(repository) : nullptr;
    // The command is a plain function pointer and is copied into the connection, since this helper
    // and all it refers to are gone by the time an item is chosen.
    const auto add = [&](const QString& title, const char* action, Command command) {
        QAction* item = m_menu->addAction(title);
        item->setObjectName(QString::fromLatin1(action));
        // Without a repository there is no validator, and the item stays disabled.
        item->setEnabled(validator && validator->validateMenuItem(item));
        connect(item, &QAction::triggered, this, [this, command] {
            if (const auto repository = m_windowController.repository())
                command(VLSubmodulesRepositoryCommands::forRepository(repository));
        });
        // Returned so that the last call below can set the enabled state itself, which replaces
        // the validator's answer.
        return item;
    };
    if (!submodules.isEmpty()) {
        // Read when chosen: the sidebar's selection may change while the menu is built.
        const auto selected = selectedSubmodule();
        const auto addForSelected = [&](const QString& title, const char* action,
                                        void (VLSubmodulesRepositoryCommands::*command)(
                                            const std::shared_ptr<VLGitSubmodule>&)) {
            QAction* item = m_menu->addAction(title);
            item->setObjectName(QString::fromLatin1(action));
            // The record goes on before validation, so that the validator is given the item
            // together with the submodule it would act on.
            if (selected)
                VLMenuItem::setRecord(item, selected);
            item->setEnabled(validator && validator->validateMenuItem(item));
            connect(item, &QAction::triggered, this, [this, command] {
                // Repository and selection are both read again, so the record on the item serves
                // its validation and not the command. The parentheses around the member call are
                // needed, as a call binds tighter than the .* operator.
                if (const auto repository = m_windowController.repository())
                    (VLSubmodulesRepositoryCommands::forRepository(repository).*command)(selectedSubmodule());
            });
        };
        addForSelected(tr("Fetch Submodule…"), "fetchSubmodule:", &VLSubmodulesRepositoryCommands::fetchSubmodule);
        addForSelected(tr("Update Submodule…"), "updateSubmodule:",
                       &VLSubmodulesRepositoryCommands::updateSubmodule);
        add(tr("Fetch All Submodules"), "fetchAllSubmodules:", [](VLSubmodulesRepositoryCommands& commands) {
            commands.fetchAllSubmodulesWithOptions(VLGitFetchOptionRecurseSubmodules);
        });
        add(tr("Update All Submodules"), "updateAllSubmodules:", [](VLSubmodulesRepositoryCommands& commands) {
            commands.updateAllSubmodulesWithOptions(VLSubmodulesRepositoryCommands::userDefaultSubmoduleOptions());
        });
        m_menu->addSeparator();
    }
    // A bare repository has no working copy to add to.
    add(tr("Add Submodule…"), "addSubmodule:", [](VLSubmodulesRepositoryCommands& commands) {
        commands.addSubmodule();
    })->setEnabled(repository && !repository->isBare());
}

std::shared_ptr<VLGitSubmodule> VLSubmodulesMenuController::selectedSubmodule() const
{
    // Goes from the window to the repository view, its sidebar and the name selected there; a
    // missing link anywhere gives null. The name is looked up in the window's current repository,
    // so the result is the present record and not one kept from an earlier reload.
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    const VLRepositoryViewController* repositoryView =
        m_windowController.mainContentViewController().repositoryViewController();
    const VLAbstractRepositorySidebarViewController* sidebar =
        repositoryView ? repositoryView->sidebarViewController() : nullptr;
    const std::optional<QString> name = sidebar ? sidebar->selectedSubmoduleName() : std::nullopt;
    return repository && name ? repository->submoduleForName(*name) : nullptr;
}
