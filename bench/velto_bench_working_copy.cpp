// Figures of the working copy. Staging one line of a 10,000-line diff as the user does it (a click
// in the gutter, "Stage Lines", until the diff shows what is left), with the time git ran within
// it and `git apply --cached` of the same patch alone. On a tree of 100,000 files in 1,000
// folders: staging 5,000 selected modified files through the repository controller (undo snapshot
// included) against plain `git update-index --add --remove -z --stdin` and
// `git add --pathspec-from-file` on the same paths; and the file list holding all 100,000 entries:
// its first full load, and a reload after one change.
#include "BenchGitRunLog.h"
#include "BenchStore.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "TemporaryRepository.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableView.h"
#include "VLGitNotificationManager.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLUndoController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileDiffViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>

namespace {

constexpr int Folders = 1000;
constexpr int FilesPerFolder = 100;
// With 1,000 folders this means files 0 to 4 of each folder, since main() goes on to the next file
// number only after a pass over all folders. It must stay within Folders * FilesPerFolder
// (100,000), or paths would repeat.
constexpr int Staged = 5000;

// The folder number is padded to four digits and the file number is not: filePath(7, 12) gives
// "folder-0007/file-12.txt".
QString filePath(int folder, int file)
{
    return QStringLiteral("folder-%1/file-%2.txt").arg(folder, 4, 10, QLatin1Char('0')).arg(file);
}

// Each file holds its own folder and file number, so no two have the same content and git stores
// 100,000 separate blobs.
void makeTree(TemporaryRepository& folders, const QString& name)
{
    const QString root = folders.makeRepository(name);
    for (int folder = 0; folder < Folders; ++folder) {
        // The padding must match that of filePath(): fopen creates no folders, so a file whose
        // folder has another name would not be written.
        QDir().mkpath(QStringLiteral("%1/folder-%2").arg(root).arg(folder, 4, 10, QLatin1Char('0')));
        for (int file = 0; file < FilesPerFolder; ++file) {
            const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + filePath(folder, file));
            if (FILE* handle = std::fopen(path.constData(), "w")) {
                std::fprintf(handle, "%d %d\n", folder, file);
                std::fclose(handle);
            }
        }
    }
    folders.git({"add", "-A"}, name);
    folders.git({"commit", "-q", "-m", "tree"}, name);
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Times one git command that gets its paths or its patch on standard input. The request is built
// before the timer starts, so only the run itself counts.
double plainGitMilliseconds(const ZODivRepository& repository, const GitArguments& arguments,
                            const QByteArray& input)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    request->standardInput = input;
    QElapsedTimer timer;
    timer.start();
    GitRunner::run(*request);
    return milliseconds(timer);
}

// Counts the lines of all chunks, unchanged context lines included. Without a diff it gives 0,
// which the caller waiting for the first load takes as "not there yet".
qsizetype numberOfDiffLines(const VLDiffItemController& controller)
{
    qsizetype lines = 0;
    if (controller.diff()) {
        for (const ZODivDiffChunk& chunk : controller.diff()->chunks())
            lines += chunk.lines().size();
    }
    return lines;
}

// The diff shown has that many lines, every row made.
bool diffShows(const VLWorkingCopyFileDiffViewController& diff, qsizetype lines)
{
    const VLDiffItemController* controller = diff.diffItemController();
    // The table has one row at the top and then two for each chunk, a header and its content, so
    // three chunks need 1 + 2 * 3 = 7 rows. Comparing the row count as well as the lines keeps the
    // wait going until the table has caught up with the diff.
    return controller && !controller->isLoading() && controller->diff() &&
           numberOfDiffLines(*controller) == lines &&
           diff.tableView()->rowCount() == 1 + 2 * controller->diff()->chunks().size();
}

