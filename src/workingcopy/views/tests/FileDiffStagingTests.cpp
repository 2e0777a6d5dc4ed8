#include "PaintedTextRecorder.h"
#include "TextContrast.h"
#include "UserDefaults.h"
#include "VLActionBarView.h"
#include "VLDialogueWindowController.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLDiscardDiffContentDialogueViewController.h"
#include "VLEmptyViewController.h"
#include "VLGitNotificationManager.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyDefaults.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeItem.h"
#include "WorkingCopyFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Thirty numbered lines, some replaced or followed by others.
QByteArray numbered(const QMap<int, QByteArray>& replaced = {}, const QMap<int, QByteArray>& after = {})
{
    QByteArray text;
    for (int i = 1; i <= 30; ++i)
        text += replaced.value(i, "line " + QByteArray::number(i) + '\n') + after.value(i);
    return text;
}

// The working copy in a window, driven as the user drives it: a click on the file in the list,
// clicks in the diff's gutter and on its buttons.
class FileDiffStagingTest : public WorkingCopyFixture {
protected:
    void SetUp() override
    {
        WorkingCopyFixture::SetUp();
        makeRepository();
        write(QStringLiteral("f.txt"), numbered());
        write(QStringLiteral("other.txt"), "other\n");
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("base"));
    }

    void openWorkingCopy()
    {
        reload();
        window.resize(1000, 900);
        showWorkingCopyInWindow();
    }

    VLWorkingCopyContainerViewController* container() const
    {
        return workingCopy->workingCopyContainerViewController();
    }
    VLWorkingCopyFileListViewController* fileList() const
    {
        return container()->statusViewController()->fileListViewController();
    }
    void clickFile(const QString& path)
    {
        const QModelIndex row = fileList()->model()->indexForIdentifier(
            VLWorkingTreeItem::makeFileIdentifierWithPath(path.toUtf8()));
        ASSERT_TRUE(row.isValid()) << path.toStdString();
        QTest::mouseClick(fileList()->outlineView()->viewport(), Qt::LeftButton, {},
                          fileList()->outlineView()->visualRect(row.siblingAtColumn(1)).center());
    }
    VLWorkingCopyFileDetailViewController* detail() const { return container()->fileDetailViewController(); }
    VLWorkingCopyFileDiffViewController* diff() const { return detail()->fileDiffViewController(); }
    VLDiffItemTableView* table() const { return diff()->tableView(); }

    // Until the shown diff has loaded with that many chunks.
    bool diffShowsChunks(qsizetype chunks)
    {
        const bool shown = pumpMainQueueUntil([&] {
            const VLDiffItemController* controller = diff()->diffItemController();
            return controller && !controller->isLoading() && controller->diff() &&
                   controller->diff()->totalChunks() == chunks && table()->rowCount() == 1 + 2 * chunks;
        });
        drainMainQueue();
        return shown;
    }
    VLDiffChunkHeaderCellView* chunkHeader(qsizetype chunk) const
    {
        return qobject_cast<VLDiffChunkHeaderCellView*>(table()->cellWidget(int(1 + 2 * chunk), 0));
    }
    QStringList buttonTitles(qsizetype chunk) const
    {
        QStringList titles;
        if (VLDiffChunkHeaderCellView* header = chunkHeader(chunk))
            for (const QPushButton* button : header->visibleButtons())
                titles.append(button->text());
        return titles;
    }
    QPushButton* button(qsizetype chunk, const QString& title) const
    {
        for (QPushButton* button : chunkHeader(chunk)->visibleButtons())
            if (button->text() == title)
                return button;
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
    QPushButton* modeChangeButton(const QString& title) const
    {
        for (QPushButton* button : diff()->visibleModeChangeButtons())
            if (button->text() == title)
                return button;
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
    // Clicks the gutter at the chunk line of that text, with the modifiers.
    void clickLine(qsizetype chunk, const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        const int row = int(2 + 2 * chunk);
        table()->scrollToItem(table()->item(row, 0));
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table()->cellWidget(row, 0));
        ASSERT_TRUE(cell);
        const auto& lines = diff()->diffItemController()->items()[row]->diffChunk()->lines();
        qsizetype index = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].content() == text)
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        VLDiffChunkLineNumbersView* gutter = cell->chunkView()->lineNumbersView();
        QTest::mouseClick(gutter, Qt::LeftButton, modifiers,
                          gutter->drawingRectForLineAtIndex(index).center().toPoint());
    }

    QByteArray staged(const QString& path) const { return git({QStringLiteral("show"), QStringLiteral(":") + path}); }
    QByteArray file(const QString& path) const
    {
        QFile f(folders.path(QStringLiteral("repo/") + path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray indexMode(const QString& path) const
    {
        return git({QStringLiteral("ls-files"), QStringLiteral("-s"), QStringLiteral("--"), path}).left(6);
    }
    bool becomes(const std::function<QByteArray()>& value, const QByteArray& expected)
    {
        // An undo's restore holds the undo lock past its write; the next step waits for it as a user would.
        const bool became =
            pumpMainQueueUntil([&] { return value() == expected && !undoController().isLocked(); });
        drainMainQueue();
        EXPECT_EQ(value(), expected);
        return became;
    }
    bool sheetIsShown() const
    {
        return diff()->dialogueWindowController() && diff()->dialogueWindowController()->window() &&
               diff()->dialogueWindowController()->window()->isVisible();
    }

};

} // namespace

// The folder under the file's name is secondary, yet it reads: a disabled label's grey gave 1.6 : 1.
TEST_F(FileDiffStagingTest, theFilesFolderUnderItsNameReadsAgainstTheHeader)
{
    write(QStringLiteral("docs/f.txt"), numbered());
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("docs"));
    write(QStringLiteral("docs/f.txt"), numbered({{3, "three\n"}}));
    openWorkingCopy();
    clickFile(QStringLiteral("docs/f.txt"));
    auto* path = detail()->view()->findChild<QLabel*>(QStringLiteral("filePath"));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return path && path->isVisible() && path->text().contains("docs"); }));
    EXPECT_GE(TextContrast::ofWidget(path), 3.0) << path->text().toStdString();
}

