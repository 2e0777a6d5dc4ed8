#include "UserWorkWindowFixture.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionsController.h"
#include "VLQuickActionsControllerManager.h"
#include "VLStashesViewController.h"
#include "VLToolbarController.h"
#include "VLToolbarItem.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingTreeMenuGenerator.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// The commands of the real repository window over a repository git cannot do everything in: a
// bare one, one before its first commit, one whose folder went away. Each place is read as the
// user finds it: a menu of the menu bar once opened ("repositoryMenu pull:", a submenu as
// "repositoryMenu/gitLFSMenu openGitAttributes:"), a toolbar item
// ("toolbar Pull"), the git-flow item's menu once opened ("gitFlow *": each of its items), the
// menu of a file's row in the working copy ("file notes.txt showFileHistory:") or, in the stashes
// view, the menu of its first row or a button ("stashes applyStash:", "stashes applyStashButton").
class RepositoryStateCommandsTest : public UserWorkWindowFixture {
protected:
    // "place" for each enabled item, "place (off)" for each disabled one.
    QStringList states(const QStringList& places)
    {
        QStringList lines;
        for (const QString& place : places) {
            const QStringList parts = place.split(QLatin1Char(' '));
            if (parts.first() == QLatin1String("stashes")) {
                lines.append(place +
                             (stashesViewItemIsEnabled(parts.at(1)) ? QString() : QStringLiteral(" (off)")));
                continue;
            }
            QList<const QAction*> items;
            if (parts.first() == QLatin1String("toolbar"))
                items = {toolbarItem(parts.at(1))};
            else if (parts.first() == QLatin1String("gitFlow"))
                items = gitFlowItems();
            else if (parts.first() == QLatin1String("file"))
                items = {fileItem(parts.at(1), parts.at(2))};
            else
                items = {menuBarItem(parts.at(0), parts.at(1))};
            for (const QAction* item : items) {
                EXPECT_TRUE(item) << qPrintable(place);
                if (!item)
                    continue;
                const QString name = parts.first() == QLatin1String("gitFlow")
                                         ? QStringLiteral("gitFlow ") + item->objectName()
                                         : place;
                lines.append(name + (item->isEnabled() ? QString() : QStringLiteral(" (off)")));
            }
        }
        return lines;
    }

private:
    static const QAction* itemOfCommand(const QMenu* menu, const QString& command)
    {
        for (const QAction* item : menu->actions())
            if (item->objectName() == command)
                return item;
        return nullptr;
    }
    // "repositoryMenu/gitLFSMenu": each menu of the path opens in turn, as the user opens a
    // submenu, so that it makes and validates its items.
    const QAction* menuBarItem(const QString& menuPath, const QString& command) const
    {
        QObject* parent = window->mainWindow();
        QMenu* menu = nullptr;
        for (const QString& name : menuPath.split(QLatin1Char('/'))) {
            menu = parent ? parent->findChild<QMenu*>(name) : nullptr;
            if (!menu)
                return nullptr;
            Q_EMIT menu->aboutToShow();
            parent = menu;
        }
        return itemOfCommand(menu, command);
    }
    const QAction* toolbarItem(const QString& name) const
    {
        VLToolbarController& toolbar = window->toolbarController();
        if (!toolbar.isToolbarEnabled())
            toolbar.enableToolbar();
        toolbar.validateVisibleItems();
        return toolbar.toolbarItem(QStringLiteral("VLToolbarItemIdentifier") + name);
    }
    QList<const QAction*> gitFlowItems() const
    {
        QMenu* menu = window->toolbarController().gitFlowMenu();
        Q_EMIT menu->aboutToShow();
        QList<const QAction*> items;
        for (const QAction* item : menu->actions())
            if (!item->isSeparator())
                items.append(item);
        EXPECT_FALSE(items.isEmpty());
        return items;
    }
    // The stashes view's button of that name, or the item of that command in the menu a right
    // click on its first row pops up.
    bool stashesViewItemIsEnabled(const QString& name)
    {
        repositoryView().showStashes();
        auto* stashes = dynamic_cast<VLStashesViewController*>(repositoryView().detailViewController());
        EXPECT_TRUE(stashes);
        if (!stashes)
            return false;
        QTreeWidget* list = stashes->stashesList();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return list->topLevelItemCount() > 0; }));
        if (list->topLevelItemCount() == 0)
            return false;
        list->clearSelection();
        list->topLevelItem(0)->setSelected(true);
        if (const auto* button = stashes->view()->findChild<QPushButton*>(name))
            return button->isEnabled();
        QWidget* viewport = list->viewport();
        const QPoint point = list->visualItemRect(list->topLevelItem(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(menu) << qPrintable(name);
        if (!menu)
            return false;
        menu->hide();
        const QAction* item = itemOfCommand(menu, name);
        EXPECT_TRUE(item) << qPrintable(name);
        return item && item->isEnabled();
    }
    // The item of the command in the menu a right click on the file's row pops up.
    const QAction* fileItem(const QString& file, const QString& command)
    {
        auto* content = window->mainContentViewController().repositoryViewController();
        content->showWorkingCopy();
        auto* workingCopy = dynamic_cast<VLWorkingCopyViewController*>(content->detailViewController());
        if (!workingCopy)
            return nullptr;
        VLWorkingCopyFileListViewController* list = workingCopy->workingCopyContainerViewController()
                                                        ->statusViewController()
                                                        ->fileListViewController();
        QMenu* menu = rightClickFileRow(*list, file);
        menu->hide();
        return itemOfCommand(menu, command);
    }
};

} // namespace

