/*
 * Drives the commit view and the ways into and out of it: the changed files, the selected file's
 * diff, the revision selector, the context menus, the touch bar, the window's search field and the
 * history list. The tests build real git repositories, then show a view controller on its own or
 * open a whole window and send it to a commit. Loading is asynchronous, so after an action a test
 * pumps the main queue until the expected state is there, and then checks the rest. Pointers to
 * the window's detail view are fetched again after a navigation, since that may put another
 * controller in its place.
 */
#include "HistoryWindowFixture.h"
#include "KDTableView.h"
#include "LoadedRecordingCompareTool.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OpenMenuStep.h"
#include "PaintedTextRecorder.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLActionBarView.h"
#include "VLAutocompleteWindowController.h"
#include "VLCommitChangesetDiffViewController.h"
#include "VLCommitChangesetItemController.h"
#include "VLCommitChangesetViewController.h"
#include "VLCommitSearchScopeConfiguration.h"
#include "VLCommitViewController.h"
#include "VLContentViewControllerFactory.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageDetailViewController.h"
#include "VLDiffImageView.h"
#include "VLFileDiffItemController.h"
#include "VLFileDiffViewController.h"
#include "VLGitChangeset.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryViewController.h"
#include "VLHistoryViewSettingsController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationComponentHelper.h"
#include "VLRepositoryCommitTouchBarController.h"
#include "VLRepositoryViewController.h"
#include "VLRevisionSelectorViewController.h"
#include "VLSearchController.h"
#include "VLSingleLineText.h"
#include "VLTouchBarItem.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Adds to the window fixture the commit view's factory, a few repositories and helpers that read
// or click the file list. The factory registry is shared, so what a test registers there has to be
// taken out again before the next one runs.
class CommitViewTest : public HistoryWindowFixture {
protected:
    void SetUp() override
    {
        HistoryWindowFixture::SetUp();
        // The window makes its detail views through the shared factory, so the commit view has to
        // be registered before a test navigates to one.
        VLCommitViewController::registerContentViewControllerFactory();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the windows close while the factory is still registered, and the
        // base fixture goes last.
        closeWindows();
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QString::fromLatin1(VLCommitNavigationIdentifier));
        HistoryWindowFixture::TearDown();
    }

    // A root commit, then one that edits a file, adds files with a space and a leading "-" in
    // their names and deletes one.
    std::shared_ptr<VLGitRepository> makeCommits()
    {
        // HEAD then lists four files in this order: 0 "-dash.txt" added, 1 "edited.c" modified, 2
        // "gone.txt" deleted, 3 "with space.txt" added. The tests click rows by these numbers.
        // HEAD~1 is the root commit and lists "edited.c" and "gone.txt".
        folders.makeRepository("repo", false);
        folders.writeFile("repo/edited.c", "one\ntwo\nthree\n");
        folders.writeFile("repo/gone.txt", "bye\n");
        folders.commitAll("repo", "root");
        folders.writeFile("repo/edited.c", "one\n2\nthree\n");
        folders.writeFile("repo/with space.txt", "a\nb\n");
        folders.writeFile("repo/-dash.txt", "x\n");
        folders.git({"rm", "-q", "--", "gone.txt"}, "repo");
        folders.commitAll("repo", "Second commit");
        return makeRecord("repo");
    }

    // The commit view of the repository's HEAD commit, shown on its own at a window's size.
    static bool showHeadCommit(VLCommitViewController& commitView,
                               const std::shared_ptr<VLGitRepository>& repository)
    {
        // The repository and the revision are set before the view is shown, and the controller's
        // update() then loads them. The revision is the symbolic name, so a test can check that it
        // gets resolved to a hash.
        commitView.setRepository(repository);
        commitView.setArguments({.revision = QStringLiteral("HEAD")});
        commitView.view()->resize(1000, 600);
        commitView.view()->show();
        if (!QTest::qWaitForWindowExposed(commitView.view()))
            return false;
        commitView.update();
        return true;
    }

    // The commit view the window shows once sent to the commit at `hash`; null for another view.
    VLCommitViewController* showCommit(VLRepositoryViewController& repositoryView,
                                       const VLGitRepository& repository, const QString& hash)
    {
        // Works on the fixture's `window`, so openWindow or openHistory has to come first.
        window->showViewForViewReferenceURL(
            VLNavigationComponentHelper::commitViewNavigationURLForRepository(repository, hash));
        drainMainQueue();
        return dynamic_cast<VLCommitViewController*>(repositoryView.detailViewController());
    }

    // Column 2 holds the path. Rows hidden by a search are listed too, since filtering hides rows
    // without removing them.
    static QStringList listedPaths(QTreeWidget* list)
    {
        QStringList paths;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            paths << list->topLevelItem(row)->text(2);
        return paths;
    }

    // The context menu of a file row as the user reads it, "(off)" after a disabled item; the item
    // titled `choosing`, if any, is chosen.
    static QStringList menuOfRow(QTreeWidget* files, int row, const QString& choosing = {})
    {
        QStringList titles;
        // Set up before the events that open the menu and kept to the end of the function, so that
        // the references the lambda holds stay valid for as long as it can run.
        const OpenMenuStep readMenu([&](QMenu& menu) {
            QAction* chosen = nullptr;
            for (QAction* item : menu.actions())
                if (!item->isSeparator()) {
                    titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
                    if (item->text() == choosing && item->isEnabled())
                        chosen = item;
                }
            // A disabled item is not triggered even when its title is the one asked for; its title
            // then comes back with "(off)" and nothing else happens.
            if (chosen)
                chosen->trigger();
            menu.close();
        });
        // Unlike clickRow, this does not scroll, so the row has to be in view already.
        const QPoint point = files->visualItemRect(files->topLevelItem(row)).center();
        QTest::mousePress(files->viewport(), Qt::RightButton, {}, point);
        // A press made by QTest brings no context menu event with it, so the event is sent by
        // hand, with the point in both viewport and global coordinates.
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, files->viewport()->mapToGlobal(point));
        QApplication::sendEvent(files->viewport(), &request);
        // If no menu opens, the list comes back empty, and it is the caller's check of the titles
        // that fails.
        pumpMainQueueUntil([&] { return !titles.isEmpty(); });
        QTest::mouseRelease(files->viewport(), Qt::RightButton, {}, point);
        return titles;
    }

    // Waits until the diff shown is that of the wanted file. A failed ASSERT ends this helper but
    // not the test that called it, so the caller's next checks still run.
    static void waitForDiff(VLCommitChangesetDiffViewController& diff, const QString& summaryPrefix)
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            VLFileDiffViewController& view = diff.diffViewController();
            // The former file's diff may still be on show when this is called, so a loaded table
            // is not enough: the header cell in row 0 has to start with the wanted name as well.
            if (!view.fileDiffItemController() || view.fileDiffItemController()->isLoading() ||
                view.tableView()->rowCount() == 0)
                return false;
            auto* header = qobject_cast<VLDiffHeaderCellView*>(view.tableView()->cellWidget(0, 0));
            return header && header->summaryText().startsWith(summaryPrefix);
        })) << summaryPrefix.toStdString();
    }
};

