/*
 * Drives a file's history view against real git repositories built on disk for each test. A test
 * creates commits with `folders`, wraps the repository with makeRecord, shows a
 * VLFileHistoryViewController for one path and revision, and then follows the timeline's selection
 * into the diff, file, picture, menu and Touch Bar parts. Loading is asynchronous, so checks
 * follow a pumpMainQueueUntil whose condition names the state they rely on. Expected hashes come
 * from git itself rather than from the views. Commands that leave the view are caught either by a
 * NotificationCenter observer or by a FileCommandsResponder placed around it.
 */
#include "FileCommandsResponder.h"
#include "KDTableView.h"
#include "LoadedRecordingCompareTool.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "PaintedTextRecorder.h"
#include "TimelineRows.h"
#include "VLActionManager.h"
#include "VLBlameTextView.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageDetailViewController.h"
#include "VLDiffImageView.h"
#include "VLFileDiffItemController.h"
#include "VLFileDiffViewController.h"
#include "VLFileHistoryDetailViewController.h"
#include "VLFileHistoryMenuGenerator.h"
#include "VLFileHistoryTimelineItemDelegate.h"
#include "VLFileHistoryTimelineViewController.h"
#include "VLFileHistoryViewController.h"
#include "VLFileSelectorViewController.h"
#include "VLFileViewController.h"
#include "VLGitBranch.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLHistoryItemController.h"
#include "VLPopover.h"
#include "VLRepositoryFileHistoryTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLSingleLineText.h"
#include "VLTouchBarItem.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Filter = VLFileHistoryTimelineViewController::SearchFilter;

// 140 commits a day apart from 1 March 2023: every seventh touches only another file, the others
// write "version <n>" into notes.txt, n counting the file's own commits from 1.
QByteArray historyStream()
{
    // The stream is in git fast-import's format. No commit names a parent: within one stream, a
    // further commit to the same branch continues from that branch's tip, so the 140 form a single
    // line and a file not mentioned keeps its contents.
    QByteArray stream;
    // Counts only the commits that touch notes.txt, so it falls behind index by one for every
    // seventh commit: index 5 writes version 6, index 6 is the first other change, and index 7
    // writes version 7.
    int version = 0;
    for (int index = 0; index < 140; ++index) {
        // The first time is noon UTC, which keeps the first commit on 1 March even for clocks
        // twelve hours behind. The last, 1677672000 + 139 * 86400 = 1689681600, still fits a
        // 32-bit int.
        const QByteArray time = QByteArray::number(1677672000 + index * 86400);
        // Indexes 6, 13, 20 and so on to 139 go to other.txt: 20 commits, leaving 120 for
        // notes.txt. As 139 is one of them, the branch's newest commit is not in the history of
        // notes.txt, whose newest is index 138.
        const bool touchesNotes = index % 7 != 6;
        const QByteArray path = touchesNotes ? "notes.txt" : "other.txt";
        // The increment happens here, and the message below reads the same value, so this
        // statement has to stay before it for the contents and the subject to carry one number.
        const QByteArray contents = touchesNotes ? "version " + QByteArray::number(++version) + '\n'
                                                 : "other " + QByteArray::number(index) + '\n';
        // An other change is numbered by index, not by a counter: its subjects run 6, 13, 20 and
        // so on.
        const QByteArray message = touchesNotes ? "Notes version " + QByteArray::number(version)
                                                : "Other change " + QByteArray::number(index);
        // Each data count must equal the bytes that follow it, or fast-import misreads the rest of
        // the stream. The message's count leaves out the newline after it, while the contents'
        // count includes the file's own final newline; the extra one after each block is the
        // optional terminator the format permits.
        stream += "commit refs/heads/main\nauthor Ann <ann@example.com> " + time +
                  " +0000\ncommitter Ann <ann@example.com> " + time + " +0000\ndata " +
                  QByteArray::number(message.size()) + '\n' + message + "\nM 100644 inline " + path +
                  "\ndata " + QByteArray::number(contents.size()) + '\n' + contents + '\n';
    }
    return stream;
}

// Adds to ModelFixture what the tests share: opening a history on a file, checking the diff of a
// rename or copy, and telling when the list has settled.
class FileHistoryViewTest : public ModelFixture {
protected:
    // Opens the history in a window of its own and starts the load. It returns before any commit
    // is listed, so a caller has to pump the main queue before reading rows. The controller
    // belongs to the caller and has to outlive the checks.
    void show(VLFileHistoryViewController& history, const std::shared_ptr<VLGitRepository>& repository,
              const QString& filePath, const QString& revision = QStringLiteral("main"))
    {
        // The repository and arguments are set before update, which is the call that acts on them;
        // the tests that change the arguments later call it again for the same reason.
        history.setRepository(repository);
        history.setArguments({.revision = revision, .filePath = filePath});
        history.view()->resize(1200, 700);
        history.view()->show();
        // ASSERT_TRUE leaves with a plain return, so it needs a function returning void. The wait
        // also ensures that later clicks, painting and visibility checks work on a window that is
        // really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(history.view()));
        history.update();
    }