// A long name and folder are cut in their middle, so that the extension and the folder they start
// in stay in sight, and each shows whole in its tool tip; a short one is drawn whole, with none.
TEST_F(FileDiffStagingTest, aLongNameAndFolderInTheHeaderAreCutInTheirMiddleAndShownWholeInTheirToolTips)
{
    const QString deep = "reporting/quarterly/pipelines/regional/northern-and-western-offices/archive";
    const QString longName = "an-unusually-long-name-for-the-consolidated-quarterly-report-draft.txt";
    write(deep + "/" + longName, "long\n");
    write(QStringLiteral("docs/f.txt"), "short\n");
    git({QStringLiteral("add"), QStringLiteral("-A")});
    openWorkingCopy();
    const struct {
        QString file;
        bool isCut;
    } cases[] = {{deep + "/" + longName, true}, {"docs/f.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        clickFile(c.file);
        for (const auto& [objectName, whole] :
             {std::pair{"fileName", QFileInfo(c.file).fileName()}, std::pair{"filePath", c.file}}) {
            auto* label = detail()->view()->findChild<QLabel*>(QLatin1String(objectName));
            ASSERT_TRUE(pumpMainQueueUntil([&] {
                return label && label->isVisible() && label->text() == whole;
            })) << objectName
                << ": " << (label ? label->text().toStdString() : "none");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            drainMainQueue();
            ASSERT_EQ(label->width() < label->fontMetrics().horizontalAdvance(whole), c.isCut)
                << objectName << " is " << label->width() << " wide";
            PaintedTextRecorder recorder(label->size());
            label->render(&recorder);
            ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join('|').toStdString();
            const QString drawn = recorder.texts().first();
            EXPECT_EQ(drawn.contains(QChar(0x2026)), c.isCut) << objectName << ": " << drawn.toStdString();
            EXPECT_TRUE(drawn.startsWith(whole.left(5)) && drawn.endsWith(".txt"))
                << objectName << ": " << drawn.toStdString();
            // The tool tip shown now, once the last one has gone.
            QToolTip::hideText();
            ASSERT_TRUE(pumpMainQueueUntil([] { return !QToolTip::isVisible(); }));
            QHelpEvent help(QEvent::ToolTip, label->rect().center(),
                            label->mapToGlobal(label->rect().center()));
            QApplication::sendEvent(label, &help);
            EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.isCut ? whole : QString())
                << objectName;
        }
    }
}

// A name in a right-to-left script starts at the left of the header, above its folder, as a Latin
// one does; it stood at the far side of the wider folder under it.
TEST_F(FileDiffStagingTest, aRightToLeftNameInTheHeaderStartsAboveItsFolder)
{
    const QString file = QStringLiteral("عربي/ملف.txt");
    write(file, "سطر\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Arabic"));
    write(file, "سطر\nسطر\n");
    openWorkingCopy();
    clickFile(file);
    auto* name = detail()->view()->findChild<QLabel*>(QStringLiteral("fileName"));
    auto* path = detail()->view()->findChild<QLabel*>(QStringLiteral("filePath"));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return name && path && path->isVisible() && path->text() == file; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    drainMainQueue();
    const auto start = [](QLabel* label) -> qreal {
        PaintedTextRecorder recorder(label->size());
        label->render(&recorder);
        return recorder.textSpans().isEmpty()
                   ? -1
                   : label->mapTo(label->window(), QPoint(0, 0)).x() + recorder.textSpans().first().first;
    };
    ASSERT_GE(start(path), 0);
    EXPECT_NEAR(start(name), start(path), 2.0);
}

// The hidden action bar keeps no room from the name: a name that fits beside the switch is drawn
// whole, and only the bar shown under the pointer takes its room and cuts the name in its middle.
TEST_F(FileDiffStagingTest, aLongNameInTheHeaderUsesTheRoomOfTheHiddenActionBar)
{
    const QString name = "consolidated-quarterly-report-draft-of-the-northern-offices.txt";
    write(name, "draft\n");
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(name);
    auto* label = detail()->view()->findChild<QLabel*>(QStringLiteral("fileName"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return label && label->isVisible() && label->text() == name; }));
    QWidget* header = label->parentWidget();
    auto* bar = header->findChild<VLActionBarView*>(QStringLiteral("fileDetailActionBar"));
    ASSERT_TRUE(bar);
    const auto layOut = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
    };
    const auto drawn = [&] {
        layOut();
        PaintedTextRecorder recorder(label->size());
        label->render(&recorder);
        return recorder.texts().join('|');
    };

    // A header as wide as the name and the other parts need, with half the bar's width to spare.
    auto* headerLayout = header->layout();
    const QMargins margins = headerLayout->contentsMargins();
    int needed = margins.left() + margins.right() + label->fontMetrics().horizontalAdvance(name);
    for (int i = 0; i < headerLayout->count(); ++i)
        if (QWidget* part = headerLayout->itemAt(i)->widget(); part && part != bar)
            needed += part->sizeHint().width() + headerLayout->spacing();
    const int target = needed + bar->sizeHint().width() / 2;
    for (int attempt = 0; attempt < 10 && std::abs(header->width() - target) > 10; ++attempt) {
        window.resize(window.width() + target - header->width(), window.height());
        layOut();
    }
    ASSERT_LE(std::abs(header->width() - target), 10) << header->width() << " for " << target;

    ASSERT_FALSE(bar->isVisible());
    EXPECT_EQ(drawn().toStdString(), name.toStdString());
    const QPointF inside(4, 4);
    QEnterEvent enter(inside, inside, header->mapToGlobal(inside));
    QApplication::sendEvent(header, &enter);
    ASSERT_TRUE(bar->isVisible());
    const QString cut = drawn();
    EXPECT_TRUE(cut.contains(QChar(0x2026)) && cut.startsWith("consol") && cut.endsWith(".txt"))
        << cut.toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(header, &leave);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !bar->isVisible(); }));
    EXPECT_EQ(drawn().toStdString(), name.toStdString());

    // However narrow the window is made, the pane keeps room for the whole bar when it shows.
    window.resize(200, window.height());
    layOut();
    QApplication::sendEvent(header, &enter);
    layOut();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GE(bar->width(), bar->sizeHint().width());
    EXPECT_LE(bar->geometry().right(), header->contentsRect().right());
}

