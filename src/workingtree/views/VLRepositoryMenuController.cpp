/*
 * Fills a main window's Repository menu and routes its items to the code that answers them. A
 * command is a string such as "fetch:", kept as the object name of its action: addItem stores it,
 * validateMenuItems reads it to set the item's state and title, and perform reads it to run the
 * command. Commands listed in isRepositoryViewCommand go to the repository view, the others to the
 * working tree commands of the repository. Items are made at the first opening and validated at
 * each one, so they follow the repository the window has then.
 */
#include "VLRepositoryMenuController.h"

#include "VLGitApplyPatchActionValidator.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLPatchDropController.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QAction>
#include <QMenu>

VLRepositoryMenuController::VLRepositoryMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::Repository, tr("&Repository"));
    m_menu->setObjectName(QStringLiteral("repositoryMenu"));
    // Its items are made as it first opens: none has a shortcut, and a start shows only the title.
    connect(m_menu, &QMenu::aboutToShow, this, &VLRepositoryMenuController::makeMenuItems,
            Qt::SingleShotConnection);
    // Must stay connected after makeMenuItems: Qt calls slots in the order they were connected, so
    // at the first opening the items exist before they are validated.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { validateMenuItems(); });
}

// Has to run once only, as a second run would add the items again; the single-shot connection sees
// to that. Inserting each item before the same action keeps the order written here. In an empty
// menu that action is null, and the items are appended.
void VLRepositoryMenuController::makeMenuItems()
{
    // Ahead of the submenus the other areas added to the menu meanwhile.
    QAction* before = m_menu->actions().value(0);
    // The quick transfers are items of their own: window managers take Alt-click for themselves.
    addItem(m_menu, before, tr("Fetch…"), "fetch:");
    addItem(m_menu, before, tr("Quick Fetch"), "quickFetch:");
    addItem(m_menu, before, tr("Pull…"), "pull:");
    addItem(m_menu, before, tr("Quick Pull"), "quickPull:");
    addItem(m_menu, before, tr("Push…"), "push:");
    addItem(m_menu, before, tr("Quick Push"), "quickPush:");
    addItem(m_menu, before, tr("Force Push with Lease…"), "forcePushWithLease:");
    addItem(m_menu, before, tr("Push to Gerrit…"), "pushToGerritRemote:");
    addItem(m_menu, before, tr("Publish Branch…"), "publishBranch:");
    addItem(m_menu, before, tr("Publish Tag…"), "publishTag:");
    m_menu->insertSeparator(before);
    addItem(m_menu, before, tr("Apply Patch…"), "applyPatch:");
    m_menu->insertSeparator(before);
    addItem(m_menu, before, tr("Merge…"), "merge:");
    addItem(m_menu, before, tr("Rebase…"), "rebase:");
    addItem(m_menu, before, tr("Abort Merge"), "abortMerge:");
    addItem(m_menu, before, tr("Continue Merge"), "continueMerge:");
    addItem(m_menu, before, tr("Skip Commit"), "skipMergeStep:");
    m_menu->insertSeparator(before);
    auto* lfsMenu = new QMenu(tr("Git LFS"), m_menu);
    lfsMenu->setObjectName(QStringLiteral("gitLFSMenu"));
    m_menu->insertMenu(before, lfsMenu);
    addItem(lfsMenu, nullptr, tr("Install"), "gitLFSInstall:");
    addItem(lfsMenu, nullptr, tr("Uninstall"), "gitLFSUninstall:");
    addItem(lfsMenu, nullptr, tr("Update"), "gitLFSUpdate:");
    lfsMenu->addSeparator();
    addItem(lfsMenu, nullptr, tr("Fetch…"), "gitLFSFetch:");
    addItem(lfsMenu, nullptr, tr("Pull…"), "gitLFSPull:");
    addItem(lfsMenu, nullptr, tr("Push…"), "gitLFSPush:");
    lfsMenu->addSeparator();
    addItem(lfsMenu, nullptr, tr("Track Files…"), "gitLFSAddTrackedFiles:");
    addItem(lfsMenu, nullptr, tr("Open .gitattributes"), "openGitAttributes:");
    // Goes over the whole Repository menu, not this submenu alone, and so picks up a change made
    // since the parent menu opened.
    connect(lfsMenu, &QMenu::aboutToShow, this, [this] { validateMenuItems(); });
}

// Both validateMenuItems and perform consult this list. A command that is neither here nor in a
// branch of their own stays disabled and does nothing, so a new item needs an entry in one of the
// two places. Names must match those given to addItem exactly, case and colon included.
bool VLRepositoryMenuController::isRepositoryViewCommand(const QString& command)
{
    for (const char* answered :
         {"fetch:", "quickFetch:", "pull:", "quickPull:", "push:", "quickPush:", "forcePushWithLease:",
          "pushToGerritRemote:", "publishBranch:", "publishTag:", "merge:", "rebase:", "abortMerge:",
          "continueMerge:", "skipMergeStep:", "gitLFSUpdate:", "gitLFSAddTrackedFiles:", "gitLFSFetch:",
          "gitLFSPull:", "gitLFSPush:"}) {
        if (command == QLatin1String(answered))
            return true;
    }
    return false;
}

void VLRepositoryMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender([](VLMainWindowController& controller) {
        // Neither pointer is kept: both objects make the window controller their parent, and it
        // deletes them.
        new VLRepositoryMenuController(controller);
        new VLPatchDropController(controller);
    });
}

QMenu* VLRepositoryMenuController::menu() const
{
    return m_menu;
}

QAction* VLRepositoryMenuController::addItem(QMenu* menu, QAction* before, const QString& title,
                                             const char* command)
{
    // The menu has to be the parent, since insertAction takes no ownership and validateMenuItems
    // finds the items as children of the menu.
    auto* item = new QAction(title, menu);
    menu->insertAction(before, item);
    item->setObjectName(QString::fromLatin1(command));
    connect(item, &QAction::triggered, this, [this, item] { perform(item->objectName()); });
    return item;
}

// Gives the fallback text of the items whose title depends on the repository. An empty result
// marks a fixed title, which validateMenuItems leaves alone, so another item with a changing title
// has to be added here too.
QString VLRepositoryMenuController::untitledItemText(const QString& command)
{
    if (command == QLatin1String("quickPull:"))
        return tr("Quick Pull");
    if (command == QLatin1String("quickPush:"))
        return tr("Quick Push");
    if (command == QLatin1String("abortMerge:"))
        return tr("Abort Merge");
    if (command == QLatin1String("continueMerge:"))
        return tr("Continue Merge");
    return QString();
}

void VLRepositoryMenuController::validateMenuItems()
{
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // The search is recursive and so reaches the items of the Git LFS submenu. An action from
    // elsewhere below this menu counts as a command as well if it has an object name.
    for (QAction* item : m_menu->findChildren<QAction*>()) {
        const QString command = item->objectName();
        // Separators and the actions that open submenus stand for no command and keep their state.
        if (item->isSeparator() || item->menu() || command.isEmpty())
            continue;
        // Only the state is changed here; a title set for an earlier repository stays until there
        // is one again.
        if (!repository) {
            item->setEnabled(false);
            continue;
        }
        // Stays false for a command no branch knows. Of the LFS pair, one at most is enabled: with
        // LFS set up, the comparison is true == false for install and true == true for uninstall.
        bool enabled = false;
        if (command == QLatin1String("applyPatch:"))
            enabled = VLGitApplyPatchActionValidator(repository).validateBefore(nullptr);
        else if (command == QLatin1String("gitLFSInstall:") || command == QLatin1String("gitLFSUninstall:"))
            // A working copy that is not being updated, as a patch needs, and LFS set up or not.
            enabled = VLGitApplyPatchActionValidator(repository).validateBefore(nullptr) &&
                      repository->isGitLFSEnabled() == (command == QLatin1String("gitLFSUninstall:"));
        else if (command == QLatin1String("openGitAttributes:"))
            // The file is in the working tree: a missing repository or a bare one has none.
            enabled = repository->isValid() && !repository->isBare();
        else if (isRepositoryViewCommand(command))
            // The repository view answers them for the areas that install them, the window's
            // validator of their group deciding; without those areas they stay disabled.
            enabled = VLRepositoryViewController::isRepositoryCommandEnabled(command, *repository);
        if (const QString untitled = untitledItemText(command); !untitled.isEmpty()) {
            // Named after what they would pull or push now, or the process they would end or go on
            // with; a quick transfer with nothing to name has nothing to do.
            const QString title = VLRepositoryViewController::repositoryCommandTitle(command, *repository);
            // Falling back to the plain text keeps a name from an earlier opening from lingering.
            item->setText(title.isEmpty() ? untitled : title);
            // Abort and continue are left out: they keep the validator's answer even without a
            // title. A quick pull that was allowed but has no title shows "Quick Pull", disabled.
            if (command == QLatin1String("quickPull:") || command == QLatin1String("quickPush:"))
                enabled = enabled && !title.isEmpty();
        }
        item->setEnabled(enabled);
    }
}

void VLRepositoryMenuController::perform(const QString& command)
{
    // Asked for again at the trigger, as the window may have another repository, or none, by then.
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    if (!repository)
        return;
    auto& commands = VLWorkingTreeRepositoryCommands::forRepository(repository);
    if (command == QLatin1String("applyPatch:"))
        commands.applyPatch();
    else if (command == QLatin1String("gitLFSInstall:"))
        commands.installGitLFS();
    else if (command == QLatin1String("gitLFSUninstall:"))
        commands.uninstallGitLFS();
    else if (command == QLatin1String("openGitAttributes:"))
        commands.openGitAttributesInEditor();
    else if (isRepositoryViewCommand(command))
        VLRepositoryViewController::performRepositoryCommand(command, repository, nullptr);
}
