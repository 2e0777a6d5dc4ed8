/*
 * Builds a repository with a known history through git fast-import, opens it in a window, and
 * checks how a file's history is listed, searched, restored, walked by keyboard and used through a
 * row's menu. The commit order, months and version numbers that historyStream() fixes are what the
 * expectations count on, so a change there moves the numbers in the tests. SetUp() has the window
 * open on that repository before a test's body runs. Loading goes on after a view is asked for, so
 * the tests pump the main queue until isIdle() and the wanted rows or selection hold, and read the
 * rows after that.
 */
#include "TimelineRows.h"
#include "UserWorkWindowFixture.h"
#include "VLBlameTextView.h"
#include "VLBlobText.h"
#include "VLBlobViewController.h"
#include "VLCommitChangesetDiffViewController.h"
#include "VLCommitChangesetViewController.h"
#include "VLCommitViewController.h"
#include "VLFileHistoryTimelineCommitCellView.h"
#include "VLFileHistoryTimelineGroupCellView.h"
#include "VLFileHistoryTimelineItemDelegate.h"
#include "VLFileHistoryTimelineViewController.h"
#include "VLFileHistoryViewController.h"
#include "VLFileViewController.h"
#include "VLHistoryItemController.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationController.h"
#include "VLRepositoryUIController.h"
#include "VLRepositoryViewController.h"
#include "VLWindowRestorationController.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

using CommitCell = VLFileHistoryTimelineCommitCellView;

// 70 commits two days apart from 1 March 2023 on main, every fifth touching only another file,
// the others writing "version <n>" into notes.txt; and "side", one commit later than all of them
// that changes notes.txt on a branch of its own, tagged.
QByteArray historyStream()
{
    // Version numbers count the commits that touch notes.txt, not the loop's index: 14 of the 70
    // go to other.txt, so main ends at version 56, and the side commit makes 57 for notes.txt.
    QByteArray stream;
    int version = 0;
    // Appends one fast-import commit with its file inline. Each "data" line gives the exact number
    // of bytes that follow, so sizes come from the QByteArray and not from a count of characters;
    // a wrong size would make git read the rest of the stream out of step. No "from" is written:
    // within one import, a further commit on a ref takes the ref's tip as its parent.
    const auto commit = [&stream](const QByteArray& ref, qint64 time, const QByteArray& message,
                                  const QByteArray& path, const QByteArray& contents) {
        const QByteArray date = QByteArray::number(time) + " +0000";
        stream += "commit " + ref + "\nauthor Ann Lee <ann@example.com> " + date +
                  "\ncommitter Ann Lee <ann@example.com> " + date + "\ndata " +
                  QByteArray::number(message.size()) + '\n' + message + "\nM 100644 inline " + path +
                  "\ndata " + QByteArray::number(contents.size()) + '\n' + contents + '\n';
    };
    // Noon UTC, so a commit on the first or last day of a month keeps its month when shown a few
    // hours east or west of UTC.
    const qint64 start = 1677672000;
    for (int index = 0; index < 70; ++index) {
        // Indices 4, 9, 14 up to 69 go to other.txt, so the tip of main does not touch notes.txt.
        // The newest version on main is 56, at index 68, which is main~1.
        const bool touchesNotes = index % 5 != 4;
        if (touchesNotes)
            ++version;
        // other.txt gets the same contents each time, so after index 4 these commits change
        // nothing in the tree. A history of other.txt therefore holds "Other change 4" alone.
        commit("refs/heads/main", start + index * 2 * 86400,
               touchesNotes
                   ? "Notes version " + QByteArray::number(version) + " with a subject long enough to read"
                   : "Other change " + QByteArray::number(index),
               touchesNotes ? "notes.txt" : "other.txt",
               touchesNotes ? "version " + QByteArray::number(version) + '\n' : "other\n");
    }
    // Starts side at main's tip. Without the reset the first commit on side would have no parent,
    // and its history would not join main's.
    stream += "reset refs/heads/side\nfrom refs/heads/main\n\n";
    // Day 150 is 29 July, after main's last commit on day 138, 17 July. That puts "Side notes"
    // first in a list by date, although main does not contain it.
    commit("refs/heads/side", start + 150 * 86400, "Side notes", "notes.txt", "side\n");
    stream += "reset refs/tags/side-tag\nfrom refs/heads/side\n\n";
    return stream;
}