TEST_F(FileDiffStagingTest, twoLinesSelectedInTheGutterStageAloneAndUndoTakesThemBack)
{
    write(QStringLiteral("f.txt"), numbered({{25, "twenty-five\n"}}, {{3, "new a\nnew b\nnew c\n"}}));
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_EQ(detail()->currentFileContentType(), VLWorkingCopyFileDetailViewController::ContentType::UnstagedDiff);
    ASSERT_TRUE(diffShowsChunks(2));
    EXPECT_EQ(buttonTitles(0), (QStringList{"Discard Chunk", "Stage Chunk"}));

    clickLine(0, QStringLiteral("new a"));
    clickLine(0, QStringLiteral("new b"), Qt::ShiftModifier);
    EXPECT_EQ(buttonTitles(0), (QStringList{"Discard Lines", "Stage Lines"}));
    EXPECT_EQ(buttonTitles(1), (QStringList{"Discard Chunk", "Stage Chunk"}));
    QTest::mouseClick(button(0, QStringLiteral("Stage Lines")), Qt::LeftButton);

    const QByteArray twoLinesStaged = numbered({}, {{3, "new a\nnew b\n"}});
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, twoLinesStaged));
    EXPECT_EQ(file(QStringLiteral("f.txt")), numbered({{25, "twenty-five\n"}}, {{3, "new a\nnew b\nnew c\n"}}));
    // The diff follows: what is left of the first chunk is one line, offered as a chunk again.
    ASSERT_TRUE(diffShowsChunks(2));
    EXPECT_EQ(buttonTitles(0), (QStringList{"Discard Chunk", "Stage Chunk"}));
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Apply Patch");

    undoController().undo();
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered()));
    undoController().redo();
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, twoLinesStaged));

    // On the staged side the lines unstage, one of them alone.
    detail()->showStagedDiff();
    ASSERT_TRUE(diffShowsChunks(1));
    EXPECT_EQ(buttonTitles(0), QStringList{"Unstage Chunk"});
    clickLine(0, QStringLiteral("new b"));
    QTest::mouseClick(button(0, QStringLiteral("Unstage Lines")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered({}, {{3, "new a\n"}})));
}

// Ctrl+C copies the lines chosen in the gutter, in the file's order, whichever was chosen first.
TEST_F(FileDiffStagingTest, linesChosenInTheGutterCopyAsTheirText)
{
    write(QStringLiteral("f.txt"), numbered({{25, "twenty-five\n"}}, {{3, "new a\nnew b\nnew c\n"}}));
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));

    clickLine(0, QStringLiteral("new c"));
    clickLine(0, QStringLiteral("new a"));
    ASSERT_TRUE(table()->hasKeyboardFocus());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "new a\nnew c\n");
}

// git diffs the pointers of a file Git LFS keeps: its object's name and size change together, and a
// line of them alone staged a pointer to no object. The chunk stages whole, the one change there is.
TEST_F(FileDiffStagingTest, aFileGitLFSKeepsStagesByItsWholePointerAndNeverLineByLine)
{
    git({QStringLiteral("lfs"), QStringLiteral("install"), QStringLiteral("--local")});
    git({QStringLiteral("lfs"), QStringLiteral("track"), QStringLiteral("*.bin")});
    write(QStringLiteral("data.bin"), QByteArray(3000, '\x01'));
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("Add data.bin"));
    write(QStringLiteral("data.bin"), QByteArray(4000, '\x02'));
    openWorkingCopy();
    clickFile(QStringLiteral("data.bin"));
    ASSERT_TRUE(diffShowsChunks(1));
    const auto& lines = diff()->diffItemController()->items()[2]->diffChunk()->lines();
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& line) { return line.content() == QLatin1String("size 4000"); }));
    clickLine(0, QStringLiteral("size 4000"));
    EXPECT_EQ(buttonTitles(0), (QStringList{"Discard Chunk", "Stage Chunk"}));

    QPushButton* stage = button(0, QStringLiteral("Stage Chunk"));
    ASSERT_TRUE(stage);
    QTest::mouseClick(stage, Qt::LeftButton);
    // Staged whole, the pointer is the one git makes of the file, nothing left to stage.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({QStringLiteral("diff"), QStringLiteral("--stat")}).isEmpty(); }));
    EXPECT_TRUE(staged(QStringLiteral("data.bin")).endsWith("size 4000\n"));
    detail()->showStagedDiff();
    ASSERT_TRUE(diffShowsChunks(1));
    clickLine(0, QStringLiteral("size 4000"));
    EXPECT_EQ(buttonTitles(0), QStringList{"Unstage Chunk"});
}

// git lists such a path twice, deleted and untracked; the file on disk is what there is to stage.
TEST_F(FileDiffStagingTest, aFileTakenOutOfTheIndexButKeptOnDiskIsOneRowWhoseFileStagesAsNew)
{
    git({QStringLiteral("rm"), QStringLiteral("-q"), QStringLiteral("--cached"), QStringLiteral("other.txt")});
    write(QStringLiteral("other.txt"), "kept on disk\n");
    openWorkingCopy();
    EXPECT_EQ(fileList()->model()->rowCount(), 1);
    const QModelIndex row = fileList()->model()->indexForIdentifier(QStringLiteral("file:other.txt"));
    EXPECT_EQ(row.data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked) << "deleted, yet something to stage";

    clickFile(QStringLiteral("other.txt"));
    detail()->showUnstagedDiff();
    ASSERT_TRUE(diffShowsChunks(1));
    QTest::mouseClick(button(0, QStringLiteral("Stage Chunk")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return git({QStringLiteral("ls-files"), QStringLiteral("other.txt")}); },
                        "other.txt\n"));
    EXPECT_EQ(staged(QStringLiteral("other.txt")), "kept on disk\n");
}