// Scrolls first, because the rectangle of a row outside the viewport would put the click where no
// row is. The row number counts hidden rows too.
void clickRow(QTreeWidget* list, int row)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

// Goes once through the whole view: the list and its header, the first file's diff, two clicks,
// then another revision in the same controller.
TEST_F(CommitViewTest, showsTheChangedFilesAndTheSelectedFilesDiffAndFollowsTheSelection)
{
    const auto repository = makeCommits();
    VLCommitViewController commitView;
    ASSERT_TRUE(showHeadCommit(commitView, repository));

    VLCommitChangesetViewController& list = commitView.changesetViewController();
    // The commit and its files load separately and either may come first, so both are waited for
    // before the header and the rows are read.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !list.commit().isNull() && list.fileListView()->topLevelItemCount() == 4; }));
    // Names as git wrote them: a leading "-" is a file, a space stays inside the name.
    EXPECT_EQ(listedPaths(list.fileListView()),
              (QStringList{"-dash.txt", "edited.c", "gone.txt", "with space.txt"}));
    EXPECT_EQ(list.fileListView()->topLevelItem(3)->text(1), "with space.txt");
    // "two" became "2" in edited.c, which git counts as one line added and one removed.
    EXPECT_EQ(list.fileListView()->topLevelItem(1)->text(3), "+1");
    EXPECT_EQ(list.fileListView()->topLevelItem(1)->text(4), "-1");
    EXPECT_EQ(list.subjectLabel()->text(), "Second commit");
    EXPECT_EQ(list.revisionLabel()->text(),
              QStringLiteral("Commit %1 · 4 changed files").arg(hashOf("HEAD").left(7)));
    EXPECT_TRUE(list.errorLabel()->isHidden());

    // The first file is selected and its diff shown, at the resolved commit.
    VLCommitChangesetDiffViewController& diff = commitView.changesetDiffViewController();
    ASSERT_EQ(commitView.currentDetailView(), diff.view());
    waitForDiff(diff, "-dash.txt");
    EXPECT_EQ(diff.fileRevision()->revision(), hashOf("HEAD"));

    clickRow(list.fileListView(), 1);
    waitForDiff(diff, "edited.c");
    EXPECT_EQ(diff.fileNameLabel()->text(), "edited.c");
    EXPECT_EQ(diff.revisionForFileCommands(), hashOf("HEAD"));
    clickRow(list.fileListView(), 2);
    waitForDiff(diff, "gone.txt");
    // The deleted file's history starts where it still exists.
    EXPECT_EQ(diff.revisionForFileCommands(), hashOf("HEAD") + "^");

    // Another revision selects its first file; the selection by path is not carried over.
    commitView.setArguments({.revision = QStringLiteral("HEAD~1")});
    commitView.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.subjectLabel()->text() == "root"; }));
    // "gone.txt", selected until now, is in the root commit as well. So the diff of "edited.c"
    // shows that the selection went to the first row and was not matched by path.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.fileListView()->topLevelItemCount() == 2; }));
    waitForDiff(diff, "edited.c");
}

// A tab or line break in a changed file's name reads in its row's one line, as in the history's
// detail; the tab drew as a wide gap and the line break cut the row.
TEST_F(CommitViewTest, aFileNameWithATabOrALineBreakReadsInItsRowsOneLine)
{
    folders.makeRepository("repo", false);
    // Kept in the order in which git lists them, "l" before "t", so that names[row] is the file
    // shown in that row.
    const QStringList names{"line\nbreak.txt", "tab\tname.txt"};
    for (const QString& name : names)
        folders.writeFile("repo/" + name, "x\n");
    folders.commitAll("repo", "odd names");
    VLCommitViewController commitView;
    ASSERT_TRUE(showHeadCommit(commitView, makeRecord("repo")));
    VLCommitChangesetViewController& list = commitView.changesetViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.fileListView()->topLevelItemCount() == 2; }));
    VLCommitChangesetDiffViewController& diff = commitView.changesetDiffViewController();
    for (int row = 0; row < 2; ++row) {
        // The expected text comes from the same helper the views should use, so the test checks
        // that both columns and both headers use it, not what the helper makes of a tab or a line
        // break.
        const QString shown = VLSingleLineText::fromPath(names[row]);
        for (const int column : {1, 2})
            EXPECT_EQ(list.fileListView()->topLevelItem(row)->text(column), shown) << "column " << column;
        // So does the name over its diff and the diff's header, whose next line is its summary.
        clickRow(list.fileListView(), row);
        // The line break after the name makes the prefix end exactly where the name does, so a
        // header that goes on with more on the same line would not match.
        waitForDiff(diff, shown + "\n");
        EXPECT_EQ(diff.fileNameLabel()->text(), shown);
    }
}

// Uses the list's controller without the commit view around it. A good revision is loaded first,
// so that there is a former commit which the unknown one has to clear away.
TEST_F(CommitViewTest, anUnknownRevisionShowsItsErrorAndNoFormerCommit)
{
    const auto repository = makeCommits();
    VLCommitChangesetViewController list;
    list.setRepository(repository);
    list.setRevision(QStringLiteral("HEAD"));
    list.view()->resize(400, 500);
    list.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.subjectLabel()->text() == "Second commit"; }));

    list.setRevision(QStringLiteral("no-such-branch"));
    list.update();
    // The header is cleared at once, before anything loads.
    EXPECT_TRUE(list.subjectLabel()->text().isEmpty());
    // The error label stays hidden until the load has failed, so its showing marks the end of the
    // load, after which the emptied list and selection can be checked.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !list.errorLabel()->isHidden(); }));
    EXPECT_FALSE(list.errorLabel()->text().isEmpty());
    EXPECT_EQ(list.fileListView()->topLevelItemCount(), 0);
    EXPECT_TRUE(list.subjectLabel()->text().isEmpty());
    EXPECT_TRUE(list.selectedChangesetEntries().isEmpty());
}

