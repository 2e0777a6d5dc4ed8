// Figures of a 50 MB diff in the working copy: a new file of 820,000 lines (one chunk), of
// printable ASCII and then tab-indented (lines that are laid out to be measured), selected in the
// file list, "Show Diff" clicked past the size limit, to the first paint of its lines; the
// diff scrolled to its end and painted; a line near the end chosen in the gutter and staged, until
// the diff shows one added line less. Prints figures; asserts nothing.
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// An untabbed line takes 58 bytes with its newline, so the file is about 47.6 MB; the tabbed one
// has 59 a line, about 48.4 MB.
constexpr int Lines = 820000;

// Reads the timer without restarting it, so several readings in a row all count from the same
// start.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Walks every line of every chunk, and gives 0 while there is no diff. The count taken before
// staging is what the wait after it compares with.
qsizetype numberOfAddedLines(const VLDiffItemController& controller)
{
    qsizetype added = 0;
    if (controller.diff()) {
        for (const ZODivDiffChunk& chunk : controller.diff()->chunks())
            for (const ZODivDiffChunkLine& line : chunk.lines())
                added += line.isAddedLine();
    }
    return added;
}

// The chunk's lines are in the table, as one content row under the file's header and the chunk's.
VLDiffChunkContentCellView* chunkCell(const VLWorkingCopyFileDiffViewController& diff)
{
    const VLDiffItemController* controller = diff.diffItemController();
    // Null stands for "not yet", which lets callers poll this. Row 2 is asked for only once the
    // table has three rows.
    if (!controller || controller->isLoading() || !controller->diff() ||
        controller->diff()->chunks().isEmpty() || diff.tableView()->rowCount() < 3)
        return nullptr;
    return qobject_cast<VLDiffChunkContentCellView*>(diff.tableView()->cellWidget(2, 0));
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    // The settings are read inside the lambda, at each call, not once when it is installed.
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
        return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
            VLWorkingTreeViewSettings::currentViewSettings());
    });
    const QString name = QStringLiteral("large");
    folders.makeRepository(name);
    folders.writeFile(name + QStringLiteral("/README"), "large\n");
    folders.commitAll(name, QStringLiteral("start"));
    // The empty string's first character is the terminator, so *indent is false for added.txt and
    // true for tabbed.txt.
    for (const char* indent : {"", "\t"}) {
        QFile file(folders.path(name) +
                   (*indent ? QStringLiteral("/tabbed.txt") : QStringLiteral("/added.txt")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray text;
        for (int i = 1; i <= Lines; ++i)
            text += indent + ("line " + QByteArray::number(i).rightJustified(7, '0')) +
                    (*indent ? ":\t" : ": ") + "the quick brown fox jumps over the lazy dog\n";
        // The file is closed at the end of each pass, which writes out what is still buffered
        // before git looks at it.
        file.write(text);
        std::printf("%s: %d lines, %.1f MB\n", qPrintable(file.fileName().section('/', -1)), Lines,
                    double(text.size()) / 1e6);
    }
    // Intent to add puts both paths in the index without their contents. git diff then shows each
    // file as all added lines, where it would leave out an untracked file.
    folders.git({"add", "-N", "added.txt", "tabbed.txt"}, name);
    const auto record =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folders.path(name)), context);
    context.save(nullptr);
    // The cast picks the overload that takes an error pointer; a callback can be passed in the
    // same place, so a bare nullptr would not say which is meant.
    VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
        0, static_cast<ErrorPtr*>(nullptr));

    VLWorkingCopyViewController workingCopy;
    workingCopy.setRepository(record);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(workingCopy.view());
    window.resize(1200, 900);
    window.show();
    // Declared after the window and the controller, the guard runs before either is destroyed, on
    // every return below, so the window is hidden while its views still exist.
    const auto hideFirst = qScopeGuard([&window] { window.hide(); });
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    drainMainQueue();
    VLWorkingCopyContainerViewController* container = workingCopy.workingCopyContainerViewController();
    VLWorkingCopyFileListViewController* fileList =
        container->statusViewController()->fileListViewController();
    VLWorkingCopyFileDiffViewController& diff =
        *container->fileDetailViewController()->fileDiffViewController();

    // Runs the whole sequence for one file and leaves one of its lines staged. False means that a
    // wait timed out or that the button for staging was not there.
    const auto measure = [&](const QString& path) {
        std::printf("%s\n", qPrintable(path));
        QElapsedTimer timer;
        timer.start();
        const QModelIndex row = fileList->model()->indexForIdentifier(QStringLiteral("file:") + path);
        // Item views take their mouse events in the viewport, and visualRect answers in its
        // coordinates, so the click is sent there.
        QTest::mouseClick(fileList->outlineView()->viewport(), Qt::LeftButton, {},
                          fileList->outlineView()->visualRect(row.siblingAtColumn(1)).center());
        VLDiffHeaderCellView* header = nullptr;
        if (!pumpMainQueueUntil(
                [&] {
                    const VLDiffItemController* controller = diff.diffItemController();
                    // The path is compared because the second file starts with the first one's
                    // diff still shown; without it the wait could end at once on the old header.
                    header = controller && !controller->isLoading() && controller->diff() &&
                                     controller->diff()->filePathBytes() == path.toUtf8() &&
                                     diff.tableView()->rowCount() > 0
                                 ? qobject_cast<VLDiffHeaderCellView*>(diff.tableView()->cellWidget(0, 0))
                                 : nullptr;
                    return header != nullptr;
                },
                120000))
            return false;
        const double selected = milliseconds(timer);
        // Stays null when the diff loads without asking. The timer is then not restarted, and the
        // next figures count from the click in the list.
        QPushButton* showDiff = nullptr;
        for (QPushButton* button : header->findChildren<QPushButton*>())
            if (button->isVisible() && button->text() == QStringLiteral("Show Diff"))
                showDiff = button;
        if (showDiff) {
            timer.restart();
            QTest::mouseClick(showDiff, Qt::LeftButton);
        }
        VLDiffChunkContentCellView* cell = nullptr;
        // The assignment inside the condition keeps the cell that ended the wait for the steps
        // below.
        if (!pumpMainQueueUntil([&] { return (cell = chunkCell(diff)) != nullptr; }, 300000))
            return false;
        const double loaded = milliseconds(timer);
        // repaint() paints before it returns, where update() would only schedule it, so the next
        // reading includes the paint.
        diff.tableView()->viewport()->repaint();
        const double firstPaint = milliseconds(timer);
        const qsizetype added = numberOfAddedLines(*diff.diffItemController());
        std::printf(
            "select to header %.0f ms; %s to lines in the table %.0f ms, to their first paint %.0f ms "
            "(%lld added lines)\n",
            selected, showDiff ? "Show Diff" : "header", loaded, firstPaint, qlonglong(added));

        // Scrolling: the table to its end, then the chunk's own lines to theirs.
        timer.restart();
        // The table is painted once after its own scroll and again after the chunk's, so the
        // figure covers two paints.
        diff.tableView()->verticalScrollBar()->setValue(diff.tableView()->verticalScrollBar()->maximum());
        diff.tableView()->viewport()->repaint();
        for (QScrollBar* bar : cell->findChildren<QScrollBar*>())
            bar->setValue(bar->maximum());
        diff.tableView()->viewport()->repaint();
        std::printf("scroll to the end and paint %.1f ms\n", milliseconds(timer));

        // Staging a line ten from the end, as the user does it.
        VLDiffChunkLineNumbersView* gutter = cell->chunkView()->lineNumbersView();
        // Indexes count from zero: with 820,000 lines this is 819,990, the tenth line from the
        // end. The chunk needs at least ten lines.
        const qsizetype lineIndex = diff.diffItemController()->diff()->chunks().first().lines().size() - 10;
        const QPoint inGutter = gutter->drawingRectForLineAtIndex(lineIndex).center().toPoint();
        timer.restart();
        QTest::mouseClick(gutter, Qt::LeftButton, {}, inGutter);
        const double chosen = milliseconds(timer);
        QPushButton* stageLines = nullptr;
        // Looked up only after the line is chosen, and by its exact text, so a changed label would
        // make the measurement fail.
        for (QPushButton* button :
             qobject_cast<VLDiffChunkHeaderCellView*>(diff.tableView()->cellWidget(1, 0))->visibleButtons())
            if (button->text() == QStringLiteral("Stage Lines"))
                stageLines = button;
        if (!stageLines)
            return false;
        timer.restart();
        QTest::mouseClick(stageLines, Qt::LeftButton);
        if (!pumpMainQueueUntil(
                [&] {
                    // chunkCell comes first because it is null without a controller or a diff,
                    // which guards the dereference after it. From 820,000 added lines the wait
                    // ends at 819,999. Each check counts all lines again, and that time is part of
                    // the figure.
                    return chunkCell(diff) && numberOfAddedLines(*diff.diffItemController()) == added - 1;
                },
                300000))
            return false;
        diff.tableView()->viewport()->repaint();
        std::printf("choose line %lld in the gutter %.1f ms; Stage Lines to the diff shown again %.0f ms\n",
                    qlonglong(lineIndex), chosen, milliseconds(timer));
        // Runs what this file left on the main queue, so that it does not count towards the next
        // one.
        drainMainQueue();
        return true;
    };
    // The tabbed file is measured only if the first one succeeded.
    if (!measure(QStringLiteral("added.txt")) || !measure(QStringLiteral("tabbed.txt")))
        return 1;
    VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
    return 0;
}
