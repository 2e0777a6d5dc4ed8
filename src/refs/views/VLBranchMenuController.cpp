#include "VLBranchMenuController.h"

#include "VLBranchMenuGenerator.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutActionValidator.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLRefsRepositoryCommands.h"

#include <QAction>
#include <QMenu>

VLBranchMenuController::VLBranchMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::Branch, tr("&Branch"));
    m_menu->setObjectName(QStringLiteral("branchMenu"));
    addItem(tr("Create New Branch…"), "createNewBranch:");
    addItem(tr("Check Out Revision…"), "checkout:");
    m_menu->addSeparator();
    addItem(tr("Save Stash…"), "saveStash:");
    addItem(tr("Apply Stash…"), "applyStash:");
    connect(m_menu, &QMenu::aboutToShow, this, [this] { validateMenuItems(); });
    VLBranchMenuGenerator::addBranchListsToMenu(m_menu, [this] { return m_windowController.repository(); });
}

void VLBranchMenuController::installInMainWindows()
{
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

bool VLBranchMenuController::isCommandEnabled(const QString& command, const VLGitRepository& repository)
{
    if (command == QLatin1String("createNewBranch:")) {
        const auto head = repository.headBranch();
        return head && !head->isOrphaned();
    }
    if (command == QLatin1String("checkout:"))
        return VLGitCheckoutActionValidator(
                   std::static_pointer_cast<VLGitRepository>(
                       std::const_pointer_cast<ManagedObject>(repository.shared_from_this())))
            .validateBefore(nullptr);
    if (command == QLatin1String("saveStash:")) {
        // Before the first commit git has nothing to stash against.
        const auto head = repository.headBranch();
        return !repository.isBare() && head && !head->isOrphaned();
    }
    if (command == QLatin1String("applyStash:"))
        return !repository.allStashes().isEmpty();
    return false;
}

void VLBranchMenuController::performCommand(const QString& command,
                                            const std::shared_ptr<VLGitRepository>& repository,
                                            const QString& revision)
{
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

QAction* VLBranchMenuController::addItem(const QString& title, const char* command)
{
    QAction* item = m_menu->addAction(title);
    item->setObjectName(QString::fromLatin1(command));
    connect(item, &QAction::triggered, this, [this, item] {
        if (const auto repository = m_windowController.repository())
            performCommand(item->objectName(), repository);
    });
    return item;
}

void VLBranchMenuController::validateMenuItems()
{
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    for (QAction* item : m_menu->actions()) {
        if (!item->isSeparator())
            item->setEnabled(repository && isCommandEnabled(item->objectName(), *repository));
    }
}