// A full hash needs no resolving, so nothing but the load itself can tell that it names no commit.
TEST_F(CommitViewTest, aFullHashLoadsItsFilesAtOnceAndOneNamingNoCommitShowsAnError)
{
    const auto repository = makeCommits();
    VLCommitChangesetViewController list;
    list.setRepository(repository);
    list.view()->resize(400, 500);
    // The first two are real objects of the repository but not commits, the tree of HEAD and the
    // blob of a file; no object has the third. Each has to end in an error, not in an empty list
    // without a reason.
    for (const QString& hash :
         {hashOf("HEAD^{tree}"), hashOf("HEAD:edited.c"), QString(40, QLatin1Char('0'))}) {
        SCOPED_TRACE(hash.toStdString());
        list.setRevision(hash);
        list.update();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !list.errorLabel()->isHidden(); }));
        EXPECT_EQ(list.fileListView()->topLevelItemCount(), 0);
    }
    // The good hash comes after the failures on purpose: the same controller has to hide the last
    // error and fill its list again.
    list.setRevision(hashOf("HEAD"));
    list.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.fileListView()->topLevelItemCount() == 4; }));
    EXPECT_TRUE(list.errorLabel()->isHidden());
    // The columns fit their widest texts.
    const QFontMetrics metrics = list.fileListView()->fontMetrics();
    // Measured with the list's own font. The column has to be wider than the bare text, since a
    // cell also needs its margins.
    EXPECT_GT(list.fileListView()->columnWidth(0), metrics.horizontalAdvance("modified"));
    EXPECT_GT(list.fileListView()->columnWidth(1), metrics.horizontalAdvance("with space.txt"));
}

// Works on the item controller alone, without a view, to tell what came from the cache from what
// was loaded.
TEST_F(CommitViewTest, changesetsAreKeptByCommitHashSoAMovedBranchShowsItsNewCommit)
{
    const auto repository = makeCommits();
    const auto controller = VLCommitChangesetItemController::controllerWithRepository(repository);
    // An empty result is one item without an entry, not an empty list; it reads as "<empty>" here
    // so that the two can be told apart.
    const auto paths = [&] {
        QStringList result;
        for (const VLCommitChangesetItem& item : controller->items())
            result << (item.entry() ? item.entry()->filePath : QStringLiteral("<empty>"));
        return result;
    };
    // Leaving out the path passes a null string, so a filter set by an earlier call does not carry
    // over to the next reload.
    const auto reload = [&](const QString& revision, const QString& filePath = {}) {
        controller->setRevision(revision);
        controller->setFilePath(filePath);
        controller->reload();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }));
    };
    reload("main");
    EXPECT_EQ(paths().size(), 4);
    // Kept because "main" is about to move: this hash still names the first commit after that.
    const QString first = controller->commitHash();

    folders.writeFile("repo/later.txt", "later\n");
    folders.commitAll("repo", "later");
    // The same name now stands for another commit. A cache kept by name would answer with the four
    // files of the first one.
    reload("main");
    EXPECT_EQ(paths(), QStringList{"later.txt"});
    EXPECT_EQ(controller->commitHash(), hashOf("main"));
    // One changeset for the hash main had before and one for the hash it has now.
    EXPECT_EQ(controller->cachedChangesetCount(), 2);

    // A kept hash is served before reload returns; a filter is exact and a folder matches nothing.
    controller->setRevision(first);
    // Spelled out instead of calling the helper, which waits: here isLoading() has to be false as
    // soon as reload() returns.
    controller->setFilePath("edited.c");
    controller->reload();
    EXPECT_FALSE(controller->isLoading());
    EXPECT_EQ(paths(), QStringList{"edited.c"});
    reload(first, "repo");
    EXPECT_EQ(paths(), QStringList{"<empty>"});

    // The cache keeps the most recently used few.
    for (int index = 0; index < int(VLCommitChangesetItemController::MaximumCachedChangesets) + 2; ++index) {
        // New contents each round, "0", "1" and so on, give git something to commit and so a new
        // hash to load.
        folders.writeFile("repo/later.txt", QByteArray::number(index));
        folders.commitAll("repo", QStringLiteral("change %1").arg(index));
        reload("main");
    }
    // With a limit of N, the loop loads N + 2 new commits on top of the two from before, N + 4 in
    // all, and still N are kept.
    EXPECT_EQ(controller->cachedChangesetCount(), VLCommitChangesetItemController::MaximumCachedChangesets);
}

// Follows a user through the window: the sidebar to History, a double click to the older commit,
// then the revision selector back to HEAD.
TEST_F(CommitViewTest, doubleClickInHistoryOpensTheCommitAndTheRevisionSelectorMovesIt)
{
    const auto repository = makeCommits();
    VLRepositoryViewController* repositoryView = openWindow(repository);
    VLAbstractRepositorySidebarViewController* sidebar = repositoryView->sidebarViewController();
    QAbstractItemView* outline = sidebar->outlineView();
    QTest::mouseClick(
        outline->viewport(), Qt::LeftButton, {},
        outline->visualRect(sidebar->indexForSelectionType(VLRepositorySidebarSelectionType::History))
            .center());
    drainMainQueue();
    auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(history);
    VLHistoryItemController& items = history->commitListViewController().itemController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !items.isLoading() && items.items().size() == 2; }));
    auto* commits = history->commitListViewController().commitListView();
    // Row 0 is HEAD and row 1 the root commit, so the commit opened differs from the one a view
    // would show for HEAD.
    const QRect second = commits->visualRect(commits->model()->index(1, 0));
    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(commits->viewport(), Qt::LeftButton, {}, second.center());
    drainMainQueue();

    // Fetched again because the double click changed the window's detail view; `history` and what
    // was taken from it are not used from here on.
    auto* commitView = dynamic_cast<VLCommitViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(commitView);
    EXPECT_EQ(commitView->revision(), hashOf("HEAD~1"));
    VLCommitChangesetViewController& list = commitView->changesetViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.subjectLabel()->text() == "root"; }));
    EXPECT_TRUE(window->window()->windowTitle().contains("Commit " + hashOf("HEAD~1").left(7)))
        << window->window()->windowTitle().toStdString();

    // The selector lists HEAD's commits; its search narrows them by message and Return picks one.
    QTest::mouseClick(list.revisionSelectorButton(), Qt::LeftButton);
    VLRevisionSelectorViewController& selector = list.revisionSelectorViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return selector.itemController() && !selector.itemController()->isLoading() &&
               selector.itemController()->items().size() == 2;
    }));
    // The search is a pattern: the dot stands for any character, so "Sec.nd" finds "Second commit"
    // and leaves out "root".
    QTest::keyClicks(selector.searchField(), "Sec.nd");
    selector.performSearch();
    // The size is part of the condition because the former list of two also counts as not loading;
    // the single item shows that the search has been answered.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !selector.itemController()->isLoading() && selector.itemController()->items().size() == 1;
    }));
    EXPECT_EQ(selector.itemController()->items().first().commit().commitHash(), hashOf("HEAD"));

    // Clicking the row selects it; a double click shows its commit.
    KDTableView* table = selector.tableView();
    VLHistoryCommitListModel* rows = selector.listModel();
    // Besides commits, the list can hold rows of other kinds, such as a message, so the kind of
    // row 0 is checked before it is clicked as a commit.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return table->isVisible() && rows->rowCount() >= 1 &&
               rows->rowKind(0) == VLHistoryCommitListModel::RowKind::Commit;
    }));
    // At the popover's width the row reads the subject, the author, and the short hash.
    PaintedTextRecorder painted(table->viewport()->size());
    table->viewport()->render(&painted);
    const QStringList shown = painted.texts();
    // The format prints the subject, the author and the short hash on a line each. Each has to
    // equal one drawn text as a whole, so a subject cut with an ellipsis would fail.
    for (const QString& part : QString::fromUtf8(folders.git({"log", "-1", "--format=%s%n%an%n%h"}, "repo"))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " in " << shown.join(" | ").toStdString();
    // Cleared first, so that the selected row below can only come from the click.
    table->deselectAll();
    const QPoint row = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(table->selectedRow(), 0);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
    drainMainQueue();
    // The commit view may be the former controller or a new one, so it is taken from the window
    // again.
    auto* followed = dynamic_cast<VLCommitViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(followed);
    EXPECT_EQ(followed->revision(), hashOf("HEAD"));
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return followed->changesetViewController().subjectLabel()->text() == "Second commit"; }));
}

