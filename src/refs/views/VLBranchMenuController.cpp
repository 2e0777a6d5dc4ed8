/*
 * Builds the Branch menu of a main window and runs its commands on the repository the window shows
 * at that moment. An item's object name is its command: performCommand dispatches on it and
 * validateMenuItems picks the validator by it. The items are created when the menu first opens and
 * validated at every opening, after which the branch lists are filled.
 */
#include "VLBranchMenuController.h"

#include "VLBranchMenuGenerator.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"

#include <QAction>
#include <QMenu>

VLBranchMenuController::VLBranchMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::Branch, tr("&Branch"));
    m_menu->setObjectName(QStringLiteral("branchMenu"));
    // Its items are made as it first opens, ahead of the branch lists: none has a shortcut, and a
    // start shows only the title.
    connect(
        m_menu, &QMenu::aboutToShow, this,
        [this] {
            // The menu so far holds what addBranchListsToMenu put there, beginning with its
            // separator. Inserting before that first action keeps the items above the lists, in
            // the order written here.
            QAction* lists = m_menu->actions().value(0);
            addItem(lists, tr("Create New Branch…"), "createNewBranch:");
            addItem(lists, tr("Check Out Revision…"), "checkout:");
            m_menu->insertSeparator(lists);
            addItem(lists, tr("Save Stash…"), "saveStash:");
            addItem(lists, tr("Apply Stash…"), "applyStash:");
        },
        Qt::SingleShotConnection);
    // Slots run in the order they were connected: the items exist by now at the first opening, and
    // the branch lists set their own state afterwards.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { validateMenuItems(); });
    VLBranchMenuGenerator::addBranchListsToMenu(m_menu, [this] { return m_windowController.repository(); });
}

void VLBranchMenuController::installInMainWindows()
{
    // Needs no owner here, as the constructor makes the window controller its parent.
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLBranchMenuController(controller); });
}

QMenu* VLBranchMenuController::menu() const
{
    return m_menu;
}

QStringList VLBranchMenuController::commands()
{
    return {QStringLiteral("createNewBranch:"), QStringLiteral("saveStash:"), QStringLiteral("applyStash:")};
}

void VLBranchMenuController::performCommand(const QString& command,
                                            const std::shared_ptr<VLGitRepository>& repository,
                                            const QString& revision)
{
    // A command that matches none of the names has no effect.
    auto& commands = VLRefsRepositoryCommands::forRepository(repository);
    if (command == QLatin1String("createNewBranch:"))
        commands.createNewBranch(revision);
    else if (command == QLatin1String("checkout:"))
        commands.showCheckoutRevisionDialogueWithRevision(revision);
    else if (command == QLatin1String("saveStash:"))
        commands.saveStash();
    else if (command == QLatin1String("applyStash:"))
        commands.applyStash(nullptr);
}

QAction* VLBranchMenuController::addItem(QAction* before, const QString& title, const char* command)
{
    auto* item = new QAction(title, m_menu);
    m_menu->insertAction(before, item);
    item->setObjectName(QString::fromLatin1(command));
    // The repository is looked up at the click, not when the item is made, since the window may
    // show another by then; without one the click does nothing.
    connect(item, &QAction::triggered, this, [this, item] {
        if (const auto repository = m_windowController.repository())
            performCommand(item->objectName(), repository);
    });
    return item;
}

void VLBranchMenuController::validateMenuItems()
{
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // The two branch lists pass through here too, although their actions carry no command name;
    // the handler connected after this one decides their state.
    for (QAction* item : m_menu->actions()) {
        if (item->isSeparator())
            continue;
        // The checkout sheet asks for the revision, so its item needs none of its own.
        if (item->objectName() == QLatin1String("checkout:"))
            item->setEnabled(repository && VLGitCheckoutActionValidator(repository).validateBefore(nullptr));
        else
            item->setEnabled(repository && VLRepositoryViewController::isRepositoryCommandEnabled(
                                               item->objectName(), *repository));
    }
}
