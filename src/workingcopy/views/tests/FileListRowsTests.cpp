/*
 * Drives the working copy's file list with simulated clicks and keys over real git repositories
 * and checks what its rows read, which of them change and what git's index then holds. A test
 * builds its repository first, then calls show(), which sets the view mode, loads the status,
 * opens the window and starts recording the model's signals. Later changes reach the list through
 * reloadAsTheApplication() or through the list's own commands, whose results arrive over the main
 * queue and so are pumped for. The view mode, the user defaults and the hooks for opening files
 * and repositories live outside a single test's window, so they are put back when a test is done
 * with them.
 */
#include "PaintedTextRecorder.h"
#include "UserDefaults.h"
#include "VLMainWindowControllerManager.h"
#include "VLOpenFileController.h"
#include "VLSingleLineText.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyDefaults.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyPreviewPanel.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettingsController.h"
#include "WorkingCopyFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The working copy in a window over a real repository, with every change of the list's rows
// counted as the view learns of it.
class FileListRowsTest : public WorkingCopyFixture {
protected:
    // The view mode is stored outside the fixture, so a test that ended as a tree would hand that
    // mode to the next one. The working copy goes first, so its views are gone by the time the
    // mode is written, and the base class cleans up last.
    void TearDown() override
    {
        workingCopy.reset();
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::List);
        WorkingCopyFixture::TearDown();
    }

    // The order matters: the mode is set before the reload because the status options are derived
    // from the current settings, and the recorders are attached after the window is up so that the
    // first filling of the list isn't counted. Tests that switch modes later set the mode and
    // reload instead of calling this again.
    void show(VLWorkingTreeViewMode viewMode)
    {
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(viewMode);
        reloadAsTheApplication();
        showWorkingCopyInWindow();
        VLWorkingCopyFileListModel* model = fileList()->model();
        changedRows.clear();
        // The signal reports a range, which is unrolled to one identifier per row: a change of
        // rows 1 to 3 appends three entries. siblingAtRow() stays under the same parent, so this
        // works for the children of a folder too. A row reported twice is listed twice.
        QObject::connect(
            model, &QAbstractItemModel::dataChanged, model,
            [this](const QModelIndex& first, const QModelIndex& last) {
                for (int row = first.row(); row <= last.row(); ++row)
                    changedRows.append(
                        first.siblingAtRow(row).data(VLWorkingCopyFileListModel::IdentifierRole).toString());
            });
        // A spy is bound to its model when it is constructed, so the three are created here, where
        // the model is known, and replace those of an earlier call.
        resets = std::make_unique<QSignalSpy>(model, &QAbstractItemModel::modelReset);
        insertions = std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsInserted);
        removals = std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsRemoved);
    }

    // With the status options the view settings ask for, as after every command.
    void reloadAsTheApplication()
    {
        // The options follow the settings at the time of the call, so a test that changes the view
        // mode has to set it before it reloads.
        reload(VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
            VLWorkingTreeViewSettings::currentViewSettings()));
    }

    VLWorkingCopyFileListViewController* fileList() const
    {
        return workingCopy->workingCopyContainerViewController()
            ->statusViewController()
            ->fileListViewController();
    }
    VLWorkingCopyOutlineView* outline() const { return fileList()->outlineView(); }
    // Gives the Status column's index, the one that carries the check state; callers step to
    // column 1 for the name. The index is invalid when the model holds no such row, which includes
    // the files of a closed folder. A plain index shouldn't be kept across a reload: ask again, or
    // hold a QPersistentModelIndex to follow the row.
    QModelIndex row(const QString& identifier) const
    {
        return fileList()->model()->indexForIdentifier(identifier);
    }
    // Aims at the middle of the File column, away from the box in column 0, so the click selects
    // without staging. With no modifier held it replaces the selection.
    void clickRow(const QString& identifier)
    {
        const QRect rect = outline()->visualRect(row(identifier).siblingAtColumn(1));
        QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // What the rows read, top to bottom, below the folder row (or at the top level).
    QStringList rowTitles(const QModelIndex& parent = {}) const
    {
        QStringList titles;
        // Reads one level and doesn't descend: in a tree the default parent yields the top
        // folders, and a folder's index yields its direct children.
        for (int row = 0; row < fileList()->model()->rowCount(parent); ++row)
            titles.append(fileList()->model()->index(row, 1, parent).data().toString());
        return titles;
    }
    // The box sits at the left of column 0, so the click lands 10 pixels in from that cell's left
    // edge, at half its height. The centre of the cell, as clickRow() uses for the name, would not
    // do here.
    void clickBox(const QString& identifier)
    {
        const QRect rect = outline()->visualRect(row(identifier));
        QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 10, rect.center().y()));
    }
    // The paths come in the order selectedObjects() hands them out, so a test that compares
    // several of them sorts them first.
    QStringList selectedPaths() const
    {
        QStringList paths;
        for (const VLGitWorkingTreeEntry& entry : fileList()->selectedObjects())
            paths.append(entry.path());
        return paths;
    }
    // Counts run from show() or from the last clear() of the spies. A reorder announced by
    // layoutChanged passes this check, which is what lets tests tell rows that change places from
    // rows that are removed and inserted again.
    void expectNoStructuralChange() const
    {
        EXPECT_EQ(resets->count(), 0);
        EXPECT_EQ(insertions->count(), 0);
        EXPECT_EQ(removals->count(), 0);
    }

    // Identifiers of the rows reported as changed, in the order of the signals and with repeats.
    // Tests clear it before the step they want to look at.
    QStringList changedRows;
    // Null until show() has run, so expectNoStructuralChange() must not be called before it.
    std::unique_ptr<QSignalSpy> resets, insertions, removals;
};

} // namespace