    // The history of the file, opened at its newest commit, whose diff is the header naming
    // `headerText` and one chunk of the edit alone; given them, its Diff Tool records these
    // comparisons.
    void expectTheNewestCommitsDiffNamesItsSourceWithOnlyTheEdit(
        const std::shared_ptr<VLGitRepository>& repository, const QString& filePath, const QString& subject,
        const QString& headerText, const QStringList& diffToolComparisons = {})
    {
        // Declared before the history so that it is destroyed after it, and set up before anything
        // could start a comparison.
        const LoadedRecordingCompareTool tool;
        VLFileHistoryViewController history;
        show(history, repository, filePath);
        VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
        // The selection arrives later than the rows, once the file's commit at the opening
        // revision is known; dereferencing the optional before that would be undefined.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return timeline.selectedCommit().has_value(); }));
        EXPECT_EQ(timeline.selectedCommit()->subject(), subject);
        VLFileDiffViewController& diff = history.detailViewController().diffViewController();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            // Waits for more than two rows instead of exactly three, so a diff with too many rows
            // ends the wait and fails at the count below, with its number shown, rather than as a
            // timeout.
            return diff.fileDiffItemController() && !diff.fileDiffItemController()->isLoading() &&
                   diff.tableView()->rowCount() > 2;
        }));
        QTableWidget* table = diff.tableView();
        // One row each for the file header, the chunk header and the chunk's content. A second
        // changed file or a second chunk would add rows.
        ASSERT_EQ(table->rowCount(), 3);
        auto* header = qobject_cast<VLDiffHeaderCellView*>(table->cellWidget(0, 0));
        ASSERT_TRUE(header);
        // Only a part is compared, since the summary also holds the counts of chunks and changed
        // lines.
        EXPECT_TRUE(header->summaryText().contains(headerText)) << qPrintable(header->summaryText());
        auto* chunkHeader = qobject_cast<VLDiffChunkHeaderCellView*>(table->cellWidget(1, 0));
        ASSERT_TRUE(chunkHeader);
        EXPECT_TRUE(chunkHeader->headerText().startsWith("@@ -3,7 +3,7 @@"))
            << qPrintable(chunkHeader->headerText());
        // With no comparisons given, the check ends at the diff and the tool is never started.
        if (diffToolComparisons.isEmpty())
            return;
        QToolButton* diffTool = history.detailViewController().diffToolButton();
        ASSERT_TRUE(diffTool->isEnabled());
        QTest::mouseClick(diffTool, Qt::LeftButton);
        // The comparison is recorded some time after the click, so the list is awaited before it
        // is compared.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !tool.comparisons().isEmpty(); }, 20000));
        EXPECT_EQ(tool.comparisons(), diffToolComparisons);
    }

    // True once the list has an item controller, no load is running and the total number of
    // commits is known. The controller is tested first because it may still be null. After a new
    // search or update the old state can satisfy this too, so callers usually add a condition that
    // only the new result meets.
    static bool isIdle(VLFileHistoryTimelineViewController& timeline)
    {
        return timeline.itemController() && !timeline.itemController()->isLoading() &&
               timeline.itemController()->totalNumberOfCommits().has_value();
    }
};

} // namespace

// Follows one long history through loading, grouping by month, selection, the diff and the file's
// text. The later steps depend on the earlier ones: version 110, selected midway, is what the
// heading click must leave alone and what the file view must show.
TEST_F(FileHistoryViewTest, listsTheFilesCommitsByMonthAllUnaskedAndKeepsTheSelectedOne)
{
    folders.makeRepositoryFromFastImport(historyStream());
    const auto repository = makeRecord("repo");
    VLFileHistoryViewController history;
    show(history, repository, "notes.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    QTreeWidget* list = timeline.timelineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && list->topLevelItemCount() > 0; }));

    // Every commit comes in, page after page, without scrolling, newest first under the heading of
    // its month as the user's clock reads it.
    const QStringList firstPage = timelineRows(list);
    // 140 commits less the 20 that touch only other.txt.
    EXPECT_EQ(timelineCommitRowCount(list), 120);
    QStringList expectedRows;
    // Walks from the newest commit to the oldest, as the list does. Month starts at 0, which no
    // date has, so the first commit kept always gets a heading.
    for (int index = 139, month = 0; index >= 0; --index) {
        if (index % 7 == 6)
            continue;
        // The local date decides the month, so the expected headings follow the time zone of the
        // machine running the test.
        const QDate day = QDateTime::fromSecsSinceEpoch(1677672000 + index * 86400).toLocalTime().date();
        if (day.month() != month)
            expectedRows.append(timelineMonthHeading(day.year(), month = day.month()));
        // Recovers the version from the index by taking off the other changes up to it: index 138
        // gives 139 - 139 / 7 = 139 - 19 = 120, and index 0 gives 1 - 0 = 1.
        expectedRows.append("Notes version " + QString::number(index + 1 - (index + 1) / 7));
    }
    EXPECT_EQ(firstPage, expectedRows);
    // 140 days from March 2023 end in July: the newest commits, under July's heading.
    EXPECT_EQ(firstPage.mid(0, 3),
              (QStringList{timelineMonthHeading(2023, 7), "Notes version 120", "Notes version 119"}));
    // A middle month has its heading as well, and no commit that left the file alone appears.
    EXPECT_TRUE(firstPage.contains(timelineMonthHeading(2023, 6)));
    EXPECT_FALSE(firstPage.join('\n').contains("Other change"));
    EXPECT_EQ(timeline.statusText(), "120 commits");
    // The newest is selected once git has named the file's commit at the opening revision, its diff
    // beside it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return timeline.selectedCommit().has_value(); }));
    EXPECT_EQ(timeline.selectedCommit()->subject(), "Notes version 120");
    VLFileDiffViewController& diff = history.detailViewController().diffViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return diff.tableView()->rowCount() > 2; }));
    // The file's change in that commit: its one line, from the version before to this one.
    QTableWidget* diffRows = diff.tableView();
    // File header, chunk header and content: the commit changed this file in one place.
    ASSERT_EQ(diffRows->rowCount(), 3);
    auto* diffHeader = qobject_cast<VLDiffHeaderCellView*>(diffRows->cellWidget(0, 0));
    ASSERT_TRUE(diffHeader);
    EXPECT_EQ(diffHeader->summaryText(), "notes.txt\n1 chunk, 1 insertion, 1 deletion");
    auto* chunkHeader = qobject_cast<VLDiffChunkHeaderCellView*>(diffRows->cellWidget(1, 0));
    ASSERT_TRUE(chunkHeader);
    // git leaves out a line count of one, so a single line replaced by another reads without
    // commas.
    EXPECT_EQ(chunkHeader->headerText(), "@@ -1 +1 @@");
    auto* chunk = qobject_cast<VLDiffChunkContentCellView*>(diffRows->cellWidget(2, 0));
    ASSERT_TRUE(chunk);
    // The chunk's text holds the old line and then the new one without their plus and minus signs;
    // the line number labels below tell which side each is on.
    EXPECT_EQ(chunk->chunkView()->contentView()->content(), "version 119\nversion 120");
    const VLDiffChunkLineNumbersView* lineNumbers = chunk->chunkView()->lineNumbersView();
    EXPECT_EQ(lineNumbers->lineNumberLabelForLineAtIndex(0, 0), "-1");
    EXPECT_EQ(lineNumbers->lineNumberLabelForLineAtIndex(1, 1), "+1");

    // The trailing $ ties the pattern to the end of the subject. Picking a commit that is not the
    // newest makes a lost or reset selection visible in the checks that follow.
    ASSERT_TRUE(timeline.selectCommitWithHash(QString::fromLatin1(
        folders.git({"log", "-1", "--format=%H", "--grep=Notes version 110$", "main"}, "repo").trimmed())));
    // Scrolling to the end must neither load more nor list anything twice: still 120 commits,
    // version 1 last, and one heading for March even though its commits may have come in on
    // different pages.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    drainMainQueue();
    EXPECT_EQ(timelineCommitRowCount(list), 120);
    EXPECT_EQ(timelineRows(list).last(), "Notes version 1");
    EXPECT_EQ(timelineRows(list).first(), timelineMonthHeading(2023, 7));
    EXPECT_EQ(timelineRows(list).filter(timelineMonthHeading(2023, 3)).size(), 1);
    ASSERT_TRUE(timeline.selectedCommit());
    EXPECT_EQ(timeline.selectedCommit()->subject(), "Notes version 110");
    // A month's heading is no row to choose: a click on it leaves the commit and its detail.
    QTreeWidgetItem* heading = nullptr;
    // Searches from the bottom and stops at the first group row it meets, which is the heading of
    // the oldest month.
    for (int row = list->topLevelItemCount() - 1; row >= 0 && !heading; --row)
        if (list->topLevelItem(row)->data(0, VLFileHistoryTimelineItemDelegate::IsGroupRole).toBool())
            heading = list->topLevelItem(row);
    ASSERT_TRUE(heading);
    // The item's rectangle is relative to the viewport, so the heading has to be scrolled into
    // view before its centre is a point that can be clicked.
    list->scrollToItem(heading);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(heading).center());
    drainMainQueue();
    ASSERT_TRUE(timeline.selectedCommit());
    EXPECT_EQ(timeline.selectedCommit()->subject(), "Notes version 110");

    // The file as that commit left it.
    VLFileHistoryDetailViewController& detail = history.detailViewController();
    QTest::mouseClick(detail.fileButton(), Qt::LeftButton);
    VLFileViewController& file = detail.fileViewController();
    // Waits for text as well as for the end of loading, because an idle view that is still empty
    // would meet the first half alone.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !file.isLoading() && file.textView()->blobText().lineCount() > 0; }));
    EXPECT_EQ(file.textView()->blobText().lines(), QStringList{"version 110"});
}

