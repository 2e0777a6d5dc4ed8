/*
 * Drives a table of diff rows against a Git repository on disk, and checks the chunk commands and
 * the row height cache on their own. The fixture commits a sixty-line file, changes three of its
 * lines and makes itself the table's delegate. A test reloads, waits on the main queue for the
 * load to end, then acts by clicks, keys or performChunkCommand(). A resulting command comes back
 * to the fixture, which records it and applies its patch at once, so the index can be compared
 * with the expected bytes straight after the click. The callback does not reload, so a test calls
 * reloadAndWait() again before it looks at the new rows.
 */
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLDiffItemTableViewDelegate.h"
#include "VLDiffViewStyles.h"
#include "VLGitRepository.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "ZODivRepository.h"
#include "ZODivWorkingTreeManager.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray edited(const QMap<int, QByteArray>& changes = {})
{
    QByteArray text;
    for (int i = 1; i <= 60; ++i)
        text += changes.value(i, "line " + QByteArray::number(i)) + '\n';
    return text;
}

// The host as the working copy is: it applies each requested patch and reloads the rows.
class VLDiffItemTableViewTest : public ModelFixture, public VLDiffItemTableViewDelegate {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        record = makeRepositoryRecord(RepositoryState::DetachedHead);
        // HEAD must be on the branch before the commit below, as the record was made with the
        // detached state.
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/three.txt", edited());
        folders.commitAll("repo", "three");
        folders.writeFile("repo/three.txt", edited({{5, "five"}, {30, "thirty"}, {55, "fifty-five"}}));
        table = std::make_unique<VLDiffItemTableView>(record);
        table->setDelegate(this);
        table->resize(700, 900);
        table->diffItemController().setWorkingTreeEntry(VLGitWorkingTreeEntry(nullptr, "three.txt"));
        // The expected headers, such as "@@ -2,7 +2,7 @@", and the line indexes depend on this
        // number. A larger context would widen the chunks and, from 12 up, join them.
        table->diffItemController().setDiffContextLines(3);
    }
    // Loads the rows for the mode and pumps the main queue until the controller is idle.
    // ASSERT_TRUE on a timeout returns from this helper alone, so tests that index into rows
    // assert rowCount() themselves afterwards.
    void reloadAndWait(VLDiffMode mode)
    {
        table->diffItemController().setDiffMode(mode);
        table->diffItemController().reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !table->diffItemController().isLoading(); }));
    }
    void diffItemTableViewDidRequestChunkCommand(VLDiffItemTableView* view,
                                                 const VLDiffChunkCommand& command) override
    {
        commands.append(command);
        // The test applies the patch itself, where the working copy's command would on a worker.
        const GitRunner::MainThreadPermission gitOnThisThread;
        ErrorPtr error;
        const ZODivRepository repository = ZODivRepository::repositoryWithPath(folders.path("repo"));
        EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(repository)
                        .applyPatch(command.patch, command.applyOptions, &error));
        // A selection can outlive a reload, so it is dropped once its lines are applied; the
        // header then goes back to offering the chunk buttons.
        if (command.isLinesCommand())
            view->clearLineSelectionOfChunkAtIndex(command.chunkIndex);
    }
    void diffItemTableViewDidUpdateItems(VLDiffItemTableView*) override { ++updates; }

    // Null when the row holds another kind of cell, which lets a test search for the first header
    // row.
    VLDiffChunkHeaderCellView* header(int row) const
    {
        return qobject_cast<VLDiffChunkHeaderCellView*>(table->cellWidget(row, 0));
    }
    // The titles in the order of visibleButtons(), so a title's position here is also the index to
    // click. The row must be a header row, since the result of header() is used unchecked.
    QStringList buttonTitles(int row) const
    {
        QStringList titles;
        for (const QPushButton* button : header(row)->visibleButtons())
            titles.append(button->text());
        return titles;
    }
    // The line number view of a content row, or null for a row of another kind.
    VLDiffChunkLineNumbersView* gutter(int row) const
    {
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table->cellWidget(row, 0));
        return cell ? cell->chunkView()->lineNumbersView() : nullptr;
    }
    // The index of the chunk line whose text is that.
    qsizetype lineIndex(int contentRow, const QString& text) const
    {
        const auto& lines = table->diffItemController().items()[contentRow]->diffChunk()->lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].content() == text)
                return i;
        }
        return -1;
    }

    // Declared before the table so that it is destroyed after it: members go in reverse order.
    std::shared_ptr<VLGitRepository> record;
    std::unique_ptr<VLDiffItemTableView> table;
    // Every command the table has asked for, oldest first. Googletest makes a new fixture for each
    // test, so this list and the update count start empty.
    QList<VLDiffChunkCommand> commands;
    int updates = 0;
};

} // namespace