// Follows three files through a staging from outside, a staging from the list, a new file and a
// commit, checking at each step that the model reports the smallest change that fits. The signal
// counts add up over the test except where they are cleared.
TEST_F(FileListRowsTest, inTheListAChangeToOneFileUpdatesOnlyItsRowAndKeepsTheSelection)
{
    makeRepository();
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write(QString::fromLatin1(name), "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("files")});
    // Written again after the commit, so all three are modified and unstaged, and the list starts
    // out sorted by name.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write(QString::fromLatin1(name), "2\n");
    show(VLWorkingTreeViewMode::List);
    ASSERT_EQ(fileList()->model()->rowCount(), 3);
    clickRow(QStringLiteral("file:b.txt"));
    ASSERT_EQ(selectedPaths(), QStringList{"b.txt"});
    // Survives a reload only if the model keeps the row; a removal and a new insertion would leave
    // it invalid even though the list read the same afterwards.
    const QPersistentModelIndex b(row(QStringLiteral("file:b.txt")));

    // a.txt already stands first, so staging it changes its box but not its place. That keeps this
    // step down to a single changed row.
    write(QStringLiteral("a.txt"), "3\n");
    git({QStringLiteral("add"), QStringLiteral("a.txt")});
    reloadAsTheApplication();
    EXPECT_EQ(row(QStringLiteral("file:a.txt")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(changedRows, QStringList{"file:a.txt"}) << "one row told, the others untouched";
    expectNoStructuralChange();
    EXPECT_EQ(selectedPaths(), QStringList{"b.txt"});
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(QModelIndex(b), row(QStringLiteral("file:b.txt"))) << "the same row, not a new one";

    // Staging moves a row up to the staged ones: it moves, and the selection stays on it.
    changedRows.clear();
    clickRow(QStringLiteral("file:c.txt"));
    QTest::keyClick(outline(), Qt::Key_Space);
    // The key press only starts the staging. The entry turns unstageable once the new status has
    // arrived, and draining then lets the list catch up before the counts are read.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("c.txt").canBeUnstaged(); }));
    drainMainQueue();
    expectNoStructuralChange();
    // Compares the count for c.txt with the total, so c.txt may be told more than once, but no
    // other row may be.
    EXPECT_EQ(changedRows.count(QStringLiteral("file:c.txt")), changedRows.size());
    // With a.txt and c.txt staged and b.txt not, the order is a, c, b, which puts c.txt at row 1.
    EXPECT_EQ(row(QStringLiteral("file:c.txt")).row(), 1) << "staged rows come first";
    EXPECT_EQ(selectedPaths(), QStringList{"c.txt"});

    // A new file is one inserted row; a committed one leaves.
    write(QStringLiteral("d.txt"), "new\n");
    reloadAsTheApplication();
    EXPECT_EQ(insertions->count(), 1);
    EXPECT_EQ(removals->count(), 0);
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("a and c")});
    reloadAsTheApplication();
    // Both a.txt and c.txt leave with the commit. Their rows are neighbours, so the model may
    // report one range or two single rows, and either is accepted. What remains is the modified
    // b.txt and the untracked d.txt.
    EXPECT_GE(removals->count(), 1);
    EXPECT_EQ(resets->count(), 0);
    EXPECT_EQ(fileList()->model()->rowCount(), 2);
    // The selected file, c.txt, was one of those committed. The selection goes with its row and
    // doesn't pass to a neighbour.
    EXPECT_TRUE(selectedPaths().isEmpty());
}

// Checks that closing a folder takes its files out of the model, that reloads respect this, and
// that opening it again shows the current files, including one created while it was closed.
TEST_F(FileListRowsTest, inTheTreeAChangeUpdatesOneRowAndAClosedFolderStaysClosedUntilOpened)
{
    makeRepository();
    write(QStringLiteral("src/a.c"), "1\n");
    write(QStringLiteral("src/b.c"), "1\n");
    write(QStringLiteral("docs/x.md"), "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("tree")});
    write(QStringLiteral("src/a.c"), "2\n");
    write(QStringLiteral("src/b.c"), "2\n");
    write(QStringLiteral("docs/x.md"), "2\n");
    show(VLWorkingTreeViewMode::Tree);
    ASSERT_TRUE(fileList()->model()->isTree());
    ASSERT_TRUE(outline()->isExpanded(row(QStringLiteral("dir:src")))) << "folders with changes open";
    ASSERT_TRUE(outline()->isExpanded(row(QStringLiteral("dir:docs"))));
    clickRow(QStringLiteral("file:src/b.c"));

    // Closed with the keyboard: its rows go, and no reload brings them back.
    clickRow(QStringLiteral("dir:docs"));
    QTest::keyClick(outline(), Qt::Key_Left);
    ASSERT_FALSE(outline()->isExpanded(row(QStringLiteral("dir:docs"))));
    // Lookup by identifier fails for a closed folder's files because the model holds no rows for
    // them, not merely because the view hides them.
    EXPECT_FALSE(row(QStringLiteral("file:docs/x.md")).isValid());
    clickRow(QStringLiteral("file:src/b.c"));
    // Closing the folder has itself changed the rows, so the recorders start from zero before the
    // reload under test.
    resets->clear();
    insertions->clear();
    removals->clear();
    changedRows.clear();

    write(QStringLiteral("docs/y.md"), "new\n");
    git({QStringLiteral("add"), QStringLiteral("src/a.c")});
    reloadAsTheApplication();
    EXPECT_FALSE(outline()->isExpanded(row(QStringLiteral("dir:docs"))));
    EXPECT_FALSE(row(QStringLiteral("file:docs/y.md")).isValid());
    // Looked up one by one instead of comparing the whole list, since the folder rows may be told
    // as well when something below them changes.
    EXPECT_TRUE(changedRows.contains(QStringLiteral("file:src/a.c")));
    EXPECT_FALSE(changedRows.contains(QStringLiteral("file:src/b.c")));
    // The new docs/y.md adds no row while its folder is closed, and src/a.c already stands before
    // src/b.c, so staging it moves nothing.
    expectNoStructuralChange();
    EXPECT_EQ(selectedPaths(), QStringList{"src/b.c"});
    EXPECT_TRUE(outline()->isExpanded(row(QStringLiteral("dir:src"))));

    // Opened again, it loads its rows as they are now.
    clickRow(QStringLiteral("dir:docs"));
    QTest::keyClick(outline(), Qt::Key_Right);
    ASSERT_TRUE(outline()->isExpanded(row(QStringLiteral("dir:docs"))));
    // The two are x.md, which was there before the folder was closed, and y.md, written while it
    // was closed.
    EXPECT_EQ(fileList()->model()->rowCount(row(QStringLiteral("dir:docs"))), 2);
    EXPECT_TRUE(row(QStringLiteral("file:docs/y.md")).isValid());
}

// A folder's badge reads what changed below it: a folder of staged new files reads "A", not "M";
// mixed with any other change it reads "M".
TEST_F(FileListRowsTest, aFoldersBadgeReadsAddedWhenItsOnlyChangesAreNewFiles)
{
    makeRepository();
    write(QStringLiteral("mixed/old.c"), "1\n");
    write(QStringLiteral("edited/old.c"), "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("tree")});
    write(QStringLiteral("added/a.c"), "new\n");
    write(QStringLiteral("added/deeper/b.c"), "new\n");
    write(QStringLiteral("mixed/new.c"), "new\n");
    write(QStringLiteral("mixed/old.c"), "2\n");
    git({QStringLiteral("add"), QStringLiteral("added"), QStringLiteral("mixed")});
    // Written after the add, so it stays untracked beside the staged files of the same folder.
    // edited/old.c is likewise left unstaged, in contrast to mixed/old.c.
    write(QStringLiteral("added/untracked.c"), "new\n");
    write(QStringLiteral("edited/old.c"), "2\n");
    show(VLWorkingTreeViewMode::Tree);
    ASSERT_TRUE(fileList()->model()->isTree());
    // Paints just the Status cell onto a device that records the text drawn, because the letters
    // are what the view draws and not only what the model answers. Several badges in one cell are
    // joined with a bar.
    const auto badge = [&](const QString& identifier) {
        const QRect rect = outline()->visualRect(row(identifier).siblingAtColumn(0));
        PaintedTextRecorder recorder(rect.size());
        outline()->viewport()->render(&recorder, {}, QRegion(rect));
        return recorder.texts().join(QLatin1Char('|'));
    };
    // The staged a.c and deeper/b.c give "A", the untracked file gives "?". The subfolder has no
    // untracked file below it and so shows "A" alone.
    EXPECT_EQ(badge(QStringLiteral("dir:added")), "A|?");
    EXPECT_EQ(badge(QStringLiteral("dir:added/deeper")), "A");
    // Holds one staged new file and one staged edit, so the kinds differ and the folder falls back
    // to "M". The edited folder reads the same with a single unstaged edit.
    EXPECT_EQ(badge(QStringLiteral("dir:mixed")), "M");
    EXPECT_EQ(badge(QStringLiteral("dir:edited")), "M");
    EXPECT_EQ(badge(QStringLiteral("file:added/a.c")), "A");
    EXPECT_EQ(
        row(QStringLiteral("dir:added")).siblingAtColumn(0).data(Qt::ToolTipRole).toString().toStdString(),
        "Staged changes to be committed: added\nChanged but unstaged: untracked")
        << "the new files staged, an untracked one beside them";
}

// A folder's detail says what is below it and shows no diff: no Staged/Unstaged switch stands over
// the empty pane; a file's detail has it again.
TEST_F(FileListRowsTest, aFoldersDetailOffersNoSwitchBetweenDiffs)
{
    makeRepository();
    write(QStringLiteral("src/a.c"), "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("tree")});
    write(QStringLiteral("src/a.c"), "2\n");
    show(VLWorkingTreeViewMode::Tree);
    VLWorkingCopyContainerViewController* container = workingCopy->workingCopyContainerViewController();
    VLWorkingCopyFileDetailViewController* detail = container->fileDetailViewController();
    // Either button counts as the switch, so a false result means that both are hidden.
    const auto switchShown = [&] {
        return detail->stagedButton()->isVisible() || detail->unstagedButton()->isVisible();
    };

    clickRow(QStringLiteral("dir:src"));
    // Makes sure the detail pane examined below is the one on display; otherwise its hidden
    // buttons would prove nothing.
    ASSERT_EQ(container->detailViewController(), static_cast<KDViewController*>(detail));
    QStringList shownTexts;
    // Labels that are hidden or empty are skipped, so the message has to be one that the user can
    // see.
    for (const QLabel* label : detail->view()->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            shownTexts.append(label->text());
    EXPECT_TRUE(shownTexts.contains("Contained files have local modifications"))
        << shownTexts.join('|').toStdString();
    EXPECT_FALSE(switchShown());

    // The same pane is used again for a file, which shows that the folder's state doesn't stick to
    // it.
    clickRow(QStringLiteral("file:src/a.c"));
    EXPECT_EQ(detail->currentFileContentType(),
              VLWorkingCopyFileDetailViewController::ContentType::UnstagedDiff);
    EXPECT_TRUE(switchShown());
}

// The rows of the list and of the tree are other rows: the files chosen in one stay chosen in the other.
TEST_F(FileListRowsTest, theChosenFilesStayChosenWhenTheListTurnsIntoATreeAndBack)
{
    makeRepository();
    for (const QString& path :
         {QStringLiteral("src/a.c"), QStringLiteral("src/b.c"), QStringLiteral("docs/x.md")})
        write(path, "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("tree")});
    for (const QString& path :
         {QStringLiteral("src/a.c"), QStringLiteral("src/b.c"), QStringLiteral("docs/x.md")})
        write(path, "2\n");
    show(VLWorkingTreeViewMode::List);
    clickRow(QStringLiteral("file:src/b.c"));
    // Ctrl adds the second file to the selection, so two files from different folders have to
    // survive the switch.
    QTest::mouseClick(
        outline()->viewport(), Qt::LeftButton, Qt::ControlModifier,
        outline()->visualRect(row(QStringLiteral("file:docs/x.md")).siblingAtColumn(1)).center());
    // Sorted because the selection's order may follow the rows, and the list and the tree arrange
    // them differently.
    const auto chosen = [this] {
        QStringList paths = selectedPaths();
        paths.sort();
        return paths;
    };
    ASSERT_EQ(chosen(), (QStringList{"docs/x.md", "src/b.c"}));
    // Starting from a list, this goes to the tree and back, so both directions of the switch are
    // covered.
    for (const VLWorkingTreeViewMode mode : {VLWorkingTreeViewMode::Tree, VLWorkingTreeViewMode::List}) {
        SCOPED_TRACE(mode == VLWorkingTreeViewMode::Tree ? "as a tree" : "as a list");
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(mode);
        // The status read again with the mode's options, as the window's frame has it.
        reloadAsTheApplication();
        // Waits for the model to change its shape and for a file inside a folder to be there
        // again. The mode alone could flip before the rows are loaded.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return fileList()->model()->isTree() == (mode == VLWorkingTreeViewMode::Tree) &&
                   row(QStringLiteral("file:src/b.c")).isValid();
        }));
        drainMainQueue();
        EXPECT_EQ(chosen(), (QStringList{"docs/x.md", "src/b.c"}));
    }
}

// Staging every other of 40 files moves 20 rows to the staged ones at once: the rows change places in
// one step and the selected and current row stay on their files.
TEST_F(FileListRowsTest, manyRowsMovingAtOnceKeepTheirOrderTheSelectionAndTheCurrentRow)
{
    makeRepository();
    QStringList names;
    // The number is padded to two digits, f00 to f39, so sorting by name agrees with counting.
    // Without the padding f10 would come before f2.
    for (int i = 0; i < 40; ++i)
        names.append(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    for (const QString& name : names)
        write(name, "1\n");
    show(VLWorkingTreeViewMode::List);
    ASSERT_EQ(fileList()->model()->rowCount(), 40);
    clickRow(QStringLiteral("file:f03.txt"));
    ASSERT_EQ(selectedPaths(), QStringList{"f03.txt"});
    const QPersistentModelIndex selected(row(QStringLiteral("file:f03.txt")));
    // Created after the list is filled, so it counts the reorder caused by the staging below.
    QSignalSpy layouts(fileList()->model(), &QAbstractItemModel::layoutChanged);

    QStringList staged, unstaged;
    // Odd numbers are staged: f01, f03 and so on to f39, 20 names. Both lists keep ascending
    // order, which makes staged + unstaged the expected order of the rows.
    for (int i = 0; i < names.size(); ++i)
        (i % 2 == 1 ? staged : unstaged).append(names[i]);
    git(QStringList{QStringLiteral("add"), QStringLiteral("--")} + staged);
    reloadAsTheApplication();
    drainMainQueue();

    QStringList titles;
    for (int i = 0; i < fileList()->model()->rowCount(); ++i)
        titles.append(fileList()->model()->index(i, 1).data().toString());
    EXPECT_EQ(titles, staged + unstaged) << "the staged ones first, each part by name";
    // Together with the single layoutChanged below, this shows that the 20 rows changed places
    // without being taken out and put back.
    expectNoStructuralChange();
    EXPECT_EQ(layouts.count(), 1) << "one reorder of the level";
    EXPECT_EQ(selectedPaths(), QStringList{"f03.txt"});
    EXPECT_EQ(QModelIndex(selected), row(QStringLiteral("file:f03.txt")));
    // f03.txt was at row 3 and is the second staged name after f01.txt, so it ends at row 1.
    EXPECT_EQ(row(QStringLiteral("file:f03.txt")).row(), 1);
    // The current row is kept apart from the selection by the view and steers the keyboard, so it
    // is checked on its own.
    EXPECT_EQ(outline()->currentIndex().siblingAtColumn(1).data().toString(), "f03.txt");
    // Compares the position found through the file with the position of row 1, so a view that
    // still used its old layout would differ from the model here.
    EXPECT_EQ(outline()->visualRect(row(QStringLiteral("file:f03.txt")).siblingAtColumn(1)).top(),
              outline()->visualRect(fileList()->model()->index(1, 1)).top())
        << "drawn at its new row";
}

// A tab or a line break in a name would draw as a gap or cut the row: it reads as its picture where
// the font has one, else as git quotes the path, and never like a name holding a backslash.
TEST_F(FileListRowsTest, aControlCharacterInAFileNameReadsAsGitQuotesIt)
{
    makeRepository();
    // The titles expected when the font has no pictures. The first two names are the pair to
    // watch: one holds a real tab and is quoted, the other a backslash and a "t" and stays
    // unquoted, so they can't be mistaken for each other. The last shows that accents and a plain
    // backslash cause no quoting.
    const struct {
        QString name;
        const char* quotedTitle;
    } cases[] = {
        {QStringLiteral("a\tb.txt"), "\"a\\tb.txt\""},
        {QStringLiteral("a\\tb.txt"), "a\\tb.txt"},
        {QStringLiteral("line\nbreak.txt"), "\"line\\nbreak.txt\""},
        {QStringLiteral("escape\x1b.txt"), "\"escape\\033.txt\""},
        {QStringLiteral("ünïcødé back\\slash.txt"), "ünïcødé back\\slash.txt"},
    };
    for (const auto& c : cases)
        write(c.name, "new\n");
    show(VLWorkingTreeViewMode::List);
    const QFontMetrics metrics(QGuiApplication::font());
    // The exact text depends on the fonts of the machine. If either the tab's or the line feed's
    // picture is available, the literal titles are not compared, and the comparison with
    // VLSingleLineText and the uniqueness check carry the test.
    const bool fontHasPictures = metrics.inFont(QChar(0x2409)) || metrics.inFont(QChar(0x240A));
    QSet<QString> titles;
    for (const auto& c : cases) {
        // The identifier holds one character per UTF-8 byte of the path, hence the detour through
        // fromLatin1(): "ü" becomes two characters. An identifier made straight from the name
        // would miss the row with accents.
        const QModelIndex file = row(QStringLiteral("file:") + QString::fromLatin1(c.name.toUtf8()));
        ASSERT_TRUE(file.isValid()) << c.quotedTitle;
        const QString title = file.siblingAtColumn(1).data().toString();
        EXPECT_EQ(title, VLSingleLineText::fromPath(c.name)) << "as every other list shows the path";
        if (!fontHasPictures) {
            EXPECT_EQ(title, QString::fromUtf8(c.quotedTitle));
        }
        EXPECT_EQ(file.siblingAtColumn(1).data(Qt::ToolTipRole).toString(), c.name) << "the path as it is";
        titles.insert(title);
    }
    // A set drops duplicates, so five names must leave five titles.
    EXPECT_EQ(titles.size(), std::size(cases)) << "no two rows read alike";
}

// Clicks the headers as a user would and follows the order of two untracked files, one of them
// staged. The selected file stays selected through each new order.
TEST_F(FileListRowsTest, theColumnHeadersSortByStatusOrByFileAndKeepTheSelection)
{
    makeRepository();
    write(QStringLiteral("a.txt"), "1\n");
    write(QStringLiteral("b.txt"), "1\n");
    git({QStringLiteral("add"), QStringLiteral("b.txt")});
    show(VLWorkingTreeViewMode::List);
    QHeaderView* header = outline()->header();
    ASSERT_FALSE(outline()->isHeaderHidden());
    EXPECT_EQ(fileList()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Status");
    EXPECT_EQ(fileList()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "File");
    EXPECT_EQ(rowTitles(), (QStringList{"b.txt", "a.txt"})) << "staged first";
    clickRow(QStringLiteral("file:b.txt"));

    // Aims at the middle of the section, well away from its edges, where a press would start
    // resizing the column.
    const auto clickHeader = [&](int section) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
        drainMainQueue();
    };
    clickHeader(1);
    EXPECT_EQ(rowTitles(), (QStringList{"a.txt", "b.txt"})) << "by file name";
    EXPECT_EQ(selectedPaths(), QStringList{"b.txt"});
    clickHeader(1);
    EXPECT_EQ(rowTitles(), (QStringList{"b.txt", "a.txt"})) << "by file name, descending";
    // The first click goes back to sorting by status, the second reverses it. With b.txt staged
    // and a.txt not, the reversed order puts a.txt first.
    clickHeader(0);
    clickHeader(0);
    EXPECT_EQ(rowTitles(), (QStringList{"a.txt", "b.txt"})) << "by status, reversed: unstaged first";
    EXPECT_EQ(selectedPaths(), QStringList{"b.txt"});
}

// Sorted by status, a staged row would move up under the pointer: rows whose boxes were clicked
// stay where they stand, with their folders, until the pointer leaves the list.
TEST_F(FileListRowsTest, clickedBoxesLeaveTheirRowsInPlaceUntilThePointerLeavesTheList)
{
    makeRepository();
    const QStringList paths{"docs/x.md", "src/a.c", "src/b.c", "src/c.c"};
    for (const QString& path : paths)
        write(path, "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("tree")});
    for (const QString& path : paths)
        write(path, "2\n");
    show(VLWorkingTreeViewMode::List);
    // before and after are the rows of the given folder, or the top level for the list;
    // topLevelAfter is the top level once the pointer has left.
    struct Case {
        VLWorkingTreeViewMode mode;
        QString folder;
        QStringList before, after, topLevelAfter;
    };
    // Staging src/b.c and src/c.c puts them ahead of the unstaged rows. In the tree this happens
    // twice: b.c and c.c move before a.c inside src, and src itself moves before docs because it
    // now holds staged files.
    const QList<Case> cases{
        {VLWorkingTreeViewMode::List,
         {},
         paths,
         {"src/b.c", "src/c.c", "docs/x.md", "src/a.c"},
         {"src/b.c", "src/c.c", "docs/x.md", "src/a.c"}},
        {VLWorkingTreeViewMode::Tree,
         QStringLiteral("dir:src"),
         {"a.c", "b.c", "c.c"},
         {"b.c", "c.c", "a.c"},
         {"src", "docs"}},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.folder.isEmpty() ? "as a list" : "as a tree");
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(shown.mode);
        reloadAsTheApplication();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return rowTitles(row(shown.folder)) == shown.before; }));
        // Taken before the first click, as the folder rows have to hold still along with the files
        // inside them.
        const QStringList topLevel = rowTitles();

        for (const QString& file : {QStringLiteral("src/b.c"), QStringLiteral("src/c.c")}) {
            clickBox(QStringLiteral("file:") + file);
            // Waiting for the new status matters here: rows that stay in place prove something
            // only after the list has learned that the file is staged.
            ASSERT_TRUE(pumpMainQueueUntil([&] { return entry(file.toUtf8()).canBeUnstaged(); }));
            drainMainQueue();
            EXPECT_EQ(rowTitles(row(shown.folder)), shown.before);
            EXPECT_EQ(rowTitles(), topLevel);
            // The box shows the new state at once even though the row doesn't move.
            EXPECT_EQ(row(QStringLiteral("file:") + file).data(Qt::CheckStateRole).toInt(), Qt::Checked);
        }
        // Git itself confirms that exactly these two files were staged, so the unmoved rows aren't
        // due to a click that did nothing.
        EXPECT_EQ(git({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")}),
                  "src/b.c\nsrc/c.c\n");

        // Sent straight to the view, so no real pointer is needed. sendEvent() returns after the
        // event is handled, which is why the new order is checked without pumping.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(outline(), &leave);
        EXPECT_EQ(rowTitles(row(shown.folder)), shown.after);
        EXPECT_EQ(rowTitles(), shown.topLevelAfter);
        // Empties the index of the two changes, so the tree round starts with the same unstaged
        // files as the list round.
        git({QStringLiteral("reset"), QStringLiteral("-q")});
    }
}

// A folder that `git mv` made holds the renames: its box takes both names of each out of the index,
// as a rename's own row does, not the new ones alone beside the old ones' staged deletions.
TEST_F(FileListRowsTest, aMovedFoldersBoxUnstagesTheOldNamesWithTheNewOnesAndUndoStagesTheMove)
{
    makeRepositoryWithAMovedFolder();
    // The index with the renames staged, kept to tell when it has changed and to compare with
    // after the undo.
    const QByteArray moved = index();
    show(VLWorkingTreeViewMode::Tree);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return row(QStringLiteral("dir:widgets")).isValid(); }));

    clickBox(QStringLiteral("dir:widgets"));
    const auto status = [&] {
        return git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("-uall")});
    };
    // Both conditions are needed: the index may differ while the operation still holds the lock,
    // and the undo below should start after the operation has ended.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked() && index() != moved; }));
    EXPECT_EQ(status(), " D ui/a.c\n D ui/b.c\n?? widgets/a.c\n?? widgets/b.c\n");
    undoController().undo();
    EXPECT_TRUE(indexBecomes(moved));
}