TEST_F(FileDiffStagingTest, discardingAsksFirstAndIsUndoneByThePatchInReverse)
{
    const QByteArray edited = numbered({{25, "twenty-five\n"}}, {{3, "new a\n"}});
    write(QStringLiteral("f.txt"), edited);
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));

    QTest::mouseClick(button(1, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    ASSERT_TRUE(sheetIsShown());
    auto* dialogue = static_cast<VLDiscardDiffContentDialogueViewController*>(
        diff()->dialogueWindowController()->dialogueViewController());
    EXPECT_EQ(dialogue->messageTitle(), "Discard Diff Content?");
    EXPECT_EQ(dialogue->messageText(), "This will discard this chunk of \u201cf.txt\u201d.")
        << "Undo brings them back";
    dialogue->cancelButton()->click();
    drainMainQueue();
    EXPECT_FALSE(sheetIsShown());
    EXPECT_EQ(file(QStringLiteral("f.txt")), edited);
    EXPECT_FALSE(diff()->isLocked());

    // Submitted with "Do not ask again": gone, and the next discard goes without asking.
    QTest::mouseClick(button(1, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    ASSERT_TRUE(sheetIsShown());
    dialogue = static_cast<VLDiscardDiffContentDialogueViewController*>(
        diff()->dialogueWindowController()->dialogueViewController());
    dialogue->alwaysDiscardCheckBox()->setChecked(true);
    dialogue->submitButton()->click();
    const QByteArray withoutSecond = numbered({}, {{3, "new a\n"}});
    ASSERT_TRUE(becomes([&] { return file(QStringLiteral("f.txt")); }, withoutSecond));
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent)));

    ASSERT_TRUE(diffShowsChunks(1));
    QTest::mouseClick(button(0, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    EXPECT_FALSE(sheetIsShown());
    ASSERT_TRUE(becomes([&] { return file(QStringLiteral("f.txt")); }, numbered()));

    undoController().undo();
    ASSERT_TRUE(becomes([&] { return file(QStringLiteral("f.txt")); }, withoutSecond));
    undoController().undo();
    ASSERT_TRUE(becomes([&] { return file(QStringLiteral("f.txt")); }, edited));
    EXPECT_EQ(staged(QStringLiteral("f.txt")), numbered());
}

TEST_F(FileDiffStagingTest, theModeChangeIsARowOfItsOwnThatNoChunkCommandTouches)
{
    write(QStringLiteral("f.txt"), numbered({{2, "two\n"}}));
    QFile(folders.path(QStringLiteral("repo/f.txt")))
        .setPermissions(QFile::permissions(folders.path(QStringLiteral("repo/f.txt"))) | QFile::ExeOwner);
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    ASSERT_TRUE(diff()->modeChangeView()->isVisibleTo(diff()->view()));
    // Described once, by the header row; the row above it only carries the commands.
    auto* header = qobject_cast<VLDiffHeaderCellView*>(table()->cellWidget(0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->summaryText(), QStringLiteral("f.txt\nFile mode changed from 100644 (regular file) to 100755 "
                                                    "(executable file)\n1 chunk, 1 insertion, 1 deletion"));
    QStringList descriptions;
    for (const QLabel* label : diff()->view()->findChildren<QLabel*>())
        if (label->isVisibleTo(diff()->view()) && label->text().contains(QStringLiteral("mode changed")))
            descriptions.append(label->text());
    EXPECT_EQ(descriptions.size(), 1) << descriptions.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(diff()->visibleModeChangeButtons().size(), 2);

    QTest::mouseClick(button(0, QStringLiteral("Stage Chunk")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered({{2, "two\n"}})));
    EXPECT_EQ(indexMode(QStringLiteral("f.txt")), "100644");

    // Only the mode is left unstaged: no chunk, the mode change row alone.
    ASSERT_TRUE(diffShowsChunks(0));
    ASSERT_TRUE(diff()->modeChangeView()->isVisibleTo(diff()->view()));
    QTest::mouseClick(modeChangeButton(QStringLiteral("Stage Mode Change")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return indexMode(QStringLiteral("f.txt")); }, "100755"));
    EXPECT_EQ(staged(QStringLiteral("f.txt")), numbered({{2, "two\n"}}));

    // Everything is staged now: the staged diff takes over, where the mode unstages by itself.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return detail()->currentFileContentType() == VLWorkingCopyFileDetailViewController::ContentType::StagedDiff;
    }));
    ASSERT_TRUE(diffShowsChunks(1));
    QTest::mouseClick(modeChangeButton(QStringLiteral("Unstage Mode Change")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return indexMode(QStringLiteral("f.txt")); }, "100644"));
    EXPECT_EQ(staged(QStringLiteral("f.txt")), numbered({{2, "two\n"}}));

    // Discarding the chunk of the unstaged side leaves the file executable.
    git({QStringLiteral("reset"), QStringLiteral("-q")});
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent), true);
    reload();
    detail()->showUnstagedDiff();
    ASSERT_TRUE(diffShowsChunks(1));
    QTest::mouseClick(button(0, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return file(QStringLiteral("f.txt")); }, numbered()));
    EXPECT_TRUE(QFile::permissions(folders.path(QStringLiteral("repo/f.txt"))) & QFile::ExeOwner);
}

// A file whose only change was its mode leaves the list once that is discarded; Undo brings it back
// selected, its mode change shown, as the user left it.
TEST_F(FileDiffStagingTest, undoingADiscardedModeChangeBringsTheFileBackSelected)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent),
                                                  true);
    const QString path = folders.path(QStringLiteral("repo/f.txt"));
    QFile(path).setPermissions(QFile::permissions(path) | QFile::ExeOwner);
    openWorkingCopy();
    const auto row = [&] { return fileList()->model()->indexForIdentifier(QStringLiteral("file:f.txt")); };
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(0));
    QTest::mouseClick(modeChangeButton(QStringLiteral("Discard Mode Change")), Qt::LeftButton);
    ASSERT_TRUE(settlesWith([&] { return !row().isValid(); }));
    EXPECT_FALSE(QFile::permissions(path) & QFile::ExeOwner);
    EXPECT_EQ(container()->detailViewController(),
              static_cast<KDViewController*>(container()->emptySelectionViewController()));

    undoController().undo();
    ASSERT_TRUE(settlesWith([&] { return row().isValid(); }));
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);
    QStringList selected;
    for (const VLGitWorkingTreeEntry& entry : fileList()->selectedObjects())
        selected.append(entry.path());
    EXPECT_EQ(selected, QStringList{QStringLiteral("f.txt")});
    ASSERT_EQ(container()->detailViewController(), static_cast<KDViewController*>(detail()));
    EXPECT_EQ(detail()->fileName(), "f.txt");
    ASSERT_TRUE(diffShowsChunks(0));
    EXPECT_TRUE(diff()->modeChangeView()->isVisibleTo(diff()->view()));
}

// A chunk whose file changed on disk since its diff was shown fits it no longer: git applies
// nothing, and the alert says so in words, not as git's "patch does not apply".
TEST_F(FileDiffStagingTest, aChunkOfAFileChangedSinceItsDiffWasShownIsRefusedSayingSo)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent),
                                                  true);
    write(QStringLiteral("f.txt"), numbered({{2, "two\n"}}));
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    write(QStringLiteral("f.txt"), numbered({{2, "TWO\n"}}));
    QTest::mouseClick(button(0, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal)
                sheet = top;
        return sheet != nullptr;
    }));
    QString shown;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        shown += label->text() + u'\n';
    EXPECT_TRUE(
        shown.contains(QStringLiteral("“f.txt” no longer has the lines these changes were made from")))
        << shown.toStdString();
    EXPECT_EQ(file(QStringLiteral("f.txt")), numbered({{2, "TWO\n"}}));
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Close"))
            button->click();
}