// Runs a series of searches on one open history, each replacing the one before, so a leftover row
// or a detail that was not cleared shows up in the next case.
TEST_F(FileHistoryViewTest, aSearchNarrowsTheListAndACommitHashListsThatCommitAlone)
{
    folders.makeRepositoryFromFastImport(historyStream());
    const auto repository = makeRecord("repo");
    VLFileHistoryViewController history;
    show(history, repository, "notes.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    QTreeWidget* list = timeline.timelineView();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && list->topLevelItemCount() > 0; }));
    // Version 30 is the commit with index 33: 34 - 34 / 7 = 30. It is searched for by the first
    // eight digits of its hash and by the whole hash in capitals.
    const QString version30 = QString::fromLatin1(
        folders.git({"log", "-1", "--format=%H", "--grep=Notes version 30$", "main"}, "repo").trimmed());
    // The $ is needed here: without it the pattern would also match the changes numbered 62 and
    // 69, and git would return 69, the newer.
    const QString otherChange = QString::fromLatin1(
        folders.git({"log", "-1", "--format=%H", "--grep=Other change 6$", "main"}, "repo").trimmed());
    // A branch named like hex digits no commit's hash begins with.
    folders.git({"branch", "cafe0", version30}, "repo");

    // Each case is a filter, the text typed and the subjects expected, newest first. A message is
    // matched anywhere in it, so "version 10" finds 100 to 109 as well as 10: eleven commits.
    const struct {
        Filter filter;
        QString text;
        QStringList commits;
    } cases[] = {
        {Filter::Message,
         "version 10",
         {"Notes version 109", "Notes version 108", "Notes version 107", "Notes version 106",
          "Notes version 105", "Notes version 104", "Notes version 103", "Notes version 102",
          "Notes version 101", "Notes version 100", "Notes version 10"}},
        {Filter::CommitHash, version30.left(8), {"Notes version 30"}},
        {Filter::CommitHash, version30.toUpper(), {"Notes version 30"}},
        // A commit that left the file alone, and text that is no hash, list nothing.
        {Filter::CommitHash, otherChange, {}},
        {Filter::CommitHash, "--all", {}},
        // Digits are a hash, never a ref's name, and a hash no commit has lists nothing.
        {Filter::CommitHash, "cafe0", {}},
        {Filter::CommitHash, QString(40, QLatin1Char('d')), {}},
        {Filter::Author, "Nobody", {}},
    };
    for (const auto& [filter, text, commits] : cases) {
        // Names the search in the message of any check that fails inside the loop.
        SCOPED_TRACE(text.toStdString());
        timeline.setSearch(filter, text);
        // A search that lists nothing says so in the list's one row, naming the search: nothing
        // else in the file history shows that one is on.
        const QStringList emptyRows{QStringLiteral("<No Commits Match “%1”>").arg(text)};
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            // For a search without results the row has to name this very text, so the empty row of
            // the case before cannot end the wait early. For the others it is enough that the list
            // is idle and holds a commit; the exact rows are compared afterwards.
            return commits.isEmpty() ? isIdle(timeline) && timelineRows(list) == emptyRows
                                     : isIdle(timeline) && timelineCommitRowCount(list) > 0;
        })) << qPrintable(timelineRows(list).join(", "));
        QStringList listed = timelineRows(list);
        // Drops the month headings, which timelineRows writes with a leading angle bracket. The
        // row saying that nothing matches begins the same way, so an empty search compares as an
        // empty list.
        listed.erase(std::remove_if(listed.begin(), listed.end(),
                                    [](const QString& row) { return row.startsWith('<'); }),
                     listed.end());
        EXPECT_EQ(listed, commits);
        // The detail shows the selected commit's change, and nothing while none is listed.
        VLFileHistoryDetailViewController& detail = history.detailViewController();
        // The detail follows the list with a delay, so all of its parts are awaited together
        // rather than checked one after another.
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            // Each part is compared with whether commits are expected. For "--all" none are: the
            // hash has to be empty, the three buttons disabled and the diff without rows. For
            // version 30 all of that is reversed.
            return isIdle(timeline) && detail.commitHash().isEmpty() == commits.isEmpty() &&
                   detail.blameButton()->isEnabled() != commits.isEmpty() &&
                   detail.diffButton()->isEnabled() != commits.isEmpty() &&
                   detail.fileButton()->isEnabled() != commits.isEmpty() &&
                   (detail.diffViewController().tableView()->rowCount() == 0) == commits.isEmpty();
        })) << "the detail shows "
            << detail.commitHash().toStdString();
    }
}