// Preferences ▸ General's choices for the file list take effect on the rows already shown.
TEST_F(FileListRowsTest, thePathsFontAndTruncationAndWhatSpaceDoesFollowThePreferences)
{
    makeRepository();
    write(QStringLiteral("deep/folder/names/that/go/on/notes.txt"), "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("notes")});
    write(QStringLiteral("deep/folder/names/that/go/on/notes.txt"), "2\n");
    show(VLWorkingTreeViewMode::List);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    EXPECT_EQ(outline()->textElideMode(), Qt::ElideLeft) << "a long path keeps its end";
    EXPECT_EQ(outline()->font().pointSizeF(), QApplication::font().pointSizeF());

    defaults.setValue(QString::fromLatin1(VLUserDefaultsWorkingCopyLineBreakMode), 5);
    defaults.setValue(QString::fromLatin1(VLUserDefaultsWorkingCopyFilePathFontSize), 12.0);
    // The size is set last and is what the wait looks for; the elide mode, set just before it, is
    // then checked directly.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline()->font().pointSizeF() == 12.0; }));
    EXPECT_EQ(outline()->textElideMode(), Qt::ElideMiddle);
    // The size applies to the rows alone: the header keeps the application's font.
    EXPECT_EQ(outline()->header()->font().pointSizeF(), QApplication::font().pointSizeF());

    // Space previews instead of staging when asked to.
    defaults.setValue(QString::fromLatin1(VLUserDefaultsWorkingCopySpacebarAction), 0);
    clickRow(QStringLiteral("file:deep/folder/names/that/go/on/notes.txt"));
    QTest::keyClick(outline(), Qt::Key_Space);
    VLWorkingCopyPreviewPanel* panel = VLWorkingCopyPreviewPanel::sharedPreviewPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "deep/folder/names/that/go/on/notes.txt");
    // Space works as a toggle, so the second press closes the preview that the first one opened.
    QTest::keyClick(outline(), Qt::Key_Space);
    EXPECT_FALSE(panel->isVisible());
    // The list keeps the keyboard while the preview follows its selection: Escape there closes it.
    QTest::keyClick(outline(), Qt::Key_Space);
    ASSERT_TRUE(panel->isVisible());
    QTest::keyClick(outline(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    // Gives a staging that might have been queued by the key presses time to run, so that the
    // check below can't pass merely by being early.
    drainMainQueue();
    EXPECT_FALSE(entry("deep/folder/names/that/go/on/notes.txt").canBeUnstaged()) << "nothing was staged";

    // The defaults are one shared instance, so the values changed above are written again for
    // whatever runs next.
    defaults.setValue(QString::fromLatin1(VLUserDefaultsWorkingCopySpacebarAction), 1);
    defaults.setValue(QString::fromLatin1(VLUserDefaultsWorkingCopyLineBreakMode), 3);
    defaults.setValue(QString::fromLatin1(VLUserDefaultsWorkingCopyFilePathFontSize),
                      QApplication::font().pointSizeF());
}

// Replaces the launcher with one that records the files, so no application starts. Each setting is
// tried with two files selected, which tells opening the clicked file apart from opening the
// selection.
TEST_F(FileListRowsTest, doubleClickOpensTheClickedFileAloneAsTheSettingSays)
{
    makeRepository();
    write(QStringLiteral("a.txt"), "1\n");
    write(QStringLiteral("b.txt"), "1\n");
    show(VLWorkingTreeViewMode::List);
    QList<QUrl> opened;
    // The launcher holds a reference to the local list, so it has to be taken out again before
    // this test returns. Openings of another kind than the default application are ignored.
    VLOpenFileController::sharedController().setLauncher(
        [&opened](VLOpenFileController::Opening opening, const QList<QUrl>& fileURLs, const QString&) {
            if (opening == VLOpenFileController::Opening::DefaultApplication)
                opened.append(fileURLs);
        });
    const QString key = QString::fromLatin1(VLUserDefaultsWorkingCopyFileStatusDoubleClickAction);
    // The second value is one the setting doesn't know, and it must open nothing.
    const struct {
        const char* action;
        bool opens;
    } cases[] = {{VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile, true},
                 {"something else", false}};
    for (const auto& test : cases) {
        UserDefaults::standardUserDefaults().setValue(key, QString::fromLatin1(test.action));
        opened.clear();
        clickRow(QStringLiteral("file:a.txt"));
        // Selects b.txt in addition to a.txt. The double click that follows is made without Ctrl
        // and must open b.txt alone.
        QTest::mouseClick(
            outline()->viewport(), Qt::LeftButton, Qt::ControlModifier,
            outline()->visualRect(row(QStringLiteral("file:b.txt")).siblingAtColumn(1)).center());
        ASSERT_EQ(selectedPaths().size(), 2);
        QTest::mouseDClick(
            outline()->viewport(), Qt::LeftButton, {},
            outline()->visualRect(row(QStringLiteral("file:b.txt")).siblingAtColumn(1)).center());
        EXPECT_EQ(opened, test.opens
                              ? QList<QUrl>{QUrl::fromLocalFile(folders.path(QStringLiteral("repo/b.txt")))}
                              : QList<QUrl>{})
            << test.action;
    }
    // Below the last row nothing opens.
    UserDefaults::standardUserDefaults().setValue(
        key, QString::fromLatin1(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile));
    opened.clear();
    // Two rows leave the lower part of the list empty, so a point 5 pixels above its bottom edge
    // hits no file. The setting is back to opening files, so the empty result comes from the place
    // and not from the setting.
    QTest::mouseDClick(outline()->viewport(), Qt::LeftButton, {},
                       QPoint(20, outline()->viewport()->height() - 5));
    EXPECT_TRUE(opened.isEmpty());
    // Removes the launcher that refers to the list above.
    VLOpenFileController::sharedController().setLauncher({});
}

// Tries the setting off and then on with the same double click. The repository opener is replaced
// by one that notes the path, so no second window is created.
TEST_F(FileListRowsTest, doubleClickOnAChangedSubmoduleOpensItAsARepositoryUnlessTheSettingIsOff)
{
    record = makeRepositoryRecord(RepositoryState::Submodule);
    // An untracked file inside is enough for git to report the submodule as changed, which gives
    // it a row to click.
    write(QStringLiteral("sub/untracked.txt"), "new\n");
    show(VLWorkingTreeViewMode::List);
    ASSERT_TRUE(row(QStringLiteral("file:sub")).isValid());
    QList<QString> shown;
    VLMainWindowControllerManager::setRepositoryOpener(
        [&shown](const std::shared_ptr<VLGitRepository>& repository, QWidget*) {
            shown.append(repository->fileURL().toLocalFile());
        });
    const QString key =
        QString::fromLatin1(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenSubmodules);
    // Worked out once for both double clicks, since nothing between them changes the rows.
    const QPoint subRow = outline()->visualRect(row(QStringLiteral("file:sub")).siblingAtColumn(1)).center();
    UserDefaults::standardUserDefaults().setValue(key, false);
    QTest::mouseDClick(outline()->viewport(), Qt::LeftButton, {}, subRow);
    // An opening might be queued and not immediate, so the queue is emptied before the list is
    // expected to be empty.
    drainMainQueue();
    EXPECT_TRUE(shown.isEmpty());

    UserDefaults::standardUserDefaults().setValue(key, true);
    QTest::mouseDClick(outline()->viewport(), Qt::LeftButton, {}, subRow);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !shown.isEmpty(); }));
    // The canonical path has symbolic links resolved, so the comparison holds even where the
    // temporary folder is reached through a link.
    EXPECT_EQ(shown, QList<QString>{QDir(folders.path(QStringLiteral("repo/sub"))).canonicalPath()});
    // The opener refers to the local list and must not outlive it.
    VLMainWindowControllerManager::setRepositoryOpener({});
}