// The selector is kept between openings: opened again, it lists a commit made meanwhile at its top.
TEST_F(CommitViewTest, theRevisionSelectorOpenedAgainListsACommitMadeMeanwhile)
{
    const auto repository = makeCommits();
    VLRepositoryViewController* repositoryView = openWindow(repository);
    VLCommitViewController* commitView = showCommit(*repositoryView, *repository, hashOf("HEAD"));
    ASSERT_TRUE(commitView);
    VLCommitChangesetViewController& list = commitView->changesetViewController();
    VLRevisionSelectorViewController& selector = list.revisionSelectorViewController();
    // Before the first opening there may be no model yet, and the list is then empty. Rows that
    // are not commits are skipped, because they have no subject to read.
    const auto listed = [&] {
        QStringList subjects;
        const VLHistoryCommitListModel* rows = selector.listModel();
        for (int row = 0; rows && row < rows->rowCount(); ++row)
            if (rows->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit)
                subjects.append(rows->commitItem(row).commit().subject());
        return subjects;
    };
    QTest::mouseClick(list.revisionSelectorButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return listed() == QStringList({"Second commit", "root"});
    })) << listed().join(" | ").toStdString();
    // Closes the selector without picking a commit, so the commit view stays where it is and the
    // same selector object is opened again below.
    selector.cancel();
    drainMainQueue();

    // The commit is made by git itself and the window is not told of it, so opening the selector
    // has to find it.
    folders.writeFile("repo/later.txt", "later\n");
    folders.commitAll("repo", "Made in a terminal");
    QTest::mouseClick(list.revisionSelectorButton(), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return listed() == QStringList({"Made in a terminal", "Second commit", "root"});
    })) << listed().join(" | ").toStdString();
}

// The selector is used without a window. The failed search has to end in a row that tells why, not
// in an empty list that looks like a search without a match.
TEST_F(CommitViewTest, anInvalidSearchPatternShowsGitsReasonInTheSelector)
{
    const auto repository = makeCommits();
    VLRevisionSelectorViewController selector;
    selector.setRepository(repository);
    // The returned widget is not needed; the call has the view made before update() fills it.
    selector.view();
    // An opened bracket without its end is not a valid pattern, so git refuses it.
    selector.setSearchString("a[");
    selector.update();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return selector.itemController() && !selector.itemController()->isLoading(); }));
    // The load's end and the rows that show it are separate steps, so the queue is drained before
    // the model is read.
    drainMainQueue();
    ASSERT_TRUE(selector.itemController()->error());
    ASSERT_EQ(selector.listModel()->rowCount(), 1);
    EXPECT_EQ(selector.listModel()->rowKind(0), VLHistoryCommitListModel::RowKind::Empty);
    EXPECT_FALSE(selector.listModel()->messageText().isEmpty());
}

// Checks the way in that the other tests rely on through showCommit, and that the view gives back
// the very URL it was opened with.
TEST_F(CommitViewTest, theNavigationURLOpensTheCommitView)
{
    const auto repository = makeCommits();
    VLRepositoryViewController* repositoryView = openWindow(repository);
    const QUrl url =
        VLNavigationComponentHelper::commitViewNavigationURLForRepository(*repository, hashOf("HEAD"));
    EXPECT_TRUE(url.path().endsWith("/commit/" + hashOf("HEAD"))) << url.toString().toStdString();
    window->showViewForViewReferenceURL(url);
    drainMainQueue();
    auto* commitView = dynamic_cast<VLCommitViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(commitView);
    EXPECT_EQ(commitView->navigationURL(), url);
    VLCommitChangesetDiffViewController& diff = commitView->changesetDiffViewController();
    // The diff becomes the current detail view only when a file is selected, which happens once
    // the files are listed, so this is waited for and not just checked.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitView->currentDetailView() == diff.view(); }));
    waitForDiff(diff, "-dash.txt");
    clickRow(commitView->changesetViewController().fileListView(), 1);
    waitForDiff(diff, "edited.c");
    // Leaves a picture of the window in the working directory. The result of save() is not looked
    // at, so a folder that cannot be written does not fail the test.
    window->window()->grab().save(QDir::current().absoluteFilePath("velto-commit.png"));
}