// The history goes by the path alone: of the four commits, the two made under the old name are
// left out. The second half then checks that an unknown opening revision still gives the list and
// that a failed load empties it.
TEST_F(FileHistoryViewTest, theHistoryOfARenamedFileEndsAtTheRename)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/old name.txt", "one\n");
    folders.commitAll("repo", "Add the file");
    folders.writeFile("repo/old name.txt", "one\ntwo\n");
    folders.commitAll("repo", "Grow the file");
    // The double dash ends git's options; without it the new name, which begins with a dash, would
    // be read as one.
    folders.git({"mv", "--", "old name.txt", "-new.txt"}, "repo");
    folders.commitAll("repo", "Rename the file");
    folders.writeFile("repo/-new.txt", "one\ntwo\nthree\n");
    folders.commitAll("repo", "Grow it again");
    const auto repository = makeRecord("repo");

    VLFileHistoryViewController history;
    show(history, repository, "-new.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) > 0; }));
    // Keeps the rows that do not begin with an angle bracket, which leaves the commits without
    // their month headings.
    QStringList listed = timelineRows(timeline.timelineView()).filter(QRegularExpression("^[^<]"));
    EXPECT_EQ(listed, (QStringList{"Grow it again", "Rename the file"}));
    EXPECT_EQ(timeline.statusText(), "2 commits");

    // The list is the file's on every ref, whatever the opening revision; a ref to an object the
    // repository lacks fails the load, and the rows before do not stay under its error.
    history.setArguments({.revision = "no-such-branch", .filePath = "-new.txt"});
    history.update();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) == 2; }));
    // Writes the ref straight into the repository, since git would refuse to create a branch for
    // an object that does not exist.
    folders.writeFile("repo/.git/refs/heads/broken", QByteArray(40, 'd') + '\n');
    // A new search starts a fresh load, which now meets the broken ref. One of the two rows would
    // match "Grow", so an empty list afterwards comes from the failure and not from the filter.
    timeline.setSearch(Filter::Message, QStringLiteral("Grow"));
    // Waits only for the load to end and does not ask for a total as isIdle does, because this
    // load is meant to fail.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !timeline.itemController()->isLoading(); }));
    drainMainQueue();
    EXPECT_EQ(timelineCommitRowCount(timeline.timelineView()), 0);
    EXPECT_TRUE(timeline.statusText().startsWith("The history could not be loaded: "))
        << qPrintable(timeline.statusText());
}

// git's reason for a failed load names the file, and a name with markup reads in it as it is called.
TEST_F(FileHistoryViewTest, aFailedLoadNamesAFileWithMarkupAsItIsCalled)
{
    // The existing commit keeps the repository valid, so it is the path alone that makes the load
    // fail.
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "Add the notes");
    // The leading ../ points outside the repository, which git refuses with an error quoting the
    // path. Taken as rich text, the tags would vanish and only "gone" would be drawn, in bold.
    const QString name = QStringLiteral("../<b>gone</b>.txt");
    VLFileHistoryViewController history;
    show(history, makeRecord("repo"), name);
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    // Waits for the error itself; isIdle would not do, as it asks for a total that a failed load
    // need not have.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return timeline.statusText().startsWith("The history could not be loaded: "); }))
        << qPrintable(timeline.statusText());
    auto* label = timeline.view()->findChild<QLabel*>(QStringLiteral("fileHistoryStatus"));
    ASSERT_TRUE(label);
    // Records what the label draws instead of reading its text property, which would hold the tags
    // whether or not they were interpreted as markup.
    PaintedTextRecorder painted(label->size());
    label->render(&painted);
    // The pieces are joined without a separator because a label may draw one line in several
    // parts.
    EXPECT_TRUE(painted.texts().join("").contains(name)) << painted.texts().join("").toStdString();
}

TEST_F(FileHistoryViewTest, theRenameCommitsDiffReadsAsTheRenameFromTheOldNameWithOnlyItsChange)
{
    folders.makeRepository("repo", false);
    QByteArray lines;
    for (int line = 1; line <= 12; ++line)
        lines += "line " + QByteArray::number(line) + '\n';
    folders.writeFile("repo/old name.txt", lines);
    folders.writeFile("repo/other.txt", "other\n");
    folders.commitAll("repo", "Add the file");
    // The rename is staged before the file is rewritten. With eleven of its twelve lines
    // unchanged, the new file is far more like the old one than the half git asks for by default
    // to call it a rename.
    folders.git({"mv", "--", "old name.txt", "-new.txt"}, "repo");
    folders.writeFile("repo/-new.txt", QByteArray(lines).replace("line 6\n", "sixth line\n"));
    folders.writeFile("repo/other.txt", "other, changed\n");
    folders.commitAll("repo", "Rename and edit the file");
    const auto repository = makeRecord("repo");
    // The header names the rename; its one chunk is the edit, not the whole file as added. The
    // diff tool, too, compares the file with its old name at the parent, not with nothing.
    expectTheNewestCommitsDiffNamesItsSourceWithOnlyTheEdit(repository, "-new.txt", "Rename and edit the file",
                                                            "File renamed from old name.txt to -new.txt",
                                                            {"line 1|line 1"});
}