// Opens the repository of historyStream() afresh for each test. The helpers are static and take
// the timeline or its list as an argument, since the detail controller may change while a test
// runs.
class FileHistoryWindowTest : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it sets up the folders that the next steps write into.
        UserWorkWindowFixture::SetUp();
        folders.makeRepositoryFromFastImport(historyStream(), QStringLiteral("timeline"));
        // fast-import writes objects and refs but leaves the index and the working tree alone. The
        // hard reset fills both from main, which "git rm" and "commit -a" in the deletion test
        // need.
        folders.git({"reset", "-q", "--hard", "main"}, QStringLiteral("timeline"));
        openWindow(QStringLiteral("timeline"));
    }

    static bool isIdle(VLFileHistoryTimelineViewController& timeline)
    {
        // A timeline without an item controller counts as not idle, so a poll may ask before the
        // first load. Idle alone does not tell that all pages or a new search's rows are in, which
        // is why the waits also name a row count, a row or a selection.
        return timeline.itemController() && !timeline.itemController()->isLoading() &&
               timeline.itemController()->totalNumberOfCommits().has_value();
    }
    static QVariant cell(QTreeWidget* view, int row, int role)
    {
        // The row must exist, as topLevelItem() gives null outside the list. Headings and commits
        // are both top-level items, so the row counts headings too.
        return view->topLevelItem(row)->data(0, role);
    }
};

} // namespace