// git stages a submodule's commit, never the files inside it: while only those changed, its row
// has no box to tick and says why; once its commit moved, the box stages the new commit.
TEST_F(FileListRowsTest, aSubmoduleRowHasNoBoxWhileOnlyItsFilesChangedAndStagesItsNewCommit)
{
    record = makeRepositoryRecord(RepositoryState::Submodule);
    write(QStringLiteral("sub/inside.txt"), "new\n");
    show(VLWorkingTreeViewMode::List);
    QModelIndex sub = row(QStringLiteral("file:sub"));
    ASSERT_TRUE(sub.isValid());
    // The row is checked in both ways that matter: the flag governs whether it can be ticked, the
    // missing check state whether a box appears at all.
    EXPECT_FALSE(fileList()->model()->flags(sub) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(sub.data(Qt::CheckStateRole).isValid()) << "no box is drawn";
    EXPECT_EQ(sub.data(Qt::ToolTipRole).toString(),
              "Changed inside the submodule: commit there, then stage its new commit");

    // Committing inside the submodule moves its HEAD away from the commit recorded in the outer
    // index. From then on there is something the outer repository can stage.
    folders.git({QStringLiteral("add"), QStringLiteral("inside.txt")}, QStringLiteral("repo/sub"));
    folders.git({QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("inside")},
                QStringLiteral("repo/sub"));
    reloadAsTheApplication();
    // Looked up again because an index from before the reload need not be valid after it.
    sub = row(QStringLiteral("file:sub"));
    EXPECT_TRUE(fileList()->model()->flags(sub) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(sub.data(Qt::ToolTipRole).toString(), "Changed but unstaged: modified");
    clickRow(QStringLiteral("file:sub"));
    QTest::keyClick(outline(), Qt::Key_Space);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return entry("sub").canBeUnstaged(); }));
    // ":sub" names the entry in the outer index, which for a submodule is a commit. It has to
    // equal the submodule's own HEAD.
    EXPECT_EQ(git({QStringLiteral("rev-parse"), QStringLiteral(":sub")}),
              folders.git({QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, QStringLiteral("repo/sub")))
        << "the index records the submodule's new commit";
}