// git names a copy whose source the same commit changed, as the commit's own changes list it.
TEST_F(FileHistoryViewTest, theCommitThatCopiedTheFileReadsAsTheCopyFromItsSourceWithOnlyItsChange)
{
    folders.makeRepository("repo", false);
    QByteArray lines;
    for (int line = 1; line <= 12; ++line)
        lines += "line " + QByteArray::number(line) + '\n';
    folders.writeFile("repo/source.txt", lines);
    folders.commitAll("repo", "Add the source");
    // The source has to change in the same commit: git by default looks for a copy's origin only
    // among the files that commit modified.
    folders.writeFile("repo/source.txt", QByteArray(lines).replace("line 12\n", "last line\n"));
    folders.writeFile("repo/copy.txt", QByteArray(lines).replace("line 6\n", "sixth line\n"));
    folders.commitAll("repo", "Copy the source and edit both");
    const auto repository = makeRecord("repo");
    // Only the copy's rows: the header names its source, the one chunk is its edit.
    expectTheNewestCommitsDiffNamesItsSourceWithOnlyTheEdit(
        repository, "copy.txt", "Copy the source and edit both", "File copied from source.txt to copy.txt");
}

// The file's name over its history reads in one line, a tab in it as the rows elsewhere show it.
TEST_F(FileHistoryViewTest, theFilesNameWithATabReadsAsOneLineOverItsHistory)
{
    const QString name = QStringLiteral("tab\tname.txt");
    folders.makeRepository("repo", false);
    folders.writeFile("repo/" + name, "one\n");
    folders.commitAll("repo", "Add the file");
    VLFileHistoryViewController history;
    show(history, makeRecord("repo"), name);
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline); }));
    // The expected text comes from the same conversion the other rows use, so the check holds to
    // agreement between them rather than to a particular sign for the tab. The arrow is added
    // after the conversion.
    EXPECT_EQ(timeline.fileSelectorButton()->text(), VLSingleLineText::fromText(name) + " ▾");
}

// A tab or control character in a commit's subject or its author's name reads in the row's one line
// as the history's rows show it; it drew as a space or an empty box.
TEST_F(FileHistoryViewTest, aSubjectOrNameWithControlCharactersReadsInTheRowsOneLine)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    // Staged and committed by hand because the author's name has to be given on the command line.
    folders.git({"add", "."}, "repo");
    const QString subject = QStringLiteral("Tab\there, bell\x07");
    const QString name = QStringLiteral("Tab\tAuthor");
    folders.git({"commit", "-q", "--author=" + name + " <tab@example.com>", "-m", subject}, "repo");
    VLFileHistoryViewController history;
    show(history, makeRecord("repo"), "notes.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline); }));
    QTreeWidget* rows = timeline.timelineView();
    // Renders the list's viewport into a recorder, so the check sees the text as it is drawn and
    // not as the items store it.
    PaintedTextRecorder painted(rows->viewport()->size());
    rows->viewport()->render(&painted);
    const std::string shown = painted.texts().join(" | ").toStdString();
    // The list has to contain the whole converted subject as one entry: a subject drawn in pieces
    // or in its raw form would not match.
    EXPECT_TRUE(painted.texts().contains(VLSingleLineText::fromText(subject))) << shown;
    EXPECT_TRUE(painted.texts().contains(VLSingleLineText::fromText(name))) << shown;
}

// As at a rebase's stop: the commit made on the detached HEAD is on no ref, yet it changed the file.
TEST_F(FileHistoryViewTest, listsTheFilesCommitOnADetachedHead)
{
    // The wait below needs the repository's head branch, so this test alone installs the refs
    // managers and reloads the branches, in that order.
    VLGitRefsManagers::install();
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "Add the notes");
    // From here on HEAD moves without main, so the next commit can be reached from HEAD only.
    folders.git({"checkout", "-q", "--detach"}, "repo");
    folders.writeFile("repo/notes.txt", "one\ntwo\n");
    folders.commitAll("repo", "Made on a detached HEAD");
    const auto repository = makeRecord("repo");
    auto reload = std::make_shared<VLGitReloadRepositoryAction>(repository);
    reload->setOptions(qint64(VLGitReloadRepositoryOption::Branches));
    VLActionManager::sharedManager().performAction(reload);
    // The head branch may be null until the reload has finished, hence the test before the call.
    // The history is opened only after the repository knows that HEAD is detached.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return repository->headBranch() && repository->headBranch()->isDetached(); }));

    VLFileHistoryViewController history;
    // Opened by the full hash, as no branch leads to the newest commit; main, the helper's
    // default, would name its parent.
    show(history, repository, "notes.txt",
         QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()));
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) > 0; }));
    // Made in the same second: in either order.
    QStringList listed = timelineRows(timeline.timelineView()).filter(QRegularExpression("^[^<]"));
    // Sorted by subject, so the comparison does not depend on which commit came first.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Add the notes", "Made on a detached HEAD"}));
    EXPECT_EQ(timeline.statusText(), "2 commits");
}

// Opens a file that is staged but was never committed, then moves the same view to one that has a
// commit, to see the placeholder appear and go away.
TEST_F(FileHistoryViewTest, aFileWithoutCommitsShowsThePlaceholderBesideItsEmptyList)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "Add the notes");
    folders.writeFile("repo/new.txt", "staged\n");
    folders.git({"add", "new.txt"}, "repo");
    const auto repository = makeRecord("repo");
    VLFileHistoryViewController history;
    // Collects the labels anew on each call, so one lambda serves before and after the change of
    // file. QLabel::isVisible is also false when a parent is hidden, so a placeholder on a page
    // not shown does not count.
    const auto visibleLabels = [&] {
        QStringList texts;
        for (const QLabel* label : history.view()->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                texts.append(label->text());
        return texts;
    };

    show(history, repository, "new.txt", "HEAD");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline); }));
    // Lets work still queued run first, so a selection arriving late would be caught by the check
    // below.
    drainMainQueue();
    EXPECT_FALSE(timeline.selectedCommit());
    // Without a search the row is the plain text; a search with no results would name what was
    // searched for.
    EXPECT_EQ(timelineRows(timeline.timelineView()), QStringList{"<No Commits>"});
    EXPECT_TRUE(visibleLabels().contains("No Selection")) << qPrintable(visibleLabels().join('|'));

    // A file with a commit shows that commit, not the placeholder.
    history.setArguments({.revision = "HEAD", .filePath = "notes.txt"});
    // The new arguments are acted on only by this call.
    history.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return timeline.selectedCommit().has_value(); }));
    EXPECT_FALSE(visibleLabels().contains("No Selection"));
}