// The file's commits of every branch and tag, newest first under their month, in pages of 50 as a
// timeline: the newest has no line above its node, the oldest none below, the last of a page one
// once the next page came, the first heading no line at all; the opening revision is selected.
TEST_F(FileHistoryWindowTest, theTimelineListsTheFilesCommitsOfEveryBranchByMonthInPagesOfFifty)
{
    // main~11 is index 58, which wrote version 48. It touches notes.txt, so the timeline has a row
    // for exactly this revision to select.
    const QString opening = hashOf("main~11");
    repositoryView().showFileHistoryForFilePath("notes.txt", opening);
    auto* history = dynamic_cast<VLFileHistoryViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(history);
    VLFileHistoryTimelineViewController& timeline = history->timelineViewController();
    QTreeWidget* list = timeline.timelineView();
    // The pages come in one after the other, unasked.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(list) == 57; }))
        << timelineCommitRowCount(list);
    EXPECT_EQ(timeline.itemController()->pageSize(), VLFileHistoryTimelineViewController::PageSize);
    // The value itself is pinned, because the search for the first page's last row below counts to
    // 50.
    EXPECT_EQ(VLFileHistoryTimelineViewController::PageSize, 50);
    EXPECT_TRUE(qobject_cast<VLFileHistoryTimelineItemDelegate*>(list->itemDelegate()));

    // One entry for each top-level row, so an index into it is also a row for cell(): 57 commits
    // and 5 month headings make 62. Headings start with '<', which tells them from subjects.
    QStringList shown = timelineRows(list);
    EXPECT_EQ(timeline.statusText(), "57 commits");
    EXPECT_EQ(shown.mid(0, 4), (QStringList{timelineMonthHeading(2023, 7), "Side notes",
                                            "Notes version 56 with a subject long enough to read",
                                            "Notes version 55 with a subject long enough to read"}));
    EXPECT_FALSE(shown.join('\n').contains("Other change"));
    EXPECT_EQ(cell(list, 1, CommitCell::AuthorNameRole), "Ann Lee");
    EXPECT_EQ(cell(list, 1, CommitCell::ShortCommitHashRole), hashOf("side").left(7));
    EXPECT_FALSE(cell(list, 1, CommitCell::DrawsUpperLineRole).toBool()) << "the newest";
    EXPECT_TRUE(cell(list, 1, CommitCell::DrawsLowerLineRole).toBool());
    EXPECT_TRUE(cell(list, 1, CommitCell::DrawsTimelineRole).toBool());
    EXPECT_FALSE(cell(list, 0, VLFileHistoryTimelineGroupCellView::DrawsTimelineRole).toBool())
        << "first heading";
    // indexOf() gives -1 for a missing heading, and 0 would be the first heading, which has no
    // line. June must lie further down, with July's commits above it.
    const int june = int(shown.indexOf(timelineMonthHeading(2023, 6)));
    ASSERT_GT(june, 0);
    EXPECT_TRUE(cell(list, june, VLFileHistoryTimelineGroupCellView::DrawsTimelineRole).toBool());
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(1)).height(), CommitCell::Height);
    EXPECT_EQ(list->visualItemRect(list->topLevelItem(0)).height(),
              VLFileHistoryTimelineGroupCellView::Height);
    ASSERT_TRUE(timeline.selectedCommit());
    EXPECT_EQ(timeline.selectedCommit()->commitHash(), opening) << "the opening revision";

    EXPECT_EQ(shown.last(), "Notes version 1 with a subject long enough to read");
    EXPECT_FALSE(cell(list, list->topLevelItemCount() - 1, CommitCell::DrawsLowerLineRole).toBool())
        << "the oldest";
    int commits = 0;
    // The count goes up for commits alone, since && skips ++commits on a heading. The 50th is
    // version 8: "Side notes" is the first, version 56 the second, and so on down. It has a line
    // below because version 7 follows it on the next page.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (!shown[row].startsWith('<') && ++commits == 50) {
            EXPECT_TRUE(cell(list, row, CommitCell::DrawsLowerLineRole).toBool()) << "the first page's last";
        }
    }
    // The page break falls within a month: version 8 is from 17 March and version 7, first on the
    // second page, from 15 March. A page that began with its own heading would show March twice.
    for (const int month : {3, 4, 5, 6, 7})
        EXPECT_EQ(shown.filter(timelineMonthHeading(2023, month)).size(), 1) << month;
    EXPECT_EQ(timeline.selectedCommit()->commitHash(), opening) << "kept across pages";

    // A search lists without the timeline's line.
    timeline.setSearch(VLFileHistoryTimelineViewController::SearchFilter::Message, "version 1 with");
    // The word "with" in the search keeps out versions 10 to 19, which also begin with "version
    // 1". One commit is left, from 1 March.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(list) == 1; }));
    EXPECT_EQ(timelineRows(list),
              (QStringList{timelineMonthHeading(2023, 3), "Notes version 1 with a subject long enough to read"}));
    EXPECT_FALSE(cell(list, 1, CommitCell::DrawsTimelineRole).toBool());
}

// A search typed in one file's history does not filter the next file's: the field is empty and
// the other file's commits are listed.
TEST_F(FileHistoryWindowTest, theSearchOfOneFilesHistoryDoesNotFilterTheNextFiles)
{
    repositoryView().showFileHistoryForFilePath("notes.txt", hashOf("main"));
    auto* history = dynamic_cast<VLFileHistoryViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(history);
    VLFileHistoryTimelineViewController& timeline = history->timelineViewController();
    QTreeWidget* list = timeline.timelineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(list) > 0; }));
    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClicks(field, "version 1 with");
    // The search is entered through the window's own field and sent with Return, not set on the
    // timeline, so that the field's text is there to be carried over to the next file.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(list) == 1; }));

    repositoryView().showFileHistoryForFilePath("other.txt", hashOf("main"));
    // Asked for again, as the detail controller may be another one after the second call.
    history = dynamic_cast<VLFileHistoryViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(history);
    VLFileHistoryTimelineViewController& other = history->timelineViewController();
    // other.txt changed once: its commit is listed, not "No Commits Match".
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        // The path is checked first: a timeline that still shows notes.txt may be idle too, and
        // its rows would say nothing about other.txt.
        return other.filePath() == "other.txt" && isIdle(other) &&
               timelineRows(other.timelineView()).contains("Other change 4");
    })) << timelineRows(other.timelineView()).join(" | ").toStdString();
    EXPECT_EQ(field->text(), "");
}