// A very long author's name is cut with an ellipsis to one line of the header, as History's headers
// cut it, and the rest of the sentence wraps after it; the name wrapped over several rows, and a
// name of one long word pushed the window wider than the screen.
TEST_F(CommitViewTest, theHeaderCutsAVeryLongAuthorsNameToOneLineAndKeepsTheDate)
{
    // Two different strains on the layout: 183 characters with spaces, at which a label could
    // wrap, and 330 characters without one, which would ask for their full width.
    const QStringList names = {QStringLiteral("Bartholomew Maximilian ").repeated(8).trimmed(),
                               QStringLiteral("Bartholomew").repeated(30)};
    folders.makeRepository("repo", false);
    for (const QString& name : names)
        folders.git({"commit", "-q", "--allow-empty", "--author=" + name + " <long@example.com>", "-m",
                     "Long author"},
                    "repo");
    const auto repository = makeRecord("repo");
    VLRepositoryViewController* repositoryView = openWindow(repository, {900, 600});
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // The commits were made in the order of the names, so the first name belongs to HEAD~1 and
        // the second to HEAD.
        VLCommitViewController* commitView =
            showCommit(*repositoryView, *repository, hashOf(name == names.first() ? "HEAD~1" : "HEAD"));
        ASSERT_TRUE(commitView);
        QLabel* header = commitView->changesetViewController().authorInfoLabel();
        // The label's text keeps the full name; the cut is made in painting, which is why the
        // painted lines are examined below.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return header->text().startsWith(name + " committed"); }));
        // Lets the layout settle with the new text before any width is read.
        QApplication::processEvents();

        EXPECT_EQ(window->window()->width(), 900);
        // The label's right edge in the window's coordinates. The window's width alone would not
        // show a header that reaches beyond it.
        EXPECT_LE(header->mapTo(window->window(), QPoint(header->width(), 0)).x(), 900);
        PaintedTextRecorder painted(header->size());
        header->render(&painted);
        const QStringList lines = painted.texts();
        ASSERT_GE(lines.size(), 2) << qPrintable(lines.join(" | "));
        EXPECT_TRUE(lines.first().startsWith("Bartholomew") && lines.first().endsWith(QString::fromUtf8("…")))
            << qPrintable(lines.join(" | "));
        // The text after the name is the rest of the sentence, from " committed" to the date.
        // Joining the painted lines with spaces undoes the wrapping, so this has to follow the
        // ellipsis unbroken.
        EXPECT_TRUE(lines.join(" ").endsWith(QString::fromUtf8("…") + header->text().mid(name.size())))
            << qPrintable(lines.join(" | "));
        // Measured with the label's font, so that no painted line runs past its edge, whether it
        // holds the cut name or the wrapped rest.
        for (const QString& line : lines)
            EXPECT_LE(header->fontMetrics().horizontalAdvance(line), header->width()) << qPrintable(line);
    }
}

// A subject of one word longer than the pane, such as a link, keeps the window its width and the
// header within it; it pushed the window wider than the screen.
TEST_F(CommitViewTest, aSubjectOfOneLongWordKeepsTheWindowItsWidth)
{
    folders.makeRepository("repo", false);
    // 420 characters without a space, far more than 900 pixels hold and with no place for a wrap
    // between words.
    const QString subject = "https://example.com/" + QStringLiteral("averylongpathsegment").repeated(20);
    folders.git({"commit", "-q", "--allow-empty", "-m", subject}, "repo");
    const auto repository = makeRecord("repo");
    VLRepositoryViewController* repositoryView = openWindow(repository, {900, 600});
    VLCommitViewController* commitView = showCommit(*repositoryView, *repository, hashOf("HEAD"));
    ASSERT_TRUE(commitView);
    QLabel* label = commitView->changesetViewController().subjectLabel();
    // The label keeps the full subject as its text, so fitting the pane must not shorten what
    // text() returns.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return label->text() == subject; }));
    QApplication::processEvents();

    EXPECT_EQ(window->window()->width(), 900);
    EXPECT_LE(label->mapTo(window->window(), QPoint(label->width(), 0)).x(), 900);
    // The author's line shares the header with the subject, and a subject that widened it would
    // push this label out as well.
    QLabel* author = commitView->changesetViewController().authorInfoLabel();
    EXPECT_LE(author->mapTo(window->window(), QPoint(author->width(), 0)).x(), 900);
}

// Two conditions decide about the last two items, a selected file and a registered view to lead
// to. They are switched on one after the other to show that neither is enough alone.
TEST_F(CommitViewTest, theTouchBarEnablesFileHistoryAndBlameOnlyWhileAFileIsSelected)
{
    const auto repository = makeCommits();
    VLRepositoryViewController* repositoryView = openWindow(repository);
    VLCommitViewController* commitView = showCommit(*repositoryView, *repository, hashOf("HEAD"));
    ASSERT_TRUE(commitView);
    QTreeWidget* files = commitView->changesetViewController().fileListView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return files->topLevelItemCount() == 4; }));
    files->setFocus();
    VLRepositoryCommitTouchBarController& bar = commitView->touchBarController();
    const QStringList identifiers = bar.touchBar().defaultItemIdentifiers;
    ASSERT_EQ(identifiers.size(), 3);
    QList<VLTouchBarItem*> items;
    for (const QString& identifier : identifiers) {
        VLTouchBarItem* item = bar.itemForIdentifier(identifier);
        ASSERT_TRUE(item) << identifier.toStdString();
        item->setWindow(window->window());
        items.append(item);
    }
    EXPECT_EQ(items[0]->text(), "Select Revision");
    // The view selects the first file by itself, so the case without a selection has to be made.
    files->clearSelection();
    drainMainQueue();
    // The items are brought up to date by this call, so it is repeated after each change before
    // they are read.
    bar.validateTouchBarItems();
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_FALSE(items[2]->isEnabled());
    clickRow(files, 0);
    drainMainQueue();
    bar.validateTouchBarItems();
    EXPECT_FALSE(items[1]->isEnabled()) << "no file history view to lead to yet";
    EXPECT_FALSE(items[2]->isEnabled()) << "no blame view to lead to yet";
    VLContentViewControllerFactory& factory = VLContentViewControllerFactory::sharedFactory();
    // The factories return null because nothing opens these views here; being registered is what
    // the items ask about.
    for (const char* view : {"mainView.Repository.Blame", "mainView.Repository.FileHistory"})
        factory.registerFactory(QString::fromLatin1(view), [] { return nullptr; });
    bar.validateTouchBarItems();
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());
    // The factory is shared by the tests. Since the registration there are only EXPECT checks,
    // which let the test go on, so this is reached even when one of them fails.
    for (const char* view : {"mainView.Repository.Blame", "mainView.Repository.FileHistory"})
        factory.unregisterFactory(QString::fromLatin1(view));
}