// Each round selects one deleted line, stages it, waits for the shorter diff, then undoes it and
// waits for the whole diff again, so that all rounds start from the same index. When a wait runs
// out or the button is not found, the function returns without printing a figure.
void benchStagingOneLine(TemporaryRepository& folders, ManagedObjectContext& context)
{
    const QString name = QStringLiteral("lines");
    folders.makeRepository(name);
    QByteArray before;
    QByteArray after;
    for (int i = 0; i < 10000; ++i) {
        before += "    value_" + QByteArray::number(i) + " = compute(" + QByteArray::number(i) + ");\n";
        // Only multiples of 3 change, and 0 stays 0: value_3 goes from 3 to 21, value_4 stays 4.
        // That makes 3,333 changed lines, each two unchanged lines away from the next, so the
        // changes run through the whole file.
        after += "    value_" + QByteArray::number(i) + " = compute(" +
                 QByteArray::number(i * (i % 3 ? 1 : 7)) + ");\n";
    }
    folders.writeFile(name + QStringLiteral("/big.c"), before);
    folders.commitAll(name, QStringLiteral("before"));
    folders.writeFile(name + QStringLiteral("/big.c"), after);
    const auto record =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folders.path(name)), context);
    context.save(nullptr);
    // The status is loaded before the views are made, because the row of big.c looked up below has
    // to be in the list.
    VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
        0, static_cast<ErrorPtr*>(nullptr));

    VLWorkingCopyViewController workingCopy;
    workingCopy.setRepository(record);
    // Declared after workingCopy, so it is destroyed before it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(workingCopy.view());
    window.resize(1000, 900);
    window.show();
    // Hidden before it goes, as a closed window is: hiding the views updates their controllers, which
    // must not build widgets inside a window being destroyed.
    const auto hideFirst = qScopeGuard([&window] { window.hide(); });
    // The clicks below are aimed at rectangles taken from the views, which need a window that is
    // shown and laid out.
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    drainMainQueue();
    VLWorkingCopyContainerViewController* container = workingCopy.workingCopyContainerViewController();
    VLWorkingCopyFileListViewController* fileList =
        container->statusViewController()->fileListViewController();
    const QModelIndex row = fileList->model()->indexForIdentifier(QStringLiteral("file:big.c"));
    // visualRect() is in the coordinates of the viewport, so the click has to go to the viewport
    // and not to the outline view itself.
    QTest::mouseClick(fileList->outlineView()->viewport(), Qt::LeftButton, {},
                      fileList->outlineView()->visualRect(row.siblingAtColumn(1)).center());
    VLWorkingCopyFileDiffViewController& diff =
        *container->fileDetailViewController()->fileDiffViewController();
    // The diff's own line count is passed back to diffShows(), so the comparison of lines always
    // holds here. What is really waited for is a diff that has lines, has finished loading and has
    // all its rows.
    const auto diffLoaded = [&diff] {
        const VLDiffItemController* controller = diff.diffItemController();
        return controller && numberOfDiffLines(*controller) > 0 &&
               diffShows(diff, numberOfDiffLines(*controller));
    };
    if (!pumpMainQueueUntil(diffLoaded, 60000))
        return;
    drainMainQueue();
    const qsizetype wholeDiff = numberOfDiffLines(*diff.diffItemController());
    // Held by value, so the search for a deleted line does not depend on the controller's current
    // diff.
    const ZODivDiffChunk firstChunk = diff.diffItemController()->diff()->chunks().first();
    // A deleted line staged alone leaves the unstaged diff one line shorter.
    qsizetype deleted = 0;
    // The result is an index into the chunk, not a line number of the file. With three lines of
    // context the chunk starts with value_0 to value_2, and the deleted value_3 is at index 3. The
    // size check ends the search in a chunk without deleted lines.
    while (deleted < firstChunk.lines().size() && !firstChunk.lines()[deleted].isDeletedLine())
        ++deleted;
    // Built once from the whole diff. It fits again for the git apply rounds because the undo of
    // each click round brings the index back to the state it was made from.
    const QByteArray patch = diff.diffItemController()->diff()->indexPatchForChunkAtIndex(0, {deleted});
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(folders.path(name));

    // Set up only now, after the first load of the status and the diff, so the log concerns the
    // click rounds.
    const BenchGitRunLog gitRuns(folders);
    gitRuns.install();
    std::vector<double> wholes;
    std::vector<double> gits;
    std::vector<double> velto;
    std::vector<double> applies;
    for (int round = 0; round < 10; ++round) {
        VLDiffItemTableView* table = diff.tableView();
        // The first chunk's header is row 1 and its content row 2. Both must be in view for the
        // clicks, wherever the previous round left the table.
        table->scrollToTop();
        // Cells, gutter and button are looked up again in each round, since staging and undo both
        // change the diff the table shows.
        auto* cell = qobject_cast<VLDiffChunkContentCellView*>(table->cellWidget(2, 0));
        VLDiffChunkLineNumbersView* gutter = cell->chunkView()->lineNumbersView();
        QTest::mouseClick(gutter, Qt::LeftButton, {},
                          gutter->drawingRectForLineAtIndex(deleted).center().toPoint());
        QPushButton* stageLines = nullptr;
        // The button is searched for after the click in the gutter, as its title depends on lines
        // being selected.
        for (QPushButton* button :
             qobject_cast<VLDiffChunkHeaderCellView*>(table->cellWidget(1, 0))->visibleButtons())
            if (button->text() == QStringLiteral("Stage Lines"))
                stageLines = button;
        if (!stageLines)
            return;
        // Two clocks are needed: the log is asked for git's time between two realtime stamps,
        // while the length of the whole step comes from the elapsed timer.
        const qint64 begin = BenchGitRunLog::realtimeNanoseconds();
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(stageLines, Qt::LeftButton);
        // Staging the deletion of value_3 takes its old line out of the index. The unstaged diff
        // then loses the deleted line but keeps the added one, which gives wholeDiff - 1.
        if (!pumpMainQueueUntil([&] { return diffShows(diff, wholeDiff - 1); }, 60000))
            return;
        const double whole = milliseconds(timer);
        const double git = gitRuns.millisecondsWithin(begin, BenchGitRunLog::realtimeNanoseconds());
        wholes.push_back(whole);
        gits.push_back(git);
        // Subtracted round by round, so the printed medians need not add up. Wholes of 50, 60 and
        // 70 ms with git at 10, 50 and 30 ms have medians of 60 and 30, yet the differences 40, 10
        // and 40 have a median of 40.
        velto.push_back(whole - git);
        // Work still queued by the staging is finished here, outside the timed span and before the
        // undo starts.
        drainMainQueue();

        VLGitRepositoryController::sharedControllerForRepository(record)->undoController()->undo();
        if (!pumpMainQueueUntil([&] { return diffShows(diff, wholeDiff); }, 60000))
            return;
        drainMainQueue();
    }
    // The runner's settings are shared by all runs, so the executable path is cleared between the
    // click rounds and the plain git apply rounds.
    GitRunner::updateSettings([](GitRunner::Settings& settings) { settings.executablePath.clear(); });
    for (int round = 0; round < 10; ++round) {
        applies.push_back(plainGitMilliseconds(repository, {"apply", "--cached", "-"}, patch));
        // The patch removes a line from the index and would not apply a second time, so the index
        // goes back to HEAD after each run.
        folders.git({"reset", "-q"}, name);
    }
    std::printf("stage one line of a %lld-line diff (medians of 10): click to diff shown %.1f ms, git within "
                "%.1f ms, Velto's own %.1f ms; git apply --cached alone %.1f ms\n",
                qlonglong(wholeDiff), benchPercentile(wholes, 0.5), benchPercentile(gits, 0.5),
                benchPercentile(velto, 0.5), benchPercentile(applies, 0.5));
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
        return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
            VLWorkingTreeViewSettings::currentViewSettings());
    });
    benchStagingOneLine(folders, context);
    // Taken out again before the large tree is made. From here on main() itself asks the manager
    // for a status where it needs one.
    VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);

    const QString name = QStringLiteral("tree");
    makeTree(folders, name);
    const auto record =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folders.path(name)), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(folders.path(name));

    QList<QByteArray> paths;
    for (int i = 0; i < Staged; ++i) {
        // The folder changes fastest: i = 2345 gives folder 345 and file 2. As i / Folders runs
        // from 0 to 4, the 5,000 paths are all different and spread over every folder.
        const QString path = filePath(i % Folders, (i / Folders) % FilesPerFolder);
        folders.writeFile(name + QLatin1Char('/') + path, "changed\n");
        paths.append(path.toUtf8());
    }
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(record);
    manager->reloadStatusWithOptions(0, static_cast<ErrorPtr*>(nullptr));
    // Taken once and used in all rounds. The entries keep fitting because each round first resets
    // the index, which makes the same files modified but unstaged again.
    const QList<VLGitWorkingTreeEntry> entries = record->workingTree().workingTreeEntries();

    for (int round = 0; round < 3; ++round) {
        folders.git({"reset", "-q"}, name);
        bool staged = false;
        // The lambda writes to staged by reference. staged is declared first and so outlives the
        // token at the end of the round.
        const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(VLGitRepositoryDidChangeWorkingTreeNotification), nullptr,
            [&staged](const Notification&) { staged = true; });
        QElapsedTimer timer;
        timer.start();
        VLWorkingCopyRepositoryCommands::forRepository(record).stageEntries(entries);
        // The command's time ends with the notification that the working tree has changed, not
        // with the return of stageEntries().
        pumpMainQueueUntil([&staged] { return staged; }, 120000);
        const double command = milliseconds(timer);
        drainMainQueue();

        // All three ways of staging start from an index equal to HEAD. Without the reset the next
        // one would find its files already staged and have little to do.
        folders.git({"reset", "-q"}, name);
        // The paths go in through standard input, separated by NUL bytes, so their number is not
        // bound by the length limit of a command line.
        const double updateIndex =
            plainGitMilliseconds(repository, {"update-index", "--add", "--remove", "-z", "--stdin"},
                                 GitArguments::nulSeparated(paths));
        folders.git({"reset", "-q"}, name);
        const double add = plainGitMilliseconds(
            repository, {"add", "--all", "--pathspec-from-file=-", "--pathspec-file-nul"},
            GitArguments::nulSeparated(paths));
        std::printf("stage %d files: command %8.1f ms, git update-index %8.1f ms (%.2fx), git add %8.1f ms\n",
                    Staged, command, updateIndex, command / updateIndex, add);
    }

    // Every file listed.
    manager->reloadStatusWithOptions(VLGitStatusOptionIncludeNonModifiedFiles,
                                     static_cast<ErrorPtr*>(nullptr));
    for (int round = 0; round < 3; ++round) {
        // A new list loads every row; after that a reload tells the view only what changed.
        VLWorkingCopyFileListViewController fileList(record);
        QElapsedTimer timer;
        timer.start();
        // The constructor has already run when the timer starts, so the full load covers the first
        // call of view() and the resize.
        fileList.view()->resize(400, 800);
        const double full = milliseconds(timer);
        // The round number is the content, so the file is different in each round.
        folders.writeFile(name + QStringLiteral("/folder-0001/file-1.txt"), QByteArray::number(round));
        manager->reloadStatusWithOptions(VLGitStatusOptionIncludeNonModifiedFiles,
                                         static_cast<ErrorPtr*>(nullptr));
        // The status is reloaded before the timer restarts, which leaves only the list's own
        // update in the second figure.
        timer.restart();
        fileList.reloadItems();
        std::printf("file list of %lld entries: full load %8.1f ms, reload after one change %8.1f ms\n",
                    qlonglong(record->workingTree().workingTreeEntries().size()), full, milliseconds(timer));
    }
    return 0;
}