// The diff reloads while the Discard sheet is open: the rows asked about are no longer the rows
// shown, so Discard takes nothing away and says so.
TEST_F(FileDiffStagingTest, aDiscardAskedBeforeTheDiffReloadedDiscardsNothing)
{
    write(QStringLiteral("f.txt"), numbered({{25, "twenty-five\n"}}, {{3, "new a\n"}}));
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));
    QTest::mouseClick(button(1, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    ASSERT_TRUE(sheetIsShown());
    auto* dialogue = static_cast<VLDiscardDiffContentDialogueViewController*>(
        diff()->dialogueWindowController()->dialogueViewController());

    const QByteArray editedMeanwhile = numbered({{25, "twenty-five\n"}}, {{3, "new a\nnew b\n"}});
    write(QStringLiteral("f.txt"), editedMeanwhile);
    // As the watcher tells of a file changed on disk.
    VLGitNotificationManager::sharedManager().postRepositoryDidChangeWorkingTreeNotificationWithRepositoryID(
        record->objectID());
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const VLDiffItemController* controller = diff()->diffItemController();
        return controller && !controller->isLoading() && controller->diff() &&
               controller->diff()->rawDiff().contains("+new b");
    }));
    dialogue->submitButton()->click();
    QWidget* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                !top->findChildren<QLabel*>().isEmpty())
                for (const QLabel* label : top->findChildren<QLabel*>())
                    if (label->text().contains(QStringLiteral("Nothing Was Discarded")))
                        alert = top;
        return alert != nullptr;
    }));
    drainMainQueue();
    EXPECT_EQ(file(QStringLiteral("f.txt")), editedMeanwhile);
    for (QPushButton* button : alert->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Close") || button->text() == QLatin1String("OK"))
            button->click();
}

// git writes a file that became a link as the file's deletion and the link's creation: each chunk
// offers only what applies by itself (staging the deletion, discarding the link) and does only that.
TEST_F(FileDiffStagingTest, aFileThatBecameALinkOffersOnEachChunkOnlyWhatAppliesAlone)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent),
                                                  true);
    const QString path = folders.path(QStringLiteral("repo/f.txt"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(QStringLiteral("other.txt"), path));
    const auto onDisk = [&]() -> QByteArray {
        const QFileInfo info(path);
        if (info.isSymLink())
            return "link to " + info.symLinkTarget().section(QLatin1Char('/'), -1).toUtf8();
        return info.exists() ? "file" : "nothing";
    };
    const auto indexed = [&] { return indexMode(QStringLiteral("f.txt")); };
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));
    EXPECT_EQ(buttonTitles(0), QStringList{QStringLiteral("Stage Chunk")}) << "the old lines";
    EXPECT_EQ(buttonTitles(1), QStringList{QStringLiteral("Discard Chunk")}) << "the link";

    QTest::mouseClick(button(1, QStringLiteral("Discard Chunk")), Qt::LeftButton);
    ASSERT_TRUE(becomes(onDisk, "nothing"));
    EXPECT_EQ(staged(QStringLiteral("f.txt")), numbered()) << "the file stays in the index";
    // The chunk left is a deleted file's now, which discards too.
    ASSERT_TRUE(diffShowsChunks(1));
    EXPECT_EQ(buttonTitles(0), QStringList({QStringLiteral("Discard Chunk"), QStringLiteral("Stage Chunk")}));
    undoController().undo();
    ASSERT_TRUE(becomes(onDisk, "link to other.txt"));

    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));
    QTest::mouseClick(button(0, QStringLiteral("Stage Chunk")), Qt::LeftButton);
    ASSERT_TRUE(becomes(indexed, ""));
    EXPECT_EQ(onDisk(), "link to other.txt");
    undoController().undo();
    ASSERT_TRUE(becomes(indexed, "100644"));
    EXPECT_EQ(staged(QStringLiteral("f.txt")), numbered());
    EXPECT_EQ(onDisk(), "link to other.txt");
}

// A changed file edited again outside keeps its status; the diff shown follows the edit.
TEST_F(FileDiffStagingTest, theShownDiffFollowsAnotherEditOfItsFile)
{
    write(QStringLiteral("f.txt"), numbered({{3, "three\n"}}));
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(record);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }));
    write(QStringLiteral("f.txt"), numbered({{3, "three\n"}, {25, "twenty-five\n"}}));
    EXPECT_TRUE(diffShowsChunks(2));
    watcher.stopWatchingRepository(record->objectID());
}

// Staged again elsewhere (a terminal's `git add -p`), a file keeps its status letters while its index
// side changed: the next reload shows the diff against the new index, not the one git no longer has.
TEST_F(FileDiffStagingTest, theShownDiffFollowsTheIndexChangedOutside)
{
    const QByteArray edited = numbered({{3, "three\n"}, {25, "twenty-five\n"}});
    write(QStringLiteral("f.txt"), numbered({{3, "three\n"}}));
    folders.git({"add", "f.txt"}, "repo");
    write(QStringLiteral("f.txt"), edited);
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    write(QStringLiteral("f.txt"), numbered({{3, "three\n"}, {10, "ten\n"}}));
    folders.git({"add", "f.txt"}, "repo");
    write(QStringLiteral("f.txt"), edited);
    ASSERT_EQ(folders.git({"status", "--porcelain"}, "repo"), "MM f.txt\n");
    reload();
    EXPECT_TRUE(diffShowsChunks(2));
}