// The files can list before their commit, whose signature's check may take long: a right-clicked
// file has its menu at once; a deleted file, shown at the commit's parent, waits for the commit.
TEST_F(CommitViewTest, aFileRightClickedBeforeItsCommitHasComeOpensItsMenu)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/gone.txt", "bye\n");
    folders.commitAll("repo", "root");
    folders.git({"rm", "-q", "--", "gone.txt"}, "repo");
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "Signed");
    // A signed commit is made by hand, without a key: the raw commit is read, a signature header
    // is put in and the result is stored as a new object.
    QByteArray signedCommit = folders.git({"cat-file", "commit", "HEAD"}, "repo");
    // The first empty line ends the commit's headers. Adding 1 puts the signature after the last
    // header's line break and before that empty line. The signature's further lines start with a
    // space, as git requires of a header that goes on.
    signedCommit.insert(signedCommit.indexOf("\n\n") + 1,
                        "gpgsig -----BEGIN PGP SIGNATURE-----\n \n iQ==\n -----END PGP SIGNATURE-----\n");
    QProcess store;
    store.setWorkingDirectory(folders.path("repo"));
    store.start("git", {"hash-object", "-t", "commit", "-w", "--stdin"});
    store.write(signedCommit);
    // Tells git that its input is complete; until then it goes on reading and would not print the
    // hash.
    store.closeWriteChannel();
    ASSERT_TRUE(store.waitForFinished());
    const QString hash = QString::fromLatin1(store.readAllStandardOutput().trimmed());
    // Moves the branch to the signed commit. Its tree and parent are those of the commit it was
    // made from, so it still deletes "gone.txt" and adds "notes.txt".
    folders.git({"update-ref", "HEAD", hash}, "repo");
    // A gpg that answers once the test lets it.
    const QString release = folders.path("release");
    // Looks for the release file every 0.05 seconds, which holds the commit back for as long as
    // the test wants. It then exits with 1, so the signature is not confirmed, and the commit has
    // to show all the same.
    folders.writeFile(
        "gpg", ("#!/bin/sh\nwhile [ ! -e '" + release + "' ]; do sleep 0.05; done\nexit 1\n").toUtf8());
    ASSERT_TRUE(QFile::setPermissions(folders.path("gpg"), QFile::ReadOwner | QFile::ExeOwner));
    folders.git({"config", "gpg.program", folders.path("gpg")}, "repo");
    // Also lets gpg go when an ASSERT ends the test early; the script would otherwise wait on for
    // a file that does not come.
    const auto releaseGPG = qScopeGuard([&] { folders.writeFile("release", ""); });
    // Gives the blame item checked at the end a view to lead to.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QStringLiteral("mainView.Repository.Blame"), [] { return nullptr; });
    const auto unregister = qScopeGuard([] {
        VLContentViewControllerFactory::sharedFactory().unregisterFactory(
            QStringLiteral("mainView.Repository.Blame"));
    });

    const auto repository = makeRecord("repo");
    VLRepositoryViewController* repositoryView = openWindow(repository);
    VLCommitViewController* commitView = showCommit(*repositoryView, *repository, hash);
    ASSERT_TRUE(commitView);
    VLCommitChangesetViewController& changes = commitView->changesetViewController();
    QTreeWidget* files = changes.fileListView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return files->topLevelItemCount() == 2; }));
    ASSERT_EQ(files->topLevelItem(0)->text(2), "gone.txt");
    const QString shortHash = hash.left(7);
    const QString open = QStringLiteral("Open “notes.txt” at Revision “%1”").arg(shortHash);
    const QString showNotes = QStringLiteral("Show “notes.txt” at Revision “%1”").arg(shortHash);
    const QString showGone = QStringLiteral("Show “gone.txt” at Revision “%1”").arg(shortHash);
    // Shows that gpg still holds the commit back, without which the two menus below would not test
    // the early case.
    EXPECT_TRUE(changes.subjectLabel()->text().isEmpty()) << "the commit waits for gpg";
    // Row 1 was added by this commit, so its items need nothing but the hash the view was opened
    // with.
    QStringList titles = menuOfRow(files, 1);
    EXPECT_TRUE(titles.contains(open) && titles.contains(showNotes)) << titles.join(", ").toStdString();
    // Row 0 was deleted by this commit and its parent is not known yet, so its item still names
    // the commit itself and is off.
    titles = menuOfRow(files, 0);
    EXPECT_TRUE(titles.contains(showGone + " (off)")) << titles.join(", ").toStdString();

    folders.writeFile("release", "");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return changes.subjectLabel()->text() == "Signed"; }, 30000));
    // Once the commit came, the deleted file's items name the parent they open it at.
    titles = menuOfRow(files, 0);
    // The same row now names the parent, the last commit that has the file, and its items are on.
    const QString parent = hashOf("HEAD~1").left(7);
    for (const QString& title : {QStringLiteral("Show “gone.txt” at Revision “%1”").arg(parent),
                                 QStringLiteral("Show Blame for “gone.txt” at Revision “%1”").arg(parent)})
        EXPECT_TRUE(titles.contains(title)) << titles.join(", ").toStdString();
}

// A file's "Open Diff Tool" compares it at the commit's first parent and at the commit; a root
// commit has no parent to compare with.
TEST_F(CommitViewTest, aFilesDiffToolItemComparesItWithTheFirstParentAndIsOffForARootCommit)
{
    // Made before the window, so that the tool is there when the menu asks for one. It records the
    // two sides of a comparison as "left|right".
    const LoadedRecordingCompareTool tool;
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "first\n");
    folders.commitAll("repo", "root");
    folders.writeFile("repo/notes.txt", "second\n");
    folders.commitAll("repo", "Second");

    const auto repository = makeRecord("repo");
    VLRepositoryViewController* repositoryView = openWindow(repository);
    const struct {
        const char* revision;
        bool hasParent;
    } cases[] = {{"HEAD", true}, {"HEAD~1", false}};
    // The diff tool item is chosen in both rounds. For the root commit it is off, so menuOfRow
    // triggers nothing and leaves no comparison behind.
    for (const auto& test : cases) {
        const QString hash = hashOf(test.revision);
        VLCommitViewController* commitView = showCommit(*repositoryView, *repository, hash);
        ASSERT_TRUE(commitView);
        VLCommitChangesetViewController& changes = commitView->changesetViewController();
        QTreeWidget* files = changes.fileListView();
        // Both commits list one file, so the number of rows does not tell them apart; the hash
        // shows that the view has left the former commit.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return changes.commit().commitHash() == hash && files->topLevelItemCount() == 1;
        })) << test.revision;
        const QString diffTool =
            QStringLiteral("Open Diff Tool for “notes.txt” at Revision “%1”").arg(hash.left(7));
        const QStringList titles = menuOfRow(files, 0, diffTool);
        EXPECT_TRUE(titles.contains(test.hasParent ? diffTool : diffTool + " (off)"))
            << test.revision << ": " << titles.join(", ").toStdString();
    }
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !tool.comparisons().isEmpty(); }, 20000));
    // One entry for two rounds: the file at HEAD's parent on the left, at HEAD on the right, and
    // nothing from the root commit.
    EXPECT_EQ(tool.comparisons(), QStringList{"first|second"});
}