TEST_F(VLDiffItemTableViewTest, selectedLinesOfOneChunkStageAloneAndTheOtherRowsStay)
{
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    ASSERT_EQ(table->rowCount(), 7);
    for (const int row : {1, 3, 5})
        EXPECT_EQ(buttonTitles(row), (QStringList{"Discard Chunk", "Stage Chunk"})) << row;
    // Kept only to compare addresses after the reload: the same pointer means the row's widget was
    // reused, not built again.
    QWidget* firstContent = table->cellWidget(2, 0);

    // Select the added line of the second chunk by a click in its gutter.
    table->scrollToItem(table->item(4, 0));
    const qsizetype added = lineIndex(4, QStringLiteral("thirty"));
    ASSERT_GE(added, 0);
    QTest::mouseClick(gutter(4), Qt::LeftButton, {},
                      gutter(4)->drawingRectForLineAtIndex(added).center().toPoint());
    EXPECT_EQ(buttonTitles(3), (QStringList{"Discard Lines", "Stage Lines"}));
    EXPECT_EQ(buttonTitles(1), (QStringList{"Discard Chunk", "Stage Chunk"}));

    // Index 1 is "Stage Lines", after "Discard Lines". The delegate runs within the click, so the
    // command and its effect on the index can be checked without waiting.
    QTest::mouseClick(header(3)->visibleButtons().at(1), Qt::LeftButton);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0].applyOptions, 1u);
    EXPECT_EQ(commands[0].lineIndexes, (QSet<qsizetype>{added}));
    // Only the added line: "line 30" stays in the index beside "thirty".
    EXPECT_EQ(folders.git({"show", ":three.txt"}, "repo"), [] {
        // The newline belongs to the search text so that only the whole line matches and "thirty"
        // lands on a line of its own.
        QByteArray text = edited();
        return text.replace("line 30\n", "line 30\nthirty\n");
    }());

    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->cellWidget(2, 0), firstContent); // an unchanged chunk keeps its row
    EXPECT_EQ(buttonTitles(3), (QStringList{"Discard Chunk", "Stage Chunk"}));

    // Staged changes offer only unstaging; a stage request there does nothing.
    reloadAndWait(VLDiffMode::IndexToBase);
    // The index differs from the commit by the one added line, hence a single chunk: row 0, its
    // header and its content.
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(buttonTitles(1), QStringList{"Unstage Chunk"});
    // Chunk 0 exists in this mode, so it is the mode that rules the request out, not the index.
    table->performChunkCommand(VLDiffChunkCommandKind::Stage, 0);
    EXPECT_EQ(commands.size(), 1);
    QTest::mouseClick(header(1)->visibleButtons().at(0), Qt::LeftButton);
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[1].applyOptions, 5u);
    // Unstaging the only staged chunk brings the index back to the committed text.
    EXPECT_EQ(folders.git({"show", ":three.txt"}, "repo"), edited());
}

