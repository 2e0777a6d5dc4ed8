/*
 * Adds a Commit menu to a main window and runs its commands on the repository that window shows.
 * The items are created at the first opening and enabled or disabled at each opening. Each item
 * carries its command as its object name, which links creation, validation and execution. The
 * repository is fetched from the window each time and not kept here.
 */
#include "VLCommitMenuController.h"

#include "VLGitBranch.h"
#include "VLGitEditCommitMessageActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLMainWindowController.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QAction>
#include <QMenu>

VLCommitMenuController::VLCommitMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::Commit, tr("&Commit"));
    m_menu->setObjectName(QStringLiteral("commitMenu"));
    // Its items are made as it first opens: neither has a shortcut, and a start shows only the title.
    connect(
        m_menu, &QMenu::aboutToShow, this,
        [this] {
            addItem(tr("Edit Last Commit Message…"), "editLastCommitMessage:");
            addItem(tr("Edit Committer Identity…"), "editCommitterIdentity:");
        },
        Qt::SingleShotConnection);
    // Must be connected after the single-shot slot: Qt calls slots in the order of connection, so
    // at the first opening the items exist by the time they are validated. In the other order they
    // would stay enabled unchecked that first time.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { validateMenuItems(); });
}

void VLCommitMenuController::installInMainWindows()
{
    // The pointer need not be kept: the constructor makes the window controller the parent, and it
    // deletes this object with itself.
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLCommitMenuController(controller); });
}

QMenu* VLCommitMenuController::menu() const
{
    return m_menu;
}

QAction* VLCommitMenuController::addItem(const QString& title, const char* command)
{
    QAction* item = m_menu->addAction(title);
    // validateMenuItems() and perform() compare this name with their own literals. A command
    // changed only here would never be disabled and would do nothing when chosen.
    item->setObjectName(QString::fromLatin1(command));
    connect(item, &QAction::triggered, this, [this, item] { perform(item->objectName()); });
    return item;
}

void VLCommitMenuController::validateMenuItems()
{
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // Null both without a repository and when the repository has no head branch to give; the
    // condition below tests for either before using it. An empty commit hash leaves the item off
    // too, as there is no commit to reword.
    const auto head = repository ? repository->headBranch() : nullptr;
    for (QAction* item : m_menu->actions()) {
        const QString command = item->objectName();
        if (command == QLatin1String("editLastCommitMessage:"))
            // As History's Edit Commit Message: off while a merge or rebase is stopped, where git
            // refuses to amend.
            item->setEnabled(repository && head && !head->commitHash().isEmpty() &&
                             VLGitEditCommitMessageActionValidator(repository).validate());
        else if (command == QLatin1String("editCommitterIdentity:"))
            item->setEnabled(repository && repository->isValid());
    }
}

void VLCommitMenuController::perform(const QString& command)
{
    // Asked for again, since the window's repository may have changed or gone since the menu was
    // validated.
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    if (!repository)
        return;
    const auto controller = VLGitRepositoryController::sharedControllerForRepository(repository);
    if (command == QLatin1String("editLastCommitMessage:"))
        VLWorkingCopyRepositoryCommands::forController(*controller)
            .editCommitMessageOfRevision(QStringLiteral("HEAD"));
    else if (command == QLatin1String("editCommitterIdentity:"))
        controller->editRepositoryUser();
}
