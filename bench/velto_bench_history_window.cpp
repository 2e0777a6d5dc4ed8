// A main window restored into History (or into a file's history), its first screen shown, then
// scrolled to its last row as a user holding End does, a frame at a time: the time from the restore to the first commit row
// painted and to the last row painted, beside the `git log` the list runs alone, in turn (window,
// git, window, git ...), with the ratio of each pair and the medians. The repositories are made by
// `git fast-import` into /tmp once and kept between runs. Arguments name what to measure, each
// "kind:commits" (default "merged:200000 lanes:82000 file:90000"):
//   merged  a main line with topic branches merged into it, tags, bodies
//   lanes   90 topic branches open at once, overlapping as a large project's
//   file    the history of "long-lived.txt", changed by one main-line commit in 6 of a merged history
// VELTO_BENCH_ROUNDS sets the rounds (5). Prints figures only.
#include "BenchRowPaintWatcher.h"
#include "BenchTiming.h"
#include "BenchGitRunLog.h"
#include "BenchHistoryLog.h"
#include "BenchWindowApplication.h"
#include "FastImportHistory.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "VLFileHistoryTimelineCommitCellView.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListView.h"
#include "VLHistoryCommitItem.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLWindowRestorationController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr char LongLivedFile[] = "long-lived.txt";

struct Measure {
    QString kind;
    int commits = 0;
};

struct WindowRun {
    double firstCommit = -1;
    double lastRow = -1;
    int graphColumns = 0;
};