TEST_F(VLDiffItemTableViewTest, aFailedLoadShowsItsErrorAndNoButtonsUntilALoadSucceeds)
{
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    ASSERT_EQ(table->rowCount(), 7);
    const int updatesBefore = updates;
    // Without its .git directory the folder is no longer a repository, so the next load fails. The
    // rename is undone later to show that the same table recovers.
    QDir(folders.path("repo")).rename(".git", "moved.git");
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    // A failed load must notify the delegate too, and just once; otherwise a host would never
    // learn that the rows were replaced by the error.
    EXPECT_EQ(updates, updatesBefore + 1);
    ASSERT_EQ(table->rowCount(), 1);
    auto* errorRow = qobject_cast<VLDiffEmptyCellView*>(table->cellWidget(0, 0));
    ASSERT_TRUE(errorRow);
    EXPECT_FALSE(errorRow->text().isEmpty());
    // The chunks of the earlier load are gone, so index 0 must no longer lead to a command built
    // from the old diff.
    table->performChunkCommand(VLDiffChunkCommandKind::Stage, 0);
    EXPECT_TRUE(commands.isEmpty());

    QDir(folders.path("repo")).rename("moved.git", ".git");
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    EXPECT_EQ(table->rowCount(), 7);
    EXPECT_TRUE(header(1));
}

TEST_F(VLDiffItemTableViewTest, aLoadGitRefusesSaysWhyInARowTallEnoughForTheReason)
{
    // The file's clean filter cannot run, as for a file LFS tracks where git-lfs is not installed.
    folders.git({"config", "filter.lfs.process", "git-lfs-absent filter-process"}, "repo");
    // Git passes content through unfiltered when an optional filter fails. Only a required one
    // turns the absent program into an error.
    folders.git({"config", "filter.lfs.required", "true"}, "repo");
    // Attributes in .git/info apply without adding a .gitattributes file to the working tree.
    folders.writeFile("repo/.git/info/attributes", "three.txt filter=lfs\n");
    // Narrow enough that the message wraps. At the default width the test would say less about the
    // row growing with its text.
    table->resize(260, 900);
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    ASSERT_EQ(table->rowCount(), 1);
    auto* errorRow = qobject_cast<VLDiffEmptyCellView*>(table->cellWidget(0, 0));
    ASSERT_TRUE(errorRow);
    EXPECT_TRUE(errorRow->text().startsWith("“git diff” failed\nGit said: "))
        << errorRow->text().toStdString();
    EXPECT_TRUE(errorRow->text().contains("git-lfs-absent")) << errorRow->text().toStdString();
    EXPECT_GT(table->rowHeight(0), VLDiffEmptyCellView::height);
    // The height must suit the width the text really gets, which is the viewport's and not the
    // table's.
    EXPECT_GE(table->rowHeight(0), errorRow->heightForWidth(table->viewport()->width()));
}