// A file's history asked for as a restored window comes back, before its sidebar has its rows:
// through the window (as a view reference opens it) or as another view asks for it, the history
// opens once the repository shows, instead of the History the window was restored at.
TEST_F(FileHistoryWindowTest, aFileHistoryAskedForWhileARestoredWindowBringsBackItsRepositoryOpens)
{
    const QString statePath = folders.path("state.json");
    QFile state(statePath);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(R"({"version":1,"windows":[{"identifier":"VLMainWindowIdentifier","viewReferenceURL":"/repository/)" +
                record->uuid().toUtf8() + R"(/history"}]})");
    // Closing writes out what is still buffered, so restoreWindows() reads the whole state.
    state.close();
    const struct {
        const char* title;
        std::function<void()> ask;
    } cases[] = {
        {"through the window",
         [&] { window->showFileHistoryForFilePath("notes.txt", "HEAD", record->uuid()); }},
        {"from another view",
         [&] {
             VLRepositoryUIController::sharedControllerForRepository(record)->showFileHistoryForFilePath("notes.txt",
                                                                                                         "HEAD");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The window of SetUp() or of the case before has to be gone, with its pending work
        // drained, so that the first window controller found below is the restored one.
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
        ASSERT_EQ(VLWindowRestorationController::restoreWindows(statePath), 1);
        window = VLMainWindowControllerManager::sharedManager().mainWindowControllers().value(0);
        // No turn of the main queue is run between the restore and this call, so the request comes
        // while the window is still being put together. Both lambdas read "window" when called and
        // so reach the restored one.
        c.ask();
        VLFileHistoryViewController* history = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            history = dynamic_cast<VLFileHistoryViewController*>(repositoryView().detailViewController());
            return history && history->view()->isVisible() && isIdle(history->timelineViewController()) &&
                   timelineCommitRowCount(history->timelineViewController().timelineView()) == 57;
        }));
        // The revision stays "HEAD" in the URL, as it was asked for, and is not replaced by a
        // hash.
        EXPECT_TRUE(window->navigationController()->navigationURL().toString().endsWith("/file-history/HEAD/notes.txt"))
            << window->navigationController()->navigationURL().toString().toStdString();
        EXPECT_EQ(repositoryView().sidebarSelectionType(), VLRepositorySidebarSelectionType::History);
    }
}

// Tab in the window's search field goes to the timeline it searches, where the arrow keys move on
// from the selected commit; it went to the file's name over the list, where Down only moved on.
TEST_F(FileHistoryWindowTest, tabFromTheSearchFieldGoesToTheTimelineWhereDownSelectsTheNextCommit)
{
    repositoryView().showFileHistoryForFilePath("notes.txt", hashOf("main~11"));
    auto* history = dynamic_cast<VLFileHistoryViewController*>(repositoryView().detailViewController());
    ASSERT_TRUE(history);
    VLFileHistoryTimelineViewController& timeline = history->timelineViewController();
    QTreeWidget* list = timeline.timelineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // Waiting for the selection gives Down a known row to start from.
        return isIdle(timeline) && list->isVisible() && timeline.selectedCommit() &&
               timeline.selectedCommit()->commitHash() == hashOf("main~11");
    }));
    // A widget has the keyboard focus only in the active window; without this the focus checks and
    // focusWidget() would not see the field or the list.
    QApplication::setActiveWindow(window->window());

    QLineEdit* field = window->searchField();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(list->hasFocus());
    // The key goes to whatever has the focus, not straight to the list, so a Tab that ended
    // elsewhere would show here as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(timeline.selectedCommit());
    // main~12 is index 57, version 47, and touches notes.txt too, so the next row down is also the
    // direct parent of main~11.
    EXPECT_EQ(timeline.selectedCommit()->commitHash(), hashOf("main~12"));
}

