#include "VLWorkingCopyMenuController.h"

#include "KDResponderChain.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLNavigableViewController.h"
#include "VLRepositoryViewController.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {
constexpr char ShowIgnoresCommand[] = "showIgnores:";
// Answered here rather than by the views: it works wherever the keyboard is, History included.
constexpr char GoToCommitMessageCommand[] = "goToCommitMessage:";

// A bare repository has no working copy, and one whose folder went has none to show.
bool hasWorkingCopy(const std::shared_ptr<VLGitRepository>& repository)
{
    return repository && repository->isValid() && !repository->isBare();
}
} // namespace

VLWorkingCopyMenuController::VLWorkingCopyMenuController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    // Alt+W is the Window menu's.
    m_menu = windowController.addMenu(VLMainWindowController::MenuRank::WorkingCopy, tr("W&orking Copy"));
    m_menu->setObjectName(QStringLiteral("workingCopyMenu"));
    // The items with shortcuts are made with the window and put on it, so that their keys work
    // before the menu first opens; the menu, with them in their places, is made as it first opens.
    // The chunk items act on the chunk the keyboard is on in the file's diff, or on its chosen
    // lines, while the diff has the focus; they name which as the menu opens.
    m_itemsWithShortcuts = {
        makeItem(tr("Stage"), "stageItems:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
        makeItem(tr("Unstage"), "unstageItems:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_U)),
        makeItem(tr("Preview"), "openItemsInQuickLook:", QKeySequence(Qt::CTRL | Qt::Key_Y)),
        makeItem(tr("Stage Chunk"), "stageChunk:", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)),
        makeItem(tr("Unstage Chunk"), "unstageChunk:", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U)),
        makeItem(tr("Discard Chunk…"), "discardChunk:", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R)),
        makeItem(tr("Go to Commit Message"),
                 "goToCommitMessage:", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M))};
    windowController.mainWindow()->addActions(m_itemsWithShortcuts);
    connect(m_menu, &QMenu::aboutToShow, this, &VLWorkingCopyMenuController::makeMenuItems,
            Qt::SingleShotConnection);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { validateMenuItems(); });
    // Shortcuts work with the menu closed: their items are validated when they fire.
    connect(m_menu, &QMenu::aboutToHide, this, [this] {
        for (QAction* item : m_menu->actions())
            item->setEnabled(true);
    });
}

void VLWorkingCopyMenuController::makeMenuItems()
{
    m_menu->addAction(m_itemsWithShortcuts[0]);
    m_menu->addAction(m_itemsWithShortcuts[1]);
    addItem(tr("Stage All"), "stageAllItems:");
    addItem(tr("Unstage All"), "unstageAllItems:");
    m_menu->addSeparator();
    m_menu->addAction(m_itemsWithShortcuts[3]);
    m_menu->addAction(m_itemsWithShortcuts[4]);
    m_menu->addAction(m_itemsWithShortcuts[5]);
    m_menu->addSeparator();
    m_menu->addAction(m_itemsWithShortcuts[6]);
    m_menu->addSeparator();
    addItem(tr("Discard Local Changes…"), "discardLocalChangesForItems:");
    addItem(tr("Untrack"), "untrackItems:");
    addItem(tr("Move to Trash"), "deleteItems:");
    m_menu->addSeparator();
    m_menu->addAction(m_itemsWithShortcuts[2]);
    addItem(tr("Open"), "openItemsWithDefaultApplication:");
    addItem(tr("Show in File Manager"), "openItemsInFinder:");
    addItem(tr("Open in Terminal"), "openItemInTerminal:");
    m_menu->addSeparator();
    addItem(tr("Ignore"), "addIgnorePatternsForItems:");
    addItem(tr("Exclude"), "addExcludePatternsForItems:");
    addItem(tr("Ignores and Excludes…"), ShowIgnoresCommand);
    // From now on the menu gives them their keys, as it does its other items'.
    for (QAction* item : m_itemsWithShortcuts)
        m_windowController.mainWindow()->removeAction(item);
}

void VLWorkingCopyMenuController::installInMainWindows()
{
    VLMainWindowController::addMenuBarExtender(
        [](VLMainWindowController& controller) { new VLWorkingCopyMenuController(controller); });
}

QMenu* VLWorkingCopyMenuController::menu() const
{
    return m_menu;
}

QAction* VLWorkingCopyMenuController::makeItem(const QString& title, const char* command,
                                               const QKeySequence& shortcut)
{
    auto* item = new QAction(title, m_menu);
    item->setObjectName(QString::fromLatin1(command));
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, [this, item] { perform(item); });
    return item;
}

void VLWorkingCopyMenuController::addItem(const QString& title, const char* command)
{
    m_menu->addAction(makeItem(title, command));
}

void VLWorkingCopyMenuController::validateMenuItems()
{
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    for (QAction* item : m_menu->actions()) {
        if (item->isSeparator())
            continue;
        if (item->objectName() == QLatin1String(ShowIgnoresCommand) ||
            item->objectName() == QLatin1String(GoToCommitMessageCommand))
            item->setEnabled(hasWorkingCopy(repository));
        else
            item->setEnabled(repository && KDResponderChain::validateItem(item, m_windowController.window()));
    }
}

void VLWorkingCopyMenuController::perform(QAction* item)
{
    if (item->objectName() == QLatin1String(ShowIgnoresCommand)) {
        showIgnores();
        return;
    }
    if (item->objectName() == QLatin1String(GoToCommitMessageCommand)) {
        const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
        VLRepositoryViewController* repositoryView =
            m_windowController.mainContentViewController().repositoryViewController();
        if (repositoryView && hasWorkingCopy(repository))
            repositoryView->showWorkingCopyWithCommitMessage(QString());
        return;
    }
    if (m_windowController.repository() && KDResponderChain::validateItem(item, m_windowController.window()))
        KDResponderChain::sendAction(item->objectName(), item, m_windowController.window());
}

void VLWorkingCopyMenuController::showIgnores()
{
    VLRepositoryViewController* repositoryView =
        m_windowController.mainContentViewController().repositoryViewController();
    if (!repositoryView || !hasWorkingCopy(m_windowController.repository()))
        return;
    repositoryView->showRepositorySettings();
    // The Ignores tab of the repository settings.
    if (VLNavigableViewController* settings = repositoryView->detailViewController())
        settings->showContentViewWithIndex(3);
}