// git pulls into a working tree: a bare repository fetches and pushes but offers no pull.
TEST_F(RepositoryStateCommandsTest, aBareRepositoryFetchesAndPushesButOffersNoPull)
{
    folders.makeRepository(RepositoryState::Bare, QStringLiteral("shared.git"));
    openWindow(QStringLiteral("shared.git"));
    ASSERT_TRUE(record->isBare());
    ASSERT_FALSE(record->allRemotes().isEmpty());
    EXPECT_EQ(
        states({"repositoryMenu fetch:", "repositoryMenu pull:", "repositoryMenu quickPull:",
                "repositoryMenu push:", "toolbar Fetch", "toolbar Pull", "toolbar Push"}),
        (QStringList{"repositoryMenu fetch:", "repositoryMenu pull: (off)", "repositoryMenu quickPull: (off)",
                     "repositoryMenu push:", "toolbar Fetch", "toolbar Pull (off)", "toolbar Push"}));
}

// Before the first commit git has nothing to stash against and no history to merge or rebase, nor
// any history of a file or revision to revert one to; the files can still be staged, and an added
// one discarded.
TEST_F(RepositoryStateCommandsTest, anUnbornHeadOffersNoStashMergeRebaseRevertToRevisionOrFileHistory)
{
    folders.makeRepository(RepositoryState::NoCommits, QStringLiteral("fresh"));
    openWindow(QStringLiteral("fresh"));
    write("a.txt", "a\n");
    write("b.txt", "b\n");
    git({"add", "b.txt"});
    settle();
    EXPECT_EQ(
        states({"branchMenu saveStash:", "toolbar SaveStash", "toolbar Merge", "toolbar Rebase",
                "file a.txt stageItems:", "file b.txt savePartialStash:", "file b.txt showFileHistory:",
                "file a.txt discardLocalChangesForItems:", "file b.txt discardLocalChangesForItems:",
                "file b.txt revertItemsToRevision:"}),
        (QStringList{"branchMenu saveStash: (off)", "toolbar SaveStash (off)", "toolbar Merge (off)",
                     "toolbar Rebase (off)", "file a.txt stageItems:", "file b.txt savePartialStash: (off)",
                     "file b.txt showFileHistory: (off)", "file a.txt discardLocalChangesForItems: (off)",
                     "file b.txt discardLocalChangesForItems:", "file b.txt revertItemsToRevision: (off)"}));
}