TEST_F(FileDiffStagingTest, theDiffOptionsReloadItAndTheFullDiffEndsWithTheFile)
{
    write(QStringLiteral("f.txt"), numbered({{25, "twenty-five\n"}}, {{3, "new a\n"}}));
    write(QStringLiteral("other.txt"), "other  \n");
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));

    diff()->fullDiffCheckBox()->click();
    ASSERT_TRUE(diffShowsChunks(1));
    EXPECT_EQ(diff()->diffItemController()->diffContextLines(), 100000u);

    QComboBox* contextLines = diff()->contextLinesPopUpButton();
    contextLines->setCurrentIndex(contextLines->findData(25));
    Q_EMIT contextLines->activated(contextLines->currentIndex());
    EXPECT_EQ(VLRepositoryViewSettingsController::sharedController().diffContextLines(), 25);

    clickFile(QStringLiteral("other.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    EXPECT_FALSE(diff()->showsFullDiff());
    EXPECT_EQ(diff()->diffItemController()->diffContextLines(), 25u);

    // Only whitespace changed: nothing is left when it is ignored, the row says so, and the choice is kept.
    diff()->ignoreWhitespaceCheckBox()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const auto* row = qobject_cast<VLDiffEmptyCellView*>(table()->cellWidget(0, 0));
        return !diff()->diffItemController()->isLoading() && table()->rowCount() == 1 && row &&
               row->text() == QLatin1String("Diff contains only whitespace changes.");
    }));
    EXPECT_TRUE(diff()->diffItemController()->ignoresWhitespaceChanges());
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsDiffIgnoreWhitespace)));
}

TEST_F(FileDiffStagingTest, aDiffPastTheSizeLimitShowsWholeOnlyWhenAsked)
{
    QByteArray large;
    for (int i = 0; i < 100050; ++i)
        large += QByteArray::number(i) + '\n';
    write(QStringLiteral("large.txt"), large);
    openWorkingCopy();
    clickFile(QStringLiteral("large.txt"));
    ASSERT_TRUE(diffShowsChunks(0));
    auto* header = qobject_cast<VLDiffHeaderCellView*>(table()->cellWidget(0, 0));
    ASSERT_TRUE(header);
    ASSERT_TRUE(header->showDiffButton()->isVisibleTo(header));
    QTest::mouseClick(header->showDiffButton(), Qt::LeftButton);
    ASSERT_TRUE(diffShowsChunks(1));
    EXPECT_FALSE(diff()->diffItemController()->diff()->isTooLarge());
    EXPECT_EQ(buttonTitles(0), (QStringList{"Discard Chunk", "Stage Chunk"}));
    // Every line can be brought into view, far past what a table's row can hold: scrolled to the
    // end of everything that scrolls there, the chunk's last line shows whole in the table.
    auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table()->cellWidget(2, 0));
    ASSERT_TRUE(cell);
    ASSERT_GT(table()->rowHeight(2), 0);
    VLDiffChunkLineNumbersView* gutter = cell->chunkView()->lineNumbersView();
    // The wheel over the lines scrolls the table until the cell's bottom is in sight, then the lines.
    const auto wheelDown = [&] {
        // As the window system's wheel goes: to the widget under the pointer, then up while ignored.
        const QPoint at = table()->viewport()->rect().center();
        for (QWidget* widget = table()->viewport()->childAt(at); widget; widget = widget->parentWidget()) {
            QWheelEvent wheel(widget->mapFrom(table()->viewport(), at), table()->viewport()->mapToGlobal(at),
                              QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(widget, &wheel);
            if (wheel.isAccepted() || widget == table()->viewport())
                return;
        }
    };
    QScrollBar* tableBar = table()->verticalScrollBar();
    tableBar->triggerAction(QAbstractSlider::SliderToMinimum);
    for (int turn = 0; turn < 50 && gutter->mapTo(cell, QPoint()).y() == 0; ++turn) {
        const int before = tableBar->value();
        wheelDown();
        if (gutter->mapTo(cell, QPoint()).y() == 0) {
            ASSERT_GT(tableBar->value(), before) << "the table scrolls first";
        }
    }
    EXPECT_LT(gutter->mapTo(cell, QPoint()).y(), 0) << "then the lines scroll inside the cell";
    EXPECT_EQ(tableBar->value(), tableBar->maximum());
    tableBar->triggerAction(QAbstractSlider::SliderToMaximum);
    for (QScrollBar* bar : cell->findChildren<QScrollBar*>())
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
    drainMainQueue();
    const qsizetype lastLine = diff()->diffItemController()->diff()->chunks().first().lines().size() - 1;
    const QRect last = gutter->drawingRectForLineAtIndex(lastLine).toAlignedRect();
    const QRect shown(gutter->mapTo(table()->viewport(), last.topLeft()), last.size());
    EXPECT_TRUE(table()->viewport()->rect().contains(shown))
        << "line " << lastLine << " at " << shown.y() << ", the table shows 0 to " << table()->viewport()->height();
}

// A line whose indent alone changed is context while whitespace is ignored; the chunk beside it
// stages as the user sees it, with no error, and the indent stays unstaged.
TEST_F(FileDiffStagingTest, aChunkStagesBesideAnIndentWhileWhitespaceIsIgnored)
{
    write(QStringLiteral("f.txt"), numbered({{4, "    line 4\n"}, {6, "line six\n"}}));
    openWorkingCopy();
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    if (!diff()->ignoreWhitespaceCheckBox()->isChecked())
        diff()->ignoreWhitespaceCheckBox()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const VLDiffItemController* controller = diff()->diffItemController();
        return controller && !controller->isLoading() && controller->diff() && controller->diff()->linesAdded() == 1;
    }));
    ASSERT_TRUE(diffShowsChunks(1));

    QTest::mouseClick(button(0, QStringLiteral("Stage Chunk")), Qt::LeftButton);
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered({{6, "line six\n"}})));
    EXPECT_FALSE(sheetIsShown()) << "no error is presented";
    EXPECT_EQ(file(QStringLiteral("f.txt")), numbered({{4, "    line 4\n"}, {6, "line six\n"}}));

    undoController().undo();
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered()));
}