// A submodule moved with `git mv` reads as any rename does, from where to where, and keeps its
// commit after the names, in the list as in the tree.
TEST_F(FileListRowsTest, aMovedSubmodulesRowNamesBothPathsAndItsCommit)
{
    record = makeRepositoryRecord(RepositoryState::Submodule);
    git({QStringLiteral("mv"), QStringLiteral("sub"), QStringLiteral("vendored")});
    // Read from the submodule at its new place and cut to seven digits, as the row shows it. Git
    // ends its output with a line break, which would spoil the comparison if it weren't trimmed.
    const QString commit = QString::fromLatin1(
        folders
            .git({QStringLiteral("rev-parse"), QStringLiteral("--short=7"), QStringLiteral("HEAD")},
                 QStringLiteral("repo/vendored"))
            .trimmed());
    show(VLWorkingTreeViewMode::List);
    // The tree would normally show just a file's last name component; a rename shows both paths
    // there too, so one expected text serves both modes.
    for (const VLWorkingTreeViewMode mode : {VLWorkingTreeViewMode::List, VLWorkingTreeViewMode::Tree}) {
        const bool isTree = mode == VLWorkingTreeViewMode::Tree;
        SCOPED_TRACE(isTree ? "as a tree" : "as a list");
        VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(mode);
        reloadAsTheApplication();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return fileList()->model()->isTree() == isTree && row(QStringLiteral("file:vendored")).isValid();
        }));
        EXPECT_EQ(row(QStringLiteral("file:vendored")).siblingAtColumn(1).data().toString().toStdString(),
                  QStringLiteral("sub \u2192 vendored (@%1)").arg(commit).toStdString());
    }
}