TEST(VLDiffChunkCommand, theModeOffersTheCommandAndTheKindAndWhitespaceSetTheOptions)
{
    const ZODivDiff diff([] {
        ZODivDiff::Data data;
        data.filePathBytes = data.oldFilePathBytes = "f";
        data.fileMode = data.originalFileMode = 0100644;
        data.chunks = {ZODivDiffChunk("@@ -1 +1 @@\n-a\n+b\n", {{1, 1}, {1, 1}},
                                      {ZODivDiffChunkLine(ZODivDiffChunkLineType::Deleted, "a", {1, 0}),
                                       ZODivDiffChunkLine(ZODivDiffChunkLineType::Added, "b", {0, 1})},
                                      false)};
        return data;
    }());
    struct Case {
        VLDiffChunkCommandKind kind;
        VLDiffMode mode;
        bool ignoresWhitespace;
        std::optional<unsigned> options;
    };
    // Ignoring whitespace adds 16 to the options of each kind: 1 becomes 17, 5 becomes 21 and 4
    // becomes 20. The last three cases pair a kind with a mode that doesn't offer it and expect no
    // command at all.
    const Case cases[] = {
        {VLDiffChunkCommandKind::Stage, VLDiffMode::WorkingTreeToIndex, false, 1},
        {VLDiffChunkCommandKind::Stage, VLDiffMode::WorkingTreeToIndex, true, 17},
        {VLDiffChunkCommandKind::Unstage, VLDiffMode::IndexToBase, false, 5},
        {VLDiffChunkCommandKind::Unstage, VLDiffMode::IndexToBase, true, 21},
        {VLDiffChunkCommandKind::Discard, VLDiffMode::WorkingTreeToIndex, false, 4},
        {VLDiffChunkCommandKind::Discard, VLDiffMode::WorkingTreeToIndex, true, 20},
        {VLDiffChunkCommandKind::Stage, VLDiffMode::IndexToBase, false, std::nullopt},
        {VLDiffChunkCommandKind::Discard, VLDiffMode::IndexToBase, false, std::nullopt},
        {VLDiffChunkCommandKind::Unstage, VLDiffMode::WorkingTreeToIndex, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto command =
            VLDiffChunkCommand::commandWithKind(c.kind, c.mode, diff, 0, {}, c.ignoresWhitespace);
        // Both sides are optionals, so a missing command compares equal to nullopt and is never
        // dereferenced.
        EXPECT_EQ(command ? std::optional(command->applyOptions) : std::nullopt, c.options);
    }
    // The lines of a stage take the index patch, of an unstage or discard the other one.
    EXPECT_EQ(VLDiffChunkCommand::commandWithKind(VLDiffChunkCommandKind::Stage,
                                                  VLDiffMode::WorkingTreeToIndex, diff, 0, {1}, false)
                  ->patch,
              diff.indexPatchForChunkAtIndex(0, {1}));
    EXPECT_EQ(VLDiffChunkCommand::commandWithKind(VLDiffChunkCommandKind::Discard,
                                                  VLDiffMode::WorkingTreeToIndex, diff, 0, {1}, false)
                  ->patch,
              diff.worktreePatchForChunkAtIndex(0, {1}));
    // The diff has only chunk 0. An index past the end gives no command instead of a patch for
    // something else.
    EXPECT_FALSE(VLDiffChunkCommand::commandWithKind(VLDiffChunkCommandKind::Stage,
                                                     VLDiffMode::WorkingTreeToIndex, diff, 3, {}, false));
}

TEST(VLDiffChunkContentRowHeightCache, keepsOneHeightPerChunkTextAndWidthUntilCleared)
{
    // Returns a new chunk on each call, so a cache hit below can come only from equal content, not
    // from the same object.
    auto chunk = [] {
        return ZODivDiffChunk("@@ -1 +1 @@\n-a\n+b\n", {{1, 1}, {1, 1}},
                              {ZODivDiffChunkLine(ZODivDiffChunkLineType::Deleted, "a", {1, 0}),
                               ZODivDiffChunkLine(ZODivDiffChunkLineType::Added, "b", {0, 1})},
                              false);
    };
    VLDiffChunkContentRowHeightCache cache;
    const qreal height = cache.rowHeightForDiffChunk(chunk(), 500);
    EXPECT_GT(height, 0);
    EXPECT_EQ(height, VLDiffChunkContentRowHeightCache::calculateRowHeightForDiffChunk(chunk(), 500));
    // Called for its side effect: one pixel more in width makes a second entry, since lines may
    // wrap differently at another width.
    cache.rowHeightForDiffChunk(chunk(), 501);
    EXPECT_EQ(cache.count(), 2);
    // Another chunk of the same text (another file) shares the height.
    EXPECT_EQ(cache.rowHeightForDiffChunk(chunk(), 500), height);
    EXPECT_EQ(cache.count(), 2);
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
}


// A theme's light text on a dark background styles the lines, not the chunk headers, which keep
// their own colours: the header's text is never the theme's light text on the header's light band.
TEST_F(VLDiffItemTableViewTest, aChunkHeaderReadsInItsOwnColoursUnderADarkTheme)
{
    VLViewStyles::setLoadHandler<VLDiffViewStyles>([](VLDiffViewStyles& styles) {
        // One light colour for every text role, the header's included, so a header label that took
        // its colour from these styles would fail the comparison at the end.
        styles.defaultTextColor = styles.contentTextColor = styles.lightContentTextColor = styles.headerTextColor =
            QColor(248, 248, 242);
        styles.backgroundColor = QColor(39, 40, 34);
    });
    // View styles are shared by the whole process. The guard puts an empty handler back and
    // reloads even when an assertion leaves the test early, so the dark colours don't reach later
    // tests.
    const auto restore = qScopeGuard([] {
        VLViewStyles::setLoadHandler<VLDiffViewStyles>([](VLDiffViewStyles&) {});
        VLViewStyles::reloadViewStyles();
    });
    VLViewStyles::reloadViewStyles();
    // The table was built in SetUp(), before the theme. The notification tells existing views that
    // the styles have changed.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLViewStylesDidChangeNotification));
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    int row = 0;
    // Stops at the first header row. If there is none, row ends at rowCount() and the assertion
    // below stops the test before the label is looked up.
    while (row < table->rowCount() && !header(row))
        ++row;
    ASSERT_TRUE(header(row));
    const QLabel* label = header(row)->findChild<QLabel*>();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->text().startsWith("@@ -2,7 +2,7 @@")) << label->text().toStdString();
    // Reads the colour through the label's own foreground role, the one it paints with. HexArgb
    // keeps alpha in the comparison, and strings make a failure readable.
    EXPECT_EQ(label->palette().color(label->foregroundRole()).name(QColor::HexArgb).toStdString(),
              VLViewStyles::repository().diff().chunkHeaderTextColor.name(QColor::HexArgb).toStdString());
}