// Compares the complete menus of both commits, separators and order included, and then triggers
// two items to see where each one goes.
TEST_F(FileHistoryViewTest, aRowsMenuOffersTheFileAtThatCommitAndNoDiffToolForTheFirstCommit)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "First");
    folders.writeFile("repo/notes.txt", "two\n");
    folders.commitAll("repo", "Second");
    const auto repository = makeRecord("repo");
    // Holds the history's view inside its own, so commands the history does not answer itself can
    // reach it and end up in `performed`. The show helper is not used here, as it would give the
    // history a window of its own.
    FileCommandsResponder window;
    VLFileHistoryViewController history;
    history.setRepository(repository);
    history.setArguments({.revision = "main", .filePath = "notes.txt"});
    (new QVBoxLayout(window.view()))->addWidget(history.view());
    window.view()->resize(1200, 700);
    window.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.view()));
    history.update();
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) == 2; }));
    // Puts the focus inside the window that answers the file commands, so the commands start from
    // the list.
    timeline.timelineView()->setFocus();
    const QString second =
        QString::fromLatin1(folders.git({"rev-parse", "--short", "HEAD"}, "repo").trimmed());
    const QString first =
        QString::fromLatin1(folders.git({"rev-parse", "--short", "HEAD~1"}, "repo").trimmed());

    // title of each item, "-" for a separator, "(off)" after a disabled one.
    const auto menu = [&](const QString& subject) {
        // Looks the row up by its subject, which is unique in this repository, and makes it the
        // current item; the menu is then prepared for that commit.
        for (int row = 0; row < timeline.timelineView()->topLevelItemCount(); ++row)
            if (timeline.timelineView()->topLevelItem(row)->text(0) == subject)
                timeline.timelineView()->setCurrentItem(timeline.timelineView()->topLevelItem(row));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // list.
        EXPECT_TRUE(timeline.prepareMenuForSelectedCommit());
        QStringList items;
        for (QAction* item : timeline.menuGenerator().menuItems())
            items.append(item->isSeparator() ? "-" : item->text() + (item->isEnabled() ? "" : " (off)"));
        return items;
    };
    // The timeline answers the diff tool itself, against the commit's parent.
    EXPECT_EQ(menu("Second"), (QStringList{"Show “notes.txt” at Revision “" + second + "”",
                                           "Show Blame for “notes.txt” at Revision “" + second + "”",
                                           "Show Commit for Revision “" + second + "”",
                                           "Show Revision “" + second + "” in History", "-",
                                           "Open Diff Tool for “notes.txt” at Revision “" + second + "”", "-",
                                           "Restore “notes.txt” at Revision “" + second + "”…",
                                           "Export “notes.txt” at Revision “" + second + "”…"}));
    // The first commit has nothing to compare with.
    EXPECT_EQ(menu("First"), (QStringList{"Show “notes.txt” at Revision “" + first + "”",
                                          "Show Blame for “notes.txt” at Revision “" + first + "”",
                                          "Show Commit for Revision “" + first + "”",
                                          "Show Revision “" + first + "” in History", "-",
                                          "Restore “notes.txt” at Revision “" + first + "”…",
                                          "Export “notes.txt” at Revision “" + first + "”…"}));

    // Collects the revision of each request to show a commit; the full hash is expected, although
    // the menu titles carry the short one.
    QStringList shownRevisions;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowCommitNotification), nullptr,
        [&](const Notification& notification) {
            shownRevisions.append(notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // The positions are those of the menu prepared last, the one for "First": 2 is Show Commit and
    // 1 is Show Blame. Preparing another menu in between would change what is triggered.
    timeline.menuGenerator().menuItems()[2]->trigger();
    timeline.menuGenerator().menuItems()[1]->trigger();
    // A single entry: showing the commit posts this notification, and blame does not.
    EXPECT_EQ(shownRevisions,
              QStringList{QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed())});
    // Blame went to the window as an action, and showing the commit did not pass that way.
    EXPECT_EQ(window.performed, QStringList{"blameAtRevision:"});
}

// The bar's last two items depend on the selection. The test takes the selection away, gives it
// back and then checks which revision the items send.
TEST_F(FileHistoryViewTest, theTouchBarShowsTheSelectedCommitAndItsBlameOnlyWhileACommitIsSelected)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.commitAll("repo", "First");
    folders.writeFile("repo/notes.txt", "two\n");
    folders.commitAll("repo", "Second");
    VLFileHistoryViewController history;
    show(history, makeRecord("repo"), "notes.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) == 2; }));
    timeline.timelineView()->setFocus();
    VLRepositoryFileHistoryTouchBarController& bar = history.touchBarController();
    QStringList titles;
    for (const QString& identifier : bar.touchBar().defaultItemIdentifiers)
        titles.append(bar.itemForIdentifier(identifier)->text());
    EXPECT_EQ(titles, (QStringList{"Select File", "Show Commit", "Blame"}));
    // Taken by position, which the comparison of the titles above has just confirmed.
    VLTouchBarItem* showCommit = bar.itemForIdentifier(bar.touchBar().defaultItemIdentifiers.at(1));
    VLTouchBarItem* blame = bar.itemForIdentifier(bar.touchBar().defaultItemIdentifiers.last());
    // Ties the items to the window of the history, which the helper opened without a responder
    // around it.
    for (VLTouchBarItem* item : {showCommit, blame})
        item->setWindow(history.view()->window());

    // A tree keeps its selection and its current item apart, so both are cleared to leave no
    // commit chosen.
    timeline.timelineView()->clearSelection();
    timeline.timelineView()->setCurrentItem(nullptr);
    // Called by hand so the two checks that follow read a fresh state. After the selection below
    // it is deliberately not called, as the bar has to bring itself up to date.
    bar.validateTouchBarItems();
    EXPECT_FALSE(showCommit->isEnabled());
    EXPECT_FALSE(blame->isEnabled());
    // Chooses the older commit, so the revisions posted later cannot be mistaken for the newest
    // commit or the opening revision.
    ASSERT_TRUE(timeline.selectCommitWithHash(
        QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed())));
    EXPECT_TRUE(showCommit->isEnabled()) << "a selection revalidates the bar";
    EXPECT_TRUE(blame->isEnabled());

    QStringList posted;
    const auto observe = [&](const char* name) {
        // The inner lambda outlives this call, so it copies the name pointer; only the list is
        // held by reference, and that is declared before both tokens.
        return NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr, [&posted, name](const Notification& notification) {
                posted.append(QString::fromLatin1(name) + " " +
                              notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
            });
    };
    const ObserverToken commits = observe(VLRepositoryUIShowCommitNotification);
    const ObserverToken blames = observe(VLRepositoryUIShowBlameNotification);
    // Triggered one after the other, so the order of the posted entries is also fixed: the commit
    // first, then the blame, each with the full hash.
    showCommit->trigger();
    blame->trigger();
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    EXPECT_EQ(posted, (QStringList{QString::fromLatin1(VLRepositoryUIShowCommitNotification) + " " + first,
                                   QString::fromLatin1(VLRepositoryUIShowBlameNotification) + " " + first}));
}