// A renamed file is absent from the parent under its new name: the diff tool compares it with its
// old name there, from the row's menu and from the diff's bar alike.
TEST_F(CommitViewTest, aRenamedFilesDiffToolComparesItWithItsOldNameAtTheParent)
{
    const LoadedRecordingCompareTool tool;
    folders.makeRepository("repo", false);
    // The twelve equal lines let git see a rename: 60 of the new file's 67 bytes are in the old
    // one, well over the half it asks for by default. With the first line alone the files would
    // count as one deleted and one added.
    folders.writeFile("repo/notes.txt", QByteArray("first\n") + QByteArray("same\n").repeated(12));
    folders.commitAll("repo", "root");
    folders.git({"mv", "--", "notes.txt", "renamed.txt"}, "repo");
    folders.writeFile("repo/renamed.txt", QByteArray("second\n") + QByteArray("same\n").repeated(12));
    folders.commitAll("repo", "Rename");
    const auto repository = makeRecord("repo");
    VLRepositoryViewController* repositoryView = openWindow(repository);
    const QString hash = hashOf("HEAD");
    VLCommitViewController* commitView = showCommit(*repositoryView, *repository, hash);
    ASSERT_TRUE(commitView);
    VLCommitChangesetViewController& changes = commitView->changesetViewController();
    QTreeWidget* files = changes.fileListView();
    // A single row also shows that the rename was recognised; a deleted and an added file would
    // make two.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return changes.commit().commitHash() == hash && files->topLevelItemCount() == 1; }));

    const QString diffTool =
        QStringLiteral("Open Diff Tool for “renamed.txt” at Revision “%1”").arg(hash.left(7));
    EXPECT_TRUE(menuOfRow(files, 0, diffTool).contains(diffTool));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return tool.comparisons().size() == 1; }, 20000));
    // The record has the first line of each side, which is why the line that differs comes first
    // in both files.
    EXPECT_EQ(tool.comparisons(), QStringList{"first|second"});

    VLCommitChangesetDiffViewController& diff = commitView->changesetDiffViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitView->currentDetailView() == diff.view(); }));
    QToolButton* diffToolButton = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // The button is found by its text and taken once it is enabled, since a click on a
        // disabled button does nothing.
        for (QToolButton* button : diff.actionBarView()->findChildren<QToolButton*>())
            if (button->text() == "Diff Tool" && button->isEnabled())
                diffToolButton = button;
        return diffToolButton != nullptr;
    }));
    QTest::mouseClick(diffToolButton, Qt::LeftButton);
    // The menu's comparison is still in the record, so the bar's is the second one and is read
    // from the end.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return tool.comparisons().size() == 2; }, 20000));
    EXPECT_EQ(tool.comparisons().last(), "first|second");
}

// Opens the commit from the history with Return, then uses the field in the window's header:
// suggestions, an accepted suggestion, typed searches and clearing.
TEST_F(CommitViewTest, theWindowsSearchFieldSuggestsTheChangedFilesAndNarrowsThemOnReturnWhateverTheCase)
{
    const auto repository = makeCommits();
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& commits = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !commits.itemController().isLoading(); }));
    drainMainQueue();
    QTableView* table = commits.commitListView();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(0, 0)).center());
    QTest::keyClick(table, Qt::Key_Return);
    drainMainQueue();
    auto* commitView = dynamic_cast<VLCommitViewController*>(
        window->mainContentViewController().repositoryViewController()->detailViewController());
    ASSERT_TRUE(commitView);
    VLCommitChangesetViewController& list = commitView->changesetViewController();
    QTreeWidget* files = list.fileListView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return files->topLevelItemCount() == 4; }));

    // The commit's scope has the field.
    VLSearchController& search =
        *VLSearchControllerManager::sharedManager().searchControllerForWindow(window->window());
    // Compared by address: the active scope has to be the very object of this commit's list, not
    // another with the same settings.
    EXPECT_EQ(search.activeSearchScopeConfiguration().get(), &list.searchScopeConfiguration());
    QLineEdit* field = window->searchField();
    EXPECT_EQ(field->placeholderText(), "Search for Files");
    // A search hides rows and leaves them in the tree, so topLevelItemCount() stays at 4 and the
    // hidden state has to be asked for.
    const auto shownPaths = [&] {
        QStringList paths;
        for (int row = 0; row < files->topLevelItemCount(); ++row)
            if (!files->topLevelItem(row)->isHidden())
                paths << files->topLevelItem(row)->text(2);
        return paths;
    };
    const auto popupRows = [&] {
        QStringList rows;
        QListWidget* table = search.autocompleteWindowController().tableView();
        for (int row = 0; row < table->count(); ++row)
            rows.append(table->item(row)->text());
        return rows;
    };
    // Typed text, Escape for the popup, Return to search.
    const auto searchFor = [&](const char* text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_Return);
        drainMainQueue();
    };

    // The changed files are suggested while typing.
    field->setFocus();
    QTest::keyClicks(field, "sp");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popupRows().contains("with space.txt"); }))
        << popupRows().join(" | ").toStdString();
    // Row 0 is the group's heading, so the single Down below lands on the suggestion under it.
    EXPECT_EQ(popupRows().first(), "Files");
    // Accepting a suggestion searches its path.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    drainMainQueue();
    EXPECT_EQ(field->text(), "with space.txt");
    EXPECT_EQ(shownPaths(), QStringList{"with space.txt"});

    searchFor("TXT");
    // "TXT" matches the three names ending in ".txt" whatever the case; "edited.c" is left out.
    EXPECT_EQ(shownPaths(), (QStringList{"-dash.txt", "gone.txt", "with space.txt"}));
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    // Emptying the field is enough to bring the files back, without Return.
    EXPECT_EQ(shownPaths().size(), 4);
    // Selects "edited.c", which the next search hides, so that the selection has to find a new
    // row.
    clickRow(files, 1);
    searchFor("space");
    EXPECT_EQ(shownPaths(), QStringList{"with space.txt"});
    ASSERT_EQ(list.selectedChangesetEntries().size(), 1) << "the hidden selection moves to a shown file";
    EXPECT_EQ(list.selectedChangesetEntries().first().filePath, "with space.txt");
    searchFor("nothing");
    EXPECT_TRUE(shownPaths().isEmpty());
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(shownPaths().size(), 4);
}