// Where the buttons leave the header line too little room it ends in an ellipsis, and its tool tip
// holds it whole; a number cut bare read as another number.
TEST_F(VLDiffItemTableViewTest, aChunkHeaderCutByItsButtonsEndsInAnEllipsis)
{
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    ASSERT_EQ(table->rowCount(), 7);
    // The full text from the cell, taken as the reference because the label may hold a shortened
    // form.
    const QString whole = header(3)->headerText();
    ASSERT_TRUE(whole.startsWith(QLatin1String("@@ -27,7 +27,7 @@"))) << whole.toStdString();
    auto* label = header(3)->findChild<QLabel*>();
    ASSERT_TRUE(label);
    // The wide case runs first, so the narrow one also shows that a label already laid out is cut
    // again on a resize.
    for (const auto& [width, isCut] : {std::pair{700, false}, std::pair{330, true}}) {
        SCOPED_TRACE(width);
        table->resize(width, 900);
        // A resize only posts layout requests. They are delivered here for all receivers, and the
        // main queue is drained after them, so that the label's width and text belong to the new
        // size when they are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
        const QString shown = label->text();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), isCut) << shown.toStdString();
        // The last character of a cut text is the ellipsis, which isn't part of the header, so it
        // comes off before the prefix is compared.
        EXPECT_TRUE(whole.startsWith(isCut ? shown.chopped(1) : shown)) << shown.toStdString();
        EXPECT_EQ(label->toolTip(), isCut ? whole : QString());
    }
}