// Checks the shortcut first with nothing selected and then with one file, and looks at the disk,
// the trash and the index in turn. A second modified file shows that the rest is left alone.
TEST_F(FileListRowsTest, ctrlDeleteMovesTheSelectedFilesToTheTrashAndGitForgetsThem)
{
    makeRepository();
    write(QStringLiteral("tracked.txt"), "1\n");
    write(QStringLiteral("kept.txt"), "1\n");
    git({QStringLiteral("add"), QStringLiteral(".")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("files")});
    write(QStringLiteral("tracked.txt"), "2\n");
    write(QStringLiteral("kept.txt"), "2\n");
    show(VLWorkingTreeViewMode::List);
    // The key goes to the list, and no row has been clicked yet, so there is nothing for the
    // command to act on.
    outline()->setFocus();
    QTest::keyClick(outline(), Qt::Key_Delete, Qt::ControlModifier);
    drainMainQueue();
    EXPECT_TRUE(QFile::exists(folders.path(QStringLiteral("repo/tracked.txt")))) << "nothing selected";

    clickRow(QStringLiteral("file:tracked.txt"));
    QTest::keyClick(outline(), Qt::Key_Delete, Qt::ControlModifier);
    // Ends the wait as soon as either the row or the file is gone, as the two need not vanish
    // together. The checks below then ask for the file itself.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !row(QStringLiteral("file:tracked.txt")).isValid() ||
               !QFile::exists(folders.path(QStringLiteral("repo/tracked.txt")));
    }));
    EXPECT_FALSE(QFile::exists(folders.path(QStringLiteral("repo/tracked.txt"))));
    // The file is moved and not erased: it lies under its own name in the trash below the test's
    // store directory.
    EXPECT_TRUE(QFile::exists(storeDirectory() + QStringLiteral("/Trash/files/tracked.txt")));
    // ls-files lists what the index holds, so an empty answer means the path has left it. This can
    // come after the move to the trash, hence a wait of its own.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return git({QStringLiteral("ls-files"), QStringLiteral("tracked.txt")}).isEmpty();
    })) << "the deletion is staged";
    EXPECT_TRUE(QFile::exists(folders.path(QStringLiteral("repo/kept.txt"))));
}