// Tab in the window's search field goes to the view it searches, the History's list, and Tab from
// the list and the commit's detail goes on through the window: each view the focus entered was
// moved to follow the search field, so Tab went from the detail to the list and back for ever.
TEST_F(CommitViewTest, tabGoesFromTheSearchFieldToTheListAndOnPastTheDetailThroughTheWindow)
{
    const auto repository = makeCommits();
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLHistoryCommitListViewController& list = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !list.itemController().isLoading(); }));
    QTableView* commits = list.commitListView();
    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {},
                      commits->visualRect(commits->model()->index(0, 0)).center());
    // Looked up once, by object name. If there is no such widget, the wait below runs out and
    // fails instead of using a null pointer.
    auto* detail = window->window()->findChild<QWidget*>(QStringLiteral("historyCommitDetail"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return detail && detail->isVisible(); }));
    // Without an active window QApplication::focusWidget() is null, and the Tab keys below would
    // have no widget to go to.
    QApplication::setActiveWindow(window->window());

    window->searchField()->setFocus();
    QTest::keyClick(window->searchField(), Qt::Key_Tab);
    EXPECT_TRUE(commits->hasFocus());

    // Returns true as soon as Tab has brought the focus to a widget outside both the list and the
    // detail, and false if twenty presses did not, which is what a closed circle between the two
    // looks like.
    const auto focusLeavesListAndDetail = [&](QWidget* from) {
        from->setFocus();
        drainMainQueue();
        for (int tab = 0; tab < 20; ++tab) {
            // Sent to the widget that has the focus now, not to `from`, so that the presses walk
            // along the chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            drainMainQueue();
            QWidget* focus = QApplication::focusWidget();
            // A child that has the focus counts as part of the list or the detail, and no focus at
            // all does not count as having left.
            if (focus && focus != commits && focus != detail && !commits->isAncestorOf(focus) &&
                !detail->isAncestorOf(focus))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(focusLeavesListAndDetail(detail)) << "from the detail";
    EXPECT_TRUE(focusLeavesListAndDetail(commits)) << "from the list";
}

TEST_F(CommitViewTest, inHistoryTabLeavesTheListReturnOpensTheCommitAndAHeadingKeepsTheSelection)
{
    VLHistoryViewSettingsController settings;
    // Set before the history opens, so that the list loads sorted and grouped by date, with
    // heading rows between the days.
    settings.setValue(VLUserDefaultsHistorySortByDate, true);
    settings.setValue(VLUserDefaultsHistoryGroupingType, 1);
    folders.makeRepository("repo", false);
    for (const char* date : {"2024-03-01T10:00:00", "2024-03-05T10:00:00"}) {
        // --date sets the author's date alone; the committer's comes from the environment that git
        // inherits. Setting both leaves no doubt about a commit's day.
        qputenv("GIT_COMMITTER_DATE", date);
        folders.git({"commit", "-q", "--allow-empty", "--date", date, "-m", date}, "repo");
    }
    // The variable belongs to the whole process and would otherwise date the commits of later
    // tests too.
    qunsetenv("GIT_COMMITTER_DATE");
    const auto repository = makeRecord("repo");
    VLHistoryViewController* history = openHistory(repository);
    ASSERT_TRUE(history);
    VLRepositoryViewController* repositoryView =
        window->mainContentViewController().repositoryViewController();
    VLHistoryCommitListViewController& list = history->commitListViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !list.itemController().isLoading(); }));
    drainMainQueue();
    QTableView* commits = list.commitListView();
    const auto* rows = qobject_cast<const VLHistoryCommitListModel*>(commits->model());
    // The rows are 0 the heading of 5 March, 1 HEAD, 2 the heading of 1 March, 3 HEAD~1; the
    // clicks below use these numbers.
    ASSERT_EQ(rows->rowKind(2), VLHistoryCommitListModel::RowKind::DateGroup);
    const auto centreOf = [&](int row) {
        return commits->visualRect(commits->model()->index(row, 0)).center();
    };
    // An empty string unless exactly one commit is selected, so a lost or widened selection fails
    // the comparisons with a hash.
    const auto selected = [&] {
        const QList<VLGitCommit> commits = list.selectedCommits();
        return commits.size() == 1 ? commits.first().commitHash() : QString();
    };

    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {}, centreOf(1));
    ASSERT_EQ(selected(), hashOf("HEAD"));
    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {}, centreOf(2));
    EXPECT_EQ(selected(), hashOf("HEAD")) << "a click on the older day's heading";
    ASSERT_TRUE(commits->hasFocus());
    // By default a table view uses Tab to step from cell to cell, which would keep the focus here
    // and move the selection.
    QTest::keyClick(commits, Qt::Key_Tab);
    EXPECT_FALSE(commits->hasFocus());
    EXPECT_EQ(selected(), hashOf("HEAD"));

    // Ctrl+F goes to the window's search field, for the History.
    commits->setFocus();
    QTest::keyClick(commits, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window->searchField()->hasFocus());

    QTest::mouseClick(commits->viewport(), Qt::LeftButton, {}, centreOf(3));
    ASSERT_EQ(selected(), hashOf("HEAD~1"));
    QTest::keyClick(commits, Qt::Key_Return);
    drainMainQueue();
    auto* commitView = dynamic_cast<VLCommitViewController*>(repositoryView->detailViewController());
    ASSERT_TRUE(commitView);
    EXPECT_EQ(commitView->revision(), hashOf("HEAD~1"));
}

// Covers the switch in both directions that matters to a reader: a picture opens in the image
// view, and the text file selected next replaces it.
TEST_F(CommitViewTest, aPictureOfTheCommitShowsAsPicturesAndTheNextTextFileAsText)
{
    // The height stays 20, so the width alone tells the old picture from the new one.
    const auto png = [](int width) {
        QImage image(width, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    folders.makeRepository("repo", false);
    folders.writeFile("repo/a.png", png(10));
    folders.writeFile("repo/b.txt", "one\n");
    folders.commitAll("repo", "root");
    folders.writeFile("repo/a.png", png(30));
    folders.writeFile("repo/b.txt", "two\n");
    folders.commitAll("repo", "Second commit");
    const auto repository = makeRecord("repo");
    VLCommitViewController commitView;
    ASSERT_TRUE(showHeadCommit(commitView, repository));
    VLCommitChangesetViewController& list = commitView.changesetViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return list.fileListView()->topLevelItemCount() == 2; }));

    VLCommitChangesetDiffViewController& diff = commitView.changesetDiffViewController();
    VLDiffImageDetailViewController& pictures = diff.diffImageViewController();
    // The pictures load on their own after the list, so their end is waited for before the labels
    // are read.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pictures.diffImageViewController().isLoadingFinished(); }));
    VLDiffImageView* view = pictures.diffImageViewController().diffImageView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return view->isVisible(); }));
    EXPECT_EQ(view->firstImageTopLabel()->text(), "OLD");
    // The prefix stops at the parenthesis, so what the label says after the dimensions is left
    // open. The old picture, 10 wide, comes first and the new one, 30 wide, second.
    EXPECT_TRUE(view->firstImageLabel()->text().startsWith("W:10 | H:20 ("));
    EXPECT_TRUE(view->secondImageLabel()->text().startsWith("W:30 | H:20 ("));

    clickRow(list.fileListView(), 1);
    waitForDiff(diff, "b.txt");
    // The text diff being loaded does not show that the picture has gone, so that is checked by
    // itself.
    EXPECT_FALSE(view->isVisible());
}