TEST_F(VLDiffItemTableViewTest, aRefreshBetweenShiftArrowsKeepsTheLinesBeingChosen)
{
    table->show();
    // Key events and focus need an active window; being exposed is enough only for the tests that
    // use the mouse.
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table.get()));
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    table->setFocus();
    ASSERT_TRUE(table->hasKeyboardFocus());
    // The first chunk's removed "line 5" and added "five".
    const qsizetype removed = table->currentLineIndex();
    ASSERT_EQ(table->currentChunkIndex(), 0);
    QTest::keyClick(table.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(table->selectedLinesOfCurrentChunk(), (QSet<qsizetype>{removed, removed + 1}));
    // A refresh of the same diff, as one for another file's change brings, lands between the keys.
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    // The reload must keep the current line as well as the selection, or the next arrow would
    // start from somewhere else.
    EXPECT_EQ(table->currentLineIndex(), removed + 1);
    QTest::keyClick(table.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(table->currentLineIndex(), removed);
    // Shift+Up shrinks the selection back to the line where it began. Had the refresh moved that
    // starting point to the current line, the key would have left both lines selected.
    EXPECT_EQ(table->selectedLinesOfCurrentChunk(), QSet<qsizetype>{removed});
}

// A file of 80,000 new lines is one chunk taller than a table's row, scrolled in its own cell: the
// first lines show at the top, the last ones after scrolling to the end, and a line chosen there
// stages alone.
TEST_F(VLDiffItemTableViewTest, aChunkOfEightyThousandLinesShowsItsEndsAndStagesALineNearItsEnd)
{
    constexpr int count = 80000;
    folders.writeFile("repo/big.txt", "");
    // Committing the file empty first makes every later line an addition, so the diff is one chunk
    // and the index starts with no content of its own.
    folders.commitAll("repo", "empty");
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    folders.writeFile("repo/big.txt", text);
    table->diffItemController().setWorkingTreeEntry(VLGitWorkingTreeEntry(nullptr, "big.txt"));
    table->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    reloadAndWait(VLDiffMode::WorkingTreeToIndex);
    ASSERT_EQ(table->rowCount(), 3);
    auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table->cellWidget(2, 0));
    ASSERT_TRUE(cell);
    VLDiffChunkLineNumbersView* numbers = gutter(2);
    VLDiffChunkContentView* lines = cell->chunkView()->contentView();
    // The chunk's first and last lines in sight, as the user reads them: number and text.
    const auto shownLines = [&] {
        QStringList shown;
        QWidget* viewport = table->viewport();
        // Worked out anew on each call, since scrolling moves the cell. The intersection leaves
        // just the part of the cell that the viewport shows.
        const QRect cellInSight =
            QRect(cell->mapTo(viewport, QPoint()), cell->size()).intersected(viewport->rect());
        // One pixel inside each edge, so that the point falls on a line and not on the border.
        for (const int y : {cellInSight.top() + 1, cellInSight.bottom() - 1}) {
            const QPoint inGutter =
                numbers->mapFrom(viewport, QPoint(numbers->mapTo(viewport, QPoint()).x() + 2, y));
            const qsizetype index = numbers->lineIndexAtPoint(inGutter);
            // A placeholder keeps the list at two entries, so a gap at one edge fails a comparison
            // and doesn't shift the other entry.
            if (index == VLDiffChunkLineNumbersView::notFound) {
                shown.append("none");
                continue;
            }
            const auto [start, length] = lines->characterRangeForLineAtIndex(index);
            shown.append(numbers->lineNumberLabelForLineAtIndex(index, 1) + " " +
                         lines->content().mid(start, length));
        }
        return shown;
    };
    table->scrollToTop();
    QApplication::processEvents();
    const QStringList top = shownLines();
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0], "+1 line 1");
    EXPECT_TRUE(top[1].startsWith("+")) << top[1].toStdString();

    // Two bars are involved: the table's brings the bottom of the cell into sight, then the cell's
    // own moves the chunk's lines to the last ones.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    QScrollBar* ownBar = cell->findChild<QScrollBar*>();
    ASSERT_TRUE(ownBar && ownBar->isVisible()) << "the chunk scrolls in its cell";
    ownBar->setValue(ownBar->maximum());
    QApplication::processEvents();
    const QStringList end = shownLines();
    EXPECT_EQ(end[1], QStringLiteral("+%1 line %1").arg(count));

    const qsizetype chosen = count - 10;
    const QRect rect = numbers->drawingRectForLineAtIndex(chosen).toAlignedRect();
    // A click is sent to the widget's coordinates whether or not they show, so this makes sure the
    // user could have hit that line.
    ASSERT_TRUE(table->viewport()->rect().contains(
        QRect(numbers->mapTo(table->viewport(), rect.topLeft()), rect.size())));
    QTest::mouseClick(numbers, Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(lines->selectedLines(), QSet<qsizetype>{chosen});
    ASSERT_EQ(buttonTitles(1), (QStringList{"Discard Lines", "Stage Lines"}));
    QTest::mouseClick(header(1)->visibleButtons().at(1), Qt::LeftButton);
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(folders.git({"show", ":big.txt"}, "repo"),
              QStringLiteral("line %1\n").arg(chosen + 1).toUtf8());
}