// A commit that deletes the file has no contents to show. The test separates what uses the
// parent's version, namely showing, blaming, restoring and exporting, from what stays with the
// deleting commit itself.
TEST_F(FileHistoryViewTest, theCommitThatDeletedTheFileShowsAndBlamesItAsItsFirstParentLeftIt)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.writeFile("repo/keep.txt", "keep\n");
    folders.commitAll("repo", "First");
    folders.writeFile("repo/notes.txt", "two\n");
    folders.commitAll("repo", "Second");
    // git rm also stages the removal, so the commit that follows needs no further add.
    folders.git({"rm", "--quiet", "notes.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Delete"}, "repo");
    const QString deleting = QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed());
    const QString parent = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    FileCommandsResponder window;
    VLFileHistoryViewController history;
    history.setRepository(makeRecord("repo"));
    history.setArguments({.revision = "main", .filePath = "notes.txt"});
    (new QVBoxLayout(window.view()))->addWidget(history.view());
    window.view()->resize(1200, 700);
    window.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.view()));
    history.update();
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    // The newest row is selected once git has named the file's commit at the opening revision.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // Three commits are expected, the deletion among them, and the selection is awaited as
        // well since it is read next.
        return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) == 3 && timeline.selectedCommit();
    }));
    EXPECT_EQ(timeline.selectedCommit()->commitHash(), deleting);
    // The revision to read the file from is found separately from the selection, so it needs a
    // wait of its own; the click on the file button below depends on it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return timeline.fileRevisionOfSelectedCommit() == parent; }));

    // The file as it was just before, where the deleting commit has none.
    VLFileHistoryDetailViewController& detail = history.detailViewController();
    QTest::mouseClick(detail.fileButton(), Qt::LeftButton);
    VLFileViewController& file = detail.fileViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !file.isLoading(); }));
    // The second commit's text: the state just before the deletion, not the one the file began
    // with.
    EXPECT_EQ(file.textView()->blobText().lines(), QStringList{"two"}) << qPrintable(file.messageText());
    QStringList blamed;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowBlameNotification), nullptr,
        [&](const Notification& notification) {
            blamed.append(notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    QTest::mouseClick(detail.blameButton(), Qt::LeftButton);
    EXPECT_EQ(blamed, QStringList{parent});

    timeline.timelineView()->setFocus();
    // Prepared after the parent is known, as the titles below quote it.
    ASSERT_TRUE(timeline.prepareMenuForSelectedCommit());
    QStringList titles;
    for (QAction* item : timeline.menuGenerator().menuItems())
        if (!item->isSeparator())
            titles.append(item->text());
    // Seven digits is the length git gives a short hash in a repository this small.
    const QString shortParent = parent.left(7);
    const QString shortDeleting = deleting.left(7);
    // The two hashes tell the items apart: those that need the file's contents name the parent,
    // while the commit, its place in the history and the diff tool name the deletion. The diff
    // tool is offered because this commit has a parent to compare with.
    EXPECT_EQ(titles, (QStringList{"Show “notes.txt” at Revision “" + shortParent + "”",
                                   "Show Blame for “notes.txt” at Revision “" + shortParent + "”",
                                   "Show Commit for Revision “" + shortDeleting + "”",
                                   "Show Revision “" + shortDeleting + "” in History",
                                   "Open Diff Tool for “notes.txt” at Revision “" + shortDeleting + "”",
                                   "Restore “notes.txt” at Revision “" + shortParent + "”…",
                                   "Export “notes.txt” at Revision “" + shortParent + "”…"}));

    // A commit that kept the file reads it at itself.
    ASSERT_TRUE(timeline.selectCommitWithHash(parent));
    drainMainQueue();
    // The same hash as before the change of selection, but now because the selected commit is the
    // parent and still has the file.
    EXPECT_EQ(timeline.fileRevisionOfSelectedCommit(), parent);
}

// Opens the selector in two ways, from the Touch Bar and from the file's name, and then picks the
// other file by typing. The choice is seen in the notification it posts.
TEST_F(FileHistoryViewTest, theFilesNameOpensASelectorOfHEADsFilesWhoseChoiceShowsThatFilesHistory)
{
    folders.makeRepositoryFromFastImport(historyStream());
    VLFileHistoryViewController history;
    show(history, makeRecord("repo"), "notes.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline); }));
    EXPECT_EQ(timeline.fileSelectorButton()->text(), "notes.txt ▾");

    // The Touch Bar's item opens the same selector as the name.
    VLRepositoryFileHistoryTouchBarController& bar = history.touchBarController();
    // The first item is the one titled "Select File".
    VLTouchBarItem* selectFile = bar.itemForIdentifier(bar.touchBar().defaultItemIdentifiers.first());
    ASSERT_TRUE(selectFile);
    selectFile->setWindow(history.view()->window());
    bar.validateTouchBarItems();
    ASSERT_TRUE(selectFile->isEnabled());
    selectFile->trigger();
    VLFileSelectorViewController& selector = timeline.fileSelectorViewController();
    ASSERT_TRUE(selector.popover().isShown());
    // Closed again, so that the popover found open after the next click was opened by that click.
    selector.cancel();
    QTest::mouseClick(timeline.fileSelectorButton(), Qt::LeftButton);
    ASSERT_TRUE(selector.popover().isShown());
    // The file list is loaded in the background; its rows and the selected one are read only after
    // that.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
    EXPECT_EQ(selector.rowTexts(), (QStringList{"notes.txt", "other.txt"}));
    EXPECT_EQ(selector.tableView()->selectedRow(), 0) << "the file shown is selected";

    QStringList posted;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowFileHistoryNotification), nullptr,
        [&posted](const Notification& notification) {
            posted.append(notification.userInfo.value(VLRepositoryUIFilePathKey).toString() + " @" +
                          notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // Typed in capitals although the file is other.txt, so the filter has to ignore case. That
    // leaves one match for the Return key to take.
    QTest::keyClicks(selector.searchField(), "OTH");
    QTest::keyClick(selector.searchField(), Qt::Key_Return);
    // The history was opened with the name main, but the request carries the full hash of HEAD.
    EXPECT_EQ(posted, QStringList{"other.txt @" +
                                  QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed())});
    EXPECT_FALSE(selector.popover().isShown());
}

// Compares two versions of a picture and then the commit that added it, where the old side is
// missing.
TEST_F(FileHistoryViewTest, aPicturesHistoryShowsEachCommitsChangeAsPictures)
{
    // Encodes a plain picture of the given width in memory. The height stays 20, so the width
    // alone tells the two versions apart.
    const auto png = [](int width) {
        QImage image(width, 20, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // QImage::save needs a device open for writing; the bytes then land in the array the
        // buffer was built on.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    folders.makeRepository("repo", false);
    folders.writeFile("repo/logo.png", png(10));
    folders.commitAll("repo", "First");
    folders.writeFile("repo/logo.png", png(30));
    folders.commitAll("repo", "Second");
    VLFileHistoryViewController history;
    show(history, makeRecord("repo"), "logo.png");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return isIdle(timeline) && timelineCommitRowCount(timeline.timelineView()) == 2; }));
    ASSERT_TRUE(timeline.selectCommitWithHash(
        QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed())));
    VLDiffImageDetailViewController& pictures = history.detailViewController().diffImageViewController();
    VLDiffImageView* view = pictures.diffImageViewController().diffImageView();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return pictures.diffImageViewController().isLoadingFinished() && view->isVisible(); }));
    EXPECT_EQ(view->firstImageTopLabel()->text(), "OLD");
    // Widths 10 and 30 show that the old version is on the first side and the new one on the
    // second. Only the start is compared, leaving out what stands in the brackets.
    EXPECT_TRUE(view->firstImageLabel()->text().startsWith("W:10 | H:20 ("));
    EXPECT_TRUE(view->secondImageLabel()->text().startsWith("W:30 | H:20 ("));
    EXPECT_FALSE(history.detailViewController().diffViewController().view()->isVisible())
        << "a picture never loads as a text diff";

    // The first commit added it: one picture, nothing before it.
    ASSERT_TRUE(timeline.selectCommitWithHash(
        QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed())));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // After the change of selection the previous pictures may still be in place and count as
        // loaded. Their data has a deleted side, so waiting for data without one makes sure it
        // belongs to the first commit.
        return pictures.diffImageViewController().isLoadingFinished() && pictures.diffImageData() &&
               !pictures.diffImageData()->hasDeletedSide();
    }));
    EXPECT_TRUE(pictures.diffImageData()->hasAddedSide());
    EXPECT_FALSE(view->firstImageLabel()->isVisible());
    EXPECT_EQ(view->secondImageTopLabel()->text(), "NEW");
    // The width is now 10: the second side shows the picture as this commit added it.
    EXPECT_TRUE(view->secondImageLabel()->text().startsWith("W:10 | H:20 ("));
}