// An untracked file has no commit to list; a changed one has its history.
TEST_F(RepositoryStateCommandsTest, anUntrackedFileOffersNoFileHistory)
{
    openUserWork();
    EXPECT_EQ(states({"file notes.txt showFileHistory:", "file b.txt showFileHistory:"}),
              (QStringList{"file notes.txt showFileHistory: (off)", "file b.txt showFileHistory:"}));
}

// A repository whose folder went away shows the page that says so: nothing can act on it, neither
// the Git LFS menu nor the git-flow item of a repository that used git-flow.
TEST_F(RepositoryStateCommandsTest, aMissingRepositoryOffersNothingToActOnIt)
{
    folders.makeRepository(QStringLiteral("gone"));
    openWindow(QStringLiteral("gone"));
    git({"flow", "init", "-d"});
    settle();
    const QStringList before = states({"gitFlow *"});
    EXPECT_FALSE(std::all_of(before.begin(), before.end(),
                             [](const QString& line) { return line.endsWith(QLatin1String(" (off)")); }))
        << "git-flow is offered while the repository is there: " << qPrintable(before.join('\n'));

    removeRepositoryFolder();
    const QStringList lines =
        states({"repositoryMenu/gitLFSMenu openGitAttributes:", "repositoryMenu fetch:", "toolbar GitFlow"});
    for (const QString& line : lines)
        EXPECT_TRUE(line.endsWith(QLatin1String(" (off)"))) << qPrintable(lines.join('\n'));
}

// git applies no stash over unresolved conflicts ("needs merge"): while a merge stops on them,
// Apply Stash is off wherever it is offered, and the quick action says why instead of opening its
// sheet. Once the merge is aborted it is offered again.
TEST_F(RepositoryStateCommandsTest, aMergeStoppedOnConflictsOffersNoStashToApply)
{
    openUserWork();
    git({"commit", "-q", "-m", "Work"});
    git({"stash", "push", "-q", "-m", "b work", "--", "b.txt"});
    settle();
    const QStringList places{"branchMenu applyStash:", "toolbar ApplyStash",
                             "stashes applyStash:", "stashes applyStashButton"};
    const auto read = [&] { return states(places).join(" | ").toStdString(); };
    const std::string offered = places.join(" | ").toStdString();
    EXPECT_EQ(read(), offered);

    ASSERT_NE(folders.gitStatus({"merge", "-q", "clash"}, QStringLiteral("work")), 0);
    settle();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !record->workingTree().allUnmergedWorkingTreeEntries().isEmpty(); }));
    EXPECT_EQ(read(), "branchMenu applyStash: (off) | toolbar ApplyStash (off) | stashes applyStash: (off) | "
                      "stashes applyStashButton (off)");

    const RepositoryFingerprint stopped = fingerprint();
    VLQuickActionConfiguration().configure();
    auto item = VLQuickActionObjectItem::itemWithIdentifier(QStringLiteral("row"));
    item->setObject(VLQuickActionObjectManager::sharedManager().objectWithName(VLQuickActionObjectNameStash));
    item->setRepresentedObject(record->allStashesSortedByIndex().first());
    VLQuickActionsControllerManager::quickActionsControllerForWindowController(*window)
        ->performActionWithDescription(VLQuickActionObjectActionDescription::descriptionWithName(
                                           VLQuickActionNameApplyStash, "Apply Stash"),
                                       item);
    const QString alert = takeAlertText();
    EXPECT_TRUE(
        alert.contains("Working copy has unresolved conflicts. Resolve them or abort the merge first."))
        << alert.toStdString();
    settle();
    EXPECT_EQ(fingerprint(), stopped);

    git({"merge", "--abort"});
    settle();
    EXPECT_EQ(read(), offered);
}