// The keyboard walks the changed lines chunk by chunk, chooses lines within a chunk as the gutter
// does, and shows where it is only while the diff has the focus.
TEST_F(FileDiffStagingTest, theKeyboardWalksTheChangedLinesAndChoosesThemWithinTheirChunk)
{
    write(QStringLiteral("f.txt"), numbered({{25, "twenty-five\n"}}, {{3, "new a\nnew b\nnew c\n"}}));
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));
    const auto lineText = [&](qsizetype chunk, qsizetype line) {
        return diff()->diffItemController()->diff()->chunks()[chunk].lines()[line].content();
    };
    const auto chosen = [&](qsizetype chunk) {
        QStringList texts;
        for (const qsizetype line :
             diff()->diffItemController()->items()[2 + 2 * chunk]->selectedLineIndexes())
            texts.append(lineText(chunk, line));
        texts.sort();
        return texts.join(u',');
    };
    // The line outlined in each chunk's cell, "" where none is.
    const auto outlined = [&] {
        QStringList texts;
        for (qsizetype chunk = 0; chunk < 2; ++chunk) {
            auto* cell =
                qobject_cast<VLDiffChunkContentCellView*>(table()->cellWidget(int(2 + 2 * chunk), 0));
            const qsizetype line = cell ? cell->chunkView()->contentView()->cursorLineIndex() : -1;
            texts.append(line < 0 ? QString() : lineText(chunk, line));
        }
        return texts.join(u'|');
    };

    fileList()->outlineView()->setFocus();
    EXPECT_EQ(outlined(), "|");
    table()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(outlined(), "new a|");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* outlined;
        const char* chosenInFirst;
        const char* chosenInSecond;
    } steps[] = {
        {Qt::Key_Up, {}, "new a|", "", ""},
        {Qt::Key_Down, {}, "new b|", "", ""},
        {Qt::Key_Down, Qt::ShiftModifier, "new c|", "new b,new c", ""},
        {Qt::Key_Up, Qt::ShiftModifier, "new b|", "new b", ""},
        // Shift stays within the chunk; Ctrl goes to the next one.
        {Qt::Key_Down, Qt::ShiftModifier, "new c|", "new b,new c", ""},
        {Qt::Key_Down, Qt::ShiftModifier, "new c|", "new b,new c", ""},
        {Qt::Key_Down, Qt::ControlModifier, "|line 25", "new b,new c", ""},
        {Qt::Key_Space, {}, "|line 25", "new b,new c", "line 25"},
        {Qt::Key_Down, {}, "|twenty-five", "new b,new c", "line 25"},
        {Qt::Key_Space, {}, "|twenty-five", "new b,new c", "line 25,twenty-five"},
        {Qt::Key_Space, {}, "|twenty-five", "new b,new c", "line 25"},
        {Qt::Key_Escape, {}, "|twenty-five", "new b,new c", ""},
        {Qt::Key_Up, Qt::ControlModifier, "|line 25", "new b,new c", ""},
        {Qt::Key_Up, Qt::ControlModifier, "new a|", "new b,new c", ""},
        {Qt::Key_Down, {}, "new b|", "new b,new c", ""},
        {Qt::Key_Space, {}, "new b|", "new c", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key | step.modifiers).toString().toStdString() + " to " +
                     step.outlined);
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_EQ(outlined(), step.outlined);
        EXPECT_EQ(chosen(0), step.chosenInFirst);
        EXPECT_EQ(chosen(1), step.chosenInSecond);
    }
    // The headers name what their buttons act on, as after choosing in the gutter.
    EXPECT_EQ(buttonTitles(0), (QStringList{"Discard Lines", "Stage Lines"}));
    EXPECT_EQ(buttonTitles(1), (QStringList{"Discard Chunk", "Stage Chunk"}));
    fileList()->outlineView()->setFocus();
    EXPECT_EQ(outlined(), "|");
    EXPECT_EQ(chosen(0), "new c");
}

// The user reads the end of a long diff with the keyboard in it: a reload for a change of another file
// leaves the diff where it was. It jumped back to the cursor on the first chunk.
TEST_F(FileDiffStagingTest, aReloadForAnotherFileKeepsTheDiffWhereTheUserScrolled)
{
    QByteArray text;
    for (int i = 1; i <= 400; ++i)
        text += (i == 2 || i == 395 ? "changed " : "line ") + QByteArray::number(i) + '\n';
    write(QStringLiteral("f.txt"), text);
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));
    // Into the diff by Tab (the cursor on the first change) or by a click on its text (no cursor yet).
    for (const bool clicksText : {true, false}) {
        SCOPED_TRACE(clicksText ? "a click on the text" : "Tab");
        QScrollBar* bar = table()->verticalScrollBar();
        if (clicksText) {
            table()->scrollToTop();
            auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table()->cellWidget(2, 0));
            ASSERT_TRUE(cell);
            QWidget* lines = cell->chunkView()->contentView();
            QTest::mouseClick(lines, Qt::LeftButton, {}, QPoint(lines->width() / 2, 5));
        } else {
            table()->setFocus(Qt::TabFocusReason);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        ASSERT_GT(bar->maximum(), 0);
        ASSERT_EQ(bar->value(), bar->maximum());

        write(QStringLiteral("other.txt"), clicksText ? "other, changed again\n" : "other, changed\n");
        reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return !diff()->diffItemController()->isLoading() && entry("other.txt").hasUnstagedChanges();
        }));
        drainMainQueue();
        EXPECT_EQ(bar->value(), bar->maximum());

        // A move of the cursor still brings its line into sight.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_LT(bar->value(), bar->maximum() / 2);
        fileList()->outlineView()->setFocus();
    }
}

// The user reads further down while the file is edited above: the chunk being read stays where it
// was. Its rows moved down by the lines added above, and in a diff little taller than its view the
// rows removed and inserted one by one left it scrolled to its top.
TEST_F(FileDiffStagingTest, anEditAboveTheChunkBeingReadLeavesItWhereItWas)
{
    // Every 20th line changed; the second edit changes one more line in the first chunk.
    const auto text = [](int lines, int edits) {
        QByteArray text;
        for (int i = 1; i <= lines; ++i)
            text += (edits > 0 && (i % 20 == 2 || (edits > 1 && i == 4)) ? "changed " : "line ") +
                    QByteArray::number(i) + '\n';
        return text;
    };
    const QList<int> lengths = {400, 100};
    for (const int lines : lengths)
        write(QStringLiteral("lines%1.txt").arg(lines), text(lines, 0));
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("numbered"));
    for (const int lines : lengths)
        write(QStringLiteral("lines%1.txt").arg(lines), text(lines, 1));
    openWorkingCopy();
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(record);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }));
    for (const int lines : lengths) {
        SCOPED_TRACE(lines);
        const QString path = QStringLiteral("lines%1.txt").arg(lines);
        clickFile(path);
        const qsizetype chunks = lines / 20;
        ASSERT_TRUE(diffShowsChunks(chunks));
        const int read = int(2 * chunks - 1); // the last chunk's header
        if (lines == lengths.last()) {
            // A view a little shorter than the diff, whatever the font's line height.
            const int last = int(read + 1);
            const int shortBy = table()->viewport()->height() -
                                (table()->rowViewportPosition(last) + table()->rowHeight(last)) + 40;
            const int viewHeight = table()->viewport()->height() - shortBy;
            window.resize(window.width(), window.height() - shortBy);
            ASSERT_TRUE(pumpMainQueueUntil([&] { return table()->viewport()->height() == viewHeight; }));
        }
        QScrollBar* bar = table()->verticalScrollBar();
        bar->setValue(table()->rowViewportPosition(read) - 20);
        ASSERT_GT(bar->value(), 0);
        const int place = table()->rowViewportPosition(read);

        write(path, text(lines, 2));
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const VLDiffItemController* controller = diff()->diffItemController();
            return !controller->isLoading() && controller->diff() &&
                   controller->diff()->chunks().first().lines().size() > 6;
        }));
        drainMainQueue();
        EXPECT_EQ(table()->rowViewportPosition(read), place);
    }
    watcher.stopWatchingRepository(record->objectID());
}