// The menu of a row other than the selected one, for the commit that deleted the file, shows the
// file as that commit's first parent left it, where the commit itself has none: in the file's history
// and among the commit's files.
TEST_F(FileHistoryWindowTest, theMenuOfAnUnselectedRowThatDeletedTheFileShowsItAtTheCommitsParent)
{
    folders.git({"rm", "-q", "notes.txt"}, QStringLiteral("timeline"));
    // The commit changes a second file so that its file list has another row to select, which
    // leaves the row of notes.txt unselected.
    write("other.txt", "other, once more\n");
    folders.git({"commit", "-q", "-a", "-m", "Delete the notes"}, QStringLiteral("timeline"));
    const QString deleting = hashOf("main");
    // The parent is "Other change 69", which did not touch notes.txt. The file there is still the
    // one main~2 wrote, version 56.
    const QString parent = hashOf("main~1");
    struct UnselectedRow {
        QAbstractItemView* view = nullptr;
        QTreeWidgetItem* row = nullptr;
        // The menu's item that shows the file.
        QString show;
    };
    // Opens the deleting commit, selects other.txt and gives back the row of notes.txt. File names
    // are looked up in column 1. A lambda that returns a value cannot use ASSERT, so a failure
    // gives an empty UnselectedRow, which the loop below stops at.
    const auto commitFiles = [&] {
        repositoryView().showCommitForRevision(deleting);
        VLCommitViewController* commitView = nullptr;
        QTreeWidget* files = nullptr;
        QTreeWidgetItem* other = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            commitView = dynamic_cast<VLCommitViewController*>(repositoryView().detailViewController());
            files = commitView ? commitView->changesetViewController().fileListView() : nullptr;
            other = files ? files->findItems("other.txt", Qt::MatchExactly, 1).value(0) : nullptr;
            return other && files->isVisible() &&
                   commitView->changesetViewController().commit().commitHash() == deleting &&
                   !files->findItems("notes.txt", Qt::MatchExactly, 1).isEmpty();
        }));
        if (!other)
            return UnselectedRow();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(other).center());
        QLabel* shownFile = commitView->changesetDiffViewController().fileNameLabel();
        // The diff follows the click on a later turn; once its label names other.txt, the
        // selection has taken effect and the menu is asked for another file than the shown one.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return shownFile->text() == "other.txt"; }));
        return UnselectedRow{files, files->findItems("notes.txt", Qt::MatchExactly, 1).value(0),
                             "Show “notes.txt” at Revision “" + parent.left(7) + "”"};
    };
    // Declared outside the lambdas, so it stays open and active after the last case's lambda
    // returns, while the menu is used.
    QLineEdit otherWindow;
    const std::vector<std::pair<const char*, std::function<UnselectedRow()>>> lists{
        {"file history",
         [&] {
             repositoryView().showFileHistoryForFilePath("notes.txt", parent);
             auto* history =
                 dynamic_cast<VLFileHistoryViewController*>(repositoryView().detailViewController());
             EXPECT_TRUE(history);
             if (!history)
                 return UnselectedRow();
             VLFileHistoryTimelineViewController& timeline = history->timelineViewController();
             QTreeWidget* list = timeline.timelineView();
             QTreeWidgetItem* clicked = nullptr;
             EXPECT_TRUE(pumpMainQueueUntil([&] {
                 for (int row = 0; row < list->topLevelItemCount(); ++row)
                     if (cell(list, row, CommitCell::CommitHashRole) == deleting)
                         clicked = list->topLevelItem(row);
                 return isIdle(timeline) && clicked && list->isVisible() && timeline.selectedCommit();
             }));
             // The opening revision has no row of its own in this history, so the selection falls
             // on the newest commit at or before it that touched the file. The deleting commit's
             // row stays unselected.
             EXPECT_TRUE(timeline.selectedCommit() &&
                         timeline.selectedCommit()->commitHash() == hashOf("main~2"))
                 << "the file's commit at the opening revision";
             return UnselectedRow{list, clicked, "Show “notes.txt” at Revision “" + parent.left(7) + "”"};
         }},
        {"commit's files", commitFiles},
        // A right-click into the window while another one is active leaves the focus there: the
        // file's pane still answers for it.
        {"commit's files, with another window active",
         [&] {
             const UnselectedRow clicked = commitFiles();
             otherWindow.show();
             otherWindow.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
             return clicked;
         }},
    };
    for (const auto& [name, open] : lists) {
        SCOPED_TRACE(name);
        const UnselectedRow clicked = open();
        ASSERT_TRUE(clicked.view && clicked.row);
        auto* list = static_cast<QTreeWidget*>(clicked.view);
        // The case rests on this: on a selected row, a menu that acted on the selection would pass
        // as well.
        ASSERT_FALSE(clicked.row->isSelected());
        // The click point is taken from the row's rectangle, which has to lie within the viewport.
        list->scrollToItem(clicked.row);

        QStringList titles;
        bool isChosen = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(10);
        // The menu runs in place: its item is chosen from inside, or the menu closed when it never comes.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // The limit is 30 seconds. Closing the menu ends its loop, so sendEvent() returns and
            // the assertion fails with the titles instead of hanging the run.
            if (waited.elapsed() > 30000) {
                poll.stop();
                menu->close();
                return;
            }
            // Built anew at each poll, so a failure lists the menu as it last stood, with "(off)"
            // after items that are disabled. An item that is missing or off at first may still
            // turn up at a later poll.
            titles.clear();
            QAction* chosen = nullptr;
            for (QAction* item : menu->actions()) {
                if (item->isSeparator())
                    continue;
                titles.append(item->text() + (item->isEnabled() ? "" : " (off)"));
                if (item->text() == clicked.show && item->isEnabled())
                    chosen = item;
            }
            if (!chosen)
                return;
            // Stopped before the key is sent, so no further poll runs while the chosen item does
            // its work.
            poll.stop();
            isChosen = true;
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Started before the event is sent, since sendEvent() does not return while the menu is
        // open, and the timer fires from the menu's own loop.
        poll.start();
        QWidget* viewport = list->viewport();
        const QPoint point = list->visualItemRect(clicked.row).center();
        QTest::mousePress(viewport, Qt::RightButton, {}, point);
        QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &request);
        ASSERT_TRUE(isChosen) << qPrintable(titles.join('\n'));
        QTest::mouseRelease(viewport, Qt::RightButton, {}, point);

        VLBlobViewController* blob = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            blob = dynamic_cast<VLBlobViewController*>(repositoryView().detailViewController());
            return blob && !blob->fileViewController().isLoading() &&
                   !blob->fileViewController().textView()->blobText().lines().isEmpty();
        }));
        // Once the window has seen the commit made here, HEAD is no longer on the parent.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return blob->titleText() == "notes.txt at " + parent.left(7); }))
            << blob->titleText().toStdString();
        // version 56 comes from main~2, carried unchanged through the parent. The deleting commit
        // has no notes.txt, so showing the file at that commit could not give this line.
        EXPECT_EQ(blob->fileViewController().textView()->blobText().lines(), QStringList{"version 56"});
    }
}