// Adds a commit while the history is open and announces it, to see the list grow around the
// selected row.
TEST_F(FileHistoryViewTest, aCommitMadeElsewhereJoinsTheListShownAndTheSelectionStays)
{
    folders.makeRepository("repo", false);
    for (const char* version : {"one", "two"}) {
        folders.writeFile("repo/notes.txt", QByteArray(version) + '\n');
        folders.commitAll("repo", QStringLiteral("Notes %1").arg(QLatin1String(version)));
    }
    const auto repository = makeRecord("repo");
    VLFileHistoryViewController history;
    show(history, repository, "notes.txt");
    VLFileHistoryTimelineViewController& timeline = history.timelineViewController();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return isIdle(timeline) && timeline.selectedCommit().has_value(); }));
    // Selects the oldest commit, "Notes one". A refresh that jumped to the newest commit or kept
    // the row number instead of the commit would end on a different subject.
    ASSERT_TRUE(timeline.selectCommitWithHash(
        QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed())));
    EXPECT_EQ(timeline.statusText(), "2 commits");

    // As a terminal would, while the list shows.
    folders.writeFile("repo/notes.txt", "three\n");
    folders.commitAll("repo", "Notes three");
    // Announces the changed branches by hand, under the record's own identifier; the test itself
    // does not update the view or set the arguments again.
    VLGitNotificationManager::sharedManager().postRepositoryDidUpdateBranchesNotificationWithRepositoryID(
        repository->objectID(), std::nullopt);
    // The list was idle before the announcement too, so the new count is what shows that the
    // refresh has finished.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return isIdle(timeline) && timeline.statusText() == "3 commits"; }));
    // Leaves out the first row, the month's heading, and compares the commits below it.
    EXPECT_EQ(timelineRows(timeline.timelineView()).mid(1),
              (QStringList{"Notes three", "Notes two", "Notes one"}));
    ASSERT_TRUE(timeline.selectedCommit());
    EXPECT_EQ(timeline.selectedCommit()->subject(), "Notes one");
}