// A click on a chunk's button in a diff scrolled down stages that chunk where it is: the press gave
// the table the keyboard, which put its cursor on the first chunk and scrolled there, so the button
// went from under the pointer and the click was lost.
TEST_F(FileDiffStagingTest, aChunkButtonClickedFarDownTheDiffActsWhereItIs)
{
    QByteArray text;
    for (int i = 1; i <= 400; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    write(QStringLiteral("f.txt"), text);
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("numbered"));
    for (int i = 2; i <= 400; i += 20)
        text.replace("\nline " + QByteArray::number(i) + '\n', "\nchanged " + QByteArray::number(i) + '\n');
    write(QStringLiteral("f.txt"), text);
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(20));
    QScrollBar* bar = table()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);
    const int scrolled = bar->value();
    QPushButton* stage = button(19, QStringLiteral("Stage Chunk"));
    ASSERT_TRUE(stage);
    QTest::mousePress(stage, Qt::LeftButton, {}, stage->rect().center());
    EXPECT_EQ(bar->value(), scrolled);
    QTest::mouseRelease(stage, Qt::LeftButton, {}, stage->rect().center());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return staged(QStringLiteral("f.txt")).contains("changed 382"); }));
    drainMainQueue();
    EXPECT_FALSE(staged(QStringLiteral("f.txt")).contains("changed 22\n"));
}

// A line chosen in the gutter takes the keyboard's cursor with it: Shift+Down goes on from there,
// and the chunk commands act on that chunk's chosen lines, not on the chunk the cursor was in.
TEST_F(FileDiffStagingTest, aLineChosenInTheGutterTakesTheKeyboardsCursorToIt)
{
    write(QStringLiteral("f.txt"), numbered({{25, "twenty-five\n"}}, {{3, "new a\nnew b\nnew c\n"}}));
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(2));
    table()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(table()->currentChunkIndex(), 0);

    clickLine(1, QStringLiteral("line 25"));
    EXPECT_EQ(table()->currentChunkIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
    const auto& lines = diff()->diffItemController()->diff()->chunks()[1].lines();
    QStringList chosen;
    for (const qsizetype line : table()->selectedLinesOfCurrentChunk())
        chosen.append(lines[line].content());
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"line 25", "twenty-five"}));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    table()->setFocus(Qt::TabFocusReason);
    // Back to the first chunk's first line.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    ASSERT_EQ(table()->currentChunkIndex(), 0);
    clickLine(1, QStringLiteral("twenty-five"));
    table()->performChunkCommand(VLDiffChunkCommandKind::Stage, table()->currentChunkIndex());
    ASSERT_TRUE(
        becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered({}, {{25, "twenty-five\n"}})));
}

// Lines staged from a chunk leave the rest of it in place: the cursor goes on to the change after
// them, not back to the chunk's first one (with the view scrolled there, far up a long chunk).
TEST_F(FileDiffStagingTest, afterLinesStagedTheCursorGoesOnToTheNextChangeOfTheirChunk)
{
    write(QStringLiteral("f.txt"), numbered({{5, "five\n"}, {8, "eight\n"}, {11, "eleven\n"}}));
    openWorkingCopy();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickFile(QStringLiteral("f.txt"));
    ASSERT_TRUE(diffShowsChunks(1));
    table()->setFocus(Qt::TabFocusReason);
    const auto lines = [&] { return diff()->diffItemController()->diff()->chunks()[0].lines(); };
    const auto outlined = [&] {
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table()->cellWidget(2, 0));
        const qsizetype line = cell ? cell->chunkView()->contentView()->cursorLineIndex() : -1;
        return line < 0 || line >= lines().size() ? QString() : lines()[line].content();
    };
    clickLine(0, QStringLiteral("eight"));
    ASSERT_EQ(outlined(), "eight");
    table()->performChunkCommand(VLDiffChunkCommandKind::Stage, table()->currentChunkIndex());
    ASSERT_TRUE(becomes([&] { return staged(QStringLiteral("f.txt")); }, numbered({}, {{8, "eight\n"}})));
    // Shown again once "eight" is in the index on both sides.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const QList<ZODivDiffChunkLine> shown = lines();
        return std::any_of(shown.begin(), shown.end(), [](const ZODivDiffChunkLine& line) {
            return line.isContextLine() && line.content() == "eight";
        });
    }));
    drainMainQueue();
    EXPECT_EQ(outlined(), "line 11");
}

// A folder git lists as untracked holds new files: the detail says it has local changes, as the
// folder of a modified file does, rather than that it has none.
TEST_F(FileDiffStagingTest, aFolderOfNewFilesReadsAsHoldingLocalChanges)
{
    write(QStringLiteral("new folder/a.txt"), "new\n");
    write(QStringLiteral("f.txt"), numbered({{3, "three\n"}}));
    openWorkingCopy();
    const auto detailText = [&](const QString& title) {
        QModelIndex folder;
        QAbstractItemModel* rows = fileList()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, 1).data().toString() == title)
                folder = rows->index(row, 1);
        if (!folder.isValid())
            return QStringLiteral("no row");
        QTest::mouseClick(fileList()->outlineView()->viewport(), Qt::LeftButton, {},
                          fileList()->outlineView()->visualRect(folder).center());
        drainMainQueue();
        QStringList shown;
        for (const QLabel* label : detail()->view()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(QStringLiteral("local modifications")))
                shown.append(label->text());
        return shown.join(u'|');
    };
    EXPECT_EQ(detailText(QStringLiteral("new folder")), "Contained files have local modifications");
}