// The window comes back in History; a file's history is then asked for as its menu item does.
// A file's history counts from that request, the History list from the restore.
WindowRun runWindow(const QString& statePath, const QString& repositoryUUID, bool isFileHistory, qint64 commits)
{
    WindowRun run;
    BenchRowPaintWatcher watcher;
    watcher.clock.start();
    VLWindowRestorationController::restoreWindows(statePath);
    const auto controller = VLMainWindowControllerManager::sharedManager().mainWindowControllers().value(0);
    QWidget* window = controller->window();
    const auto closeWindows = [] {
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        drainMainQueue();
    };
    if (isFileHistory) {
        // Asked for once the window shows History, as from its menu, and timed from there.
        pumpMainQueueUntil(
            [&] {
                const auto* history = window->findChild<VLHistoryCommitListView*>();
                return history && history->isVisible();
            },
            60000);
        watcher.clock.restart();
        controller->showFileHistoryForFilePath(QString::fromLatin1(LongLivedFile), QStringLiteral("HEAD"),
                                               repositoryUUID);
    }
    QAbstractItemView* list = nullptr;
    pumpMainQueueUntil(
        [&] {
            list = isFileHistory ? static_cast<QAbstractItemView*>(
                                       window->findChild<QTreeWidget*>(QStringLiteral("fileHistoryTimeline")))
                                 : window->findChild<VLHistoryCommitListView*>();
            return list != nullptr && list->isVisible();
        },
        60000);
    if (!list) {
        std::fprintf(stderr, "  the restored window shows no list\n");
        closeWindows();
        return run;
    }
    watcher.viewport = list->viewport();
    if (isFileHistory) {
        auto* tree = static_cast<QTreeWidget*>(list);
        // The list may keep a row in view that is not the first: any commit row painted counts.
        watcher.showsFirstRow = [tree] {
            const QTreeWidgetItem* top = tree->itemAt(QPoint(1, 1));
            return top && tree->topLevelItemCount() > 1;
        };
        watcher.showsLastRow = [tree, commits] {
            const int count = tree->topLevelItemCount();
            if (count < commits || !BenchRowPaintWatcher::showsRow(*tree, tree->model()->index(count - 1, 0)))
                return false;
            qint64 shown = 0;
            for (int row = 0; row < count; ++row)
                shown += !tree->topLevelItem(row)
                              ->data(0, VLFileHistoryTimelineCommitCellView::CommitHashRole)
                              .toString()
                              .isEmpty();
            return shown == commits;
        };
    } else {
        auto* model = qobject_cast<VLHistoryCommitListModel*>(list->model());
        watcher.showsFirstRow = [list, model] {
            for (int row = 0; row < std::min(model->rowCount(), 2); ++row)
                if (model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit)
                    return BenchRowPaintWatcher::showsRow(*list, model->index(row));
            return false;
        };
        watcher.showsLastRow = [list, model, commits] {
            const int last = model->rowCount() - 1;
            return last >= 0 && model->rowKind(last) == VLHistoryCommitListModel::RowKind::Commit &&
                   model->rows().items.size() == commits && BenchRowPaintWatcher::showsRow(*list, model->index(last));
        };
    }
    list->viewport()->installEventFilter(&watcher);
    // Rows painted before the list was found count from their next paint.
    list->viewport()->update();
    // The first screen is read, then End held: a scroll to the end every frame.
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, list, [list, &watcher] {
        if (watcher.firstRowSeconds >= 0)
            list->scrollToBottom();
    });
    end.start(16);
    pumpMainQueueUntil([&] { return watcher.lastRowSeconds >= 0; }, 600000);
    end.stop();
    list->viewport()->removeEventFilter(&watcher);
    run.firstCommit = watcher.firstRowSeconds;
    run.lastRow = watcher.lastRowSeconds;
    if (!isFileHistory) {
        auto* model = qobject_cast<VLHistoryCommitListModel*>(list->model());
        for (const VLHistoryCommitItem& item : model->rows().items)
            run.graphColumns = std::max(run.graphColumns, item.graphColumnCount());
    }
    closeWindows();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    // The settings as a new installation has them: the graph in date order, grouped by month.
    BenchWindowApplication application(argc, argv);
    if (!application.open())
        return 1;
    const int rounds = BenchWindowApplication::rounds();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        arguments = {"merged:200000", "lanes:82000", "file:90000"};

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    for (const QString& argument : arguments) {
        const Measure measure{argument.section(QLatin1Char(':'), 0, 0), argument.section(QLatin1Char(':'), 1).toInt()};
        const bool isFileHistory = measure.kind == QLatin1String("file");
        const QString name = QStringLiteral("%1-%2").arg(measure.kind).arg(measure.commits);
        const QString path = BenchHistoryLog::cachedRepository(name, [&] {
            if (measure.kind == QLatin1String("lanes"))
                return makeOverlappingTopicsHistoryStream(measure.commits, 90);
            return makeMergedHistoryStream(measure.commits, 7, false, isFileHistory ? 6 : 0);
        });
        if (path.isEmpty()) {
            std::fprintf(stderr, "%s: the repository could not be made\n", qPrintable(argument));
            return 1;
        }
        const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
        if (!record || !context.save(nullptr))
            return 1;
        const QString route = QStringLiteral("/repository/%1/history").arg(record->uuid());
        const QString statePath = path + QStringLiteral("/.git/velto-bench-window-state.json");
        QFile state(statePath);
        if (!state.open(QIODevice::WriteOnly))
            return 1;
        state.write(QJsonDocument(QJsonObject{{"version", 1},
                                              {"windows", QJsonArray{QJsonObject{
                                                              {"identifier", "VLMainWindowIdentifier"},
                                                              {"viewReferenceURL", route},
                                                              {"frame", QJsonArray{0, 0, 1280, 800}}}}}})
                        .toJson());
        state.close();
        // The list's own query: a file's history in git's order, the History list in date order,
        // both over every branch, remote branch and tag.
        const QStringList revisions{"--branches", "--remotes", "--tags"};
        const QStringList paths = isFileHistory ? QStringList{LongLivedFile} : QStringList{};
        const GitArguments log = BenchHistoryLog::listLogArguments(revisions, paths, !isFileHistory);
        // The first screen's reference: git's first 100 commits of the same query.
        const GitArguments firstScreenLog = BenchHistoryLog::listLogArguments(revisions, paths, !isFileHistory, 100);

        std::printf("%s (%s), window scrolled to the last row against git log alone; load average %s\n",
                    qPrintable(argument), qPrintable(path), benchLoadAverage().c_str());
        std::vector<double> windowRuns, gitRuns, ratios, firstRows, firstScreenGitRuns;
        qint64 commits = 0;
        // A warm-up of each, not counted: the repository's files in the page cache.
        BenchHistoryLog::seconds(path, log, &commits);
        runWindow(statePath, record->uuid(), isFileHistory, commits);
        for (int round = 0; round < rounds; ++round) {
            const WindowRun window = runWindow(statePath, record->uuid(), isFileHistory, commits);
            const double git = BenchHistoryLog::seconds(path, log);
            firstScreenGitRuns.push_back(BenchHistoryLog::seconds(path, firstScreenLog));
            if (window.lastRow < 0) {
                std::fprintf(stderr, "  round %d: the last row never showed\n", round + 1);
                return 1;
            }
            windowRuns.push_back(window.lastRow);
            gitRuns.push_back(git);
            ratios.push_back(window.lastRow / git);
            firstRows.push_back(window.firstCommit);
            std::printf("  round %d: window %.3f s (first commit row %.3f s, %d lanes at most), git log %.3f s, "
                        "%.2fx; load %s\n",
                        round + 1, window.lastRow, window.firstCommit, window.graphColumns, git,
                        window.lastRow / git, benchLoadAverage().c_str());
        }
        std::printf("  median of %d: window %.3f s, git log %.3f s (%lld commits), ratio %.2fx; first commit row "
                    "%.3f s, git log -n 100 alone %.3f s\n",
                    rounds, median(windowRuns), median(gitRuns), qlonglong(commits), median(ratios),
                    median(firstRows), median(firstScreenGitRuns));
    }
    return 0;
}
