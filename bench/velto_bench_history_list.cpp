// Figures of the History list over a large history made by `git fast-import` (a main line with
// topic branches merged into it, tags, bodies): the time from asking for the list to its first
// rows painted, against `git log -n 100` of the same format alone; the whole history paged in
// and laid out, against that `git log` over every commit, with the list shown (a repaint after
// each page, as while scrolling) and hidden (loading and layout alone); the heap per loaded row;
// and the time each frame of scrolling takes. The whole-history figures are against the median of
// three runs of git alone, one before each. VELTO_BENCH_COMMITS sets the number of commits (100,000 by
// default). Prints figures only.
#include "BenchHistoryLog.h"
#include "BenchStore.h"
#include "FastImportHistory.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryItemController.h"
#include "VLHistoryViewSettingsController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <malloc.h>

namespace {

// The same git log the list runs, its output counted and dropped.
double gitLogSeconds(const QString& path, std::optional<int> limit)
{
    return BenchHistoryLog::seconds(
        path, BenchHistoryLog::listLogArguments({"--branches", "--remotes", "--tags"}, {}, true, limit));
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Runs the main thread's events until the condition holds, sleeping until the next one arrives
// as the application's event loop does.
void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Every page after the first, as scrolling to the end asks for them.
double loadAllPages(VLHistoryItemController& items)
{
    QElapsedTimer timer;
    timer.start();
    while (items.hasAdditionalCommits()) {
        items.loadMoreItems();
        waitUntil([&] { return !items.isLoading(); });
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int commitCount = qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS") > 0
                                ? qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS")
                                : 100000;
    BenchStore store;
    if (!store.open())
        return 1;
    // The settings as a new installation has them: the graph in date order, grouped by month.
    VLHistoryViewSettingsController settings;
    settings.setValue(VLUserDefaultsHistoryShowGraph, true);
    settings.setValue(VLUserDefaultsHistorySortByDate, true);
    settings.setValue(VLUserDefaultsHistoryGroupingType, 3);
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const QString path = temp.makeRepositoryFromFastImport(makeMergedHistoryStream(commitCount));
    std::printf("history of %d commits made in %.2f s\n", commitCount, timer.elapsed() / 1000.0);
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    ErrorPtr error;
    context.save(&error);

    for (const bool withCommitGraph : {false, true}) {
        if (withCommitGraph)
            temp.git({"commit-graph", "write", "--reachable"}, "repo");
        std::printf("%s a commit-graph file:\n", withCommitGraph ? "with" : "without");
        const double firstScreenGit = gitLogSeconds(path, 100);
        // git alone runs before each of the three loads of the whole history, whose figures are
        // taken against the median of the three: other work on the machine moves them together.
        QList<double> allGitRuns{gitLogSeconds(path, std::nullopt)};

        VLHistoryCommitListViewController list(repository);
        QWidget* view = list.view();
        view->resize(1100, 700);
        view->show();
        drainMainQueue();
        VLHistoryItemController& items = list.itemController();
        items.setPageSize(100);
        const size_t heapBefore = heapInUse();
        timer.restart();
        list.reloadCommits();
        waitUntil([&] { return !items.isLoading(); });
        list.commitListView()->viewport()->repaint();
        const double firstScreen = timer.nsecsElapsed() / 1e9;
        const double allPages = firstScreen + loadAllPages(items);
        const size_t heapAfter = heapInUse();
        // The raw strings: the messages' UTF-8, and with them the hashes' bytes and the ref names.
        qint64 messageBytes = 0;
        qint64 rawBytes = 0;
        for (const VLHistoryCommitItem& item : items.items()) {
            const ZODivCommit& commit = item.commit().gitCommit();
            messageBytes += commit.message().toUtf8().size();
            rawBytes += commit.commitHashBytes().size() * (2 + commit.parentCount()) +
                        commit.refNames().join(QLatin1Char('\n')).toUtf8().size();
        }
        rawBytes += messageBytes;

        // The same paging with the list hidden: loading and layout without repaints.
        double hiddenPages = 0;
        allGitRuns.append(gitLogSeconds(path, std::nullopt));
        {
            VLHistoryCommitListViewController hiddenList(repository);
            hiddenList.view()->resize(1100, 700);
            drainMainQueue();
            VLHistoryItemController& hiddenItems = hiddenList.itemController();
            hiddenItems.setPageSize(100);
            timer.restart();
            hiddenList.reloadCommits();
            waitUntil([&] { return !hiddenItems.isLoading(); });
            hiddenPages = timer.nsecsElapsed() / 1e9 + loadAllPages(hiddenItems);
        }

        // The whole history asked for at once: one page, laid out once.
        allGitRuns.append(gitLogSeconds(path, std::nullopt));
        VLHistoryCommitListViewController wholeList(repository);
        wholeList.view()->resize(1100, 700);
        wholeList.view()->show();
        drainMainQueue();
        wholeList.itemController().setPageSize(std::numeric_limits<int>::max());
        timer.restart();
        wholeList.reloadCommits();
        waitUntil([&] { return !wholeList.itemController().isLoading(); });
        wholeList.commitListView()->viewport()->repaint();
        const double wholeHistory = timer.nsecsElapsed() / 1e9;
        wholeList.view()->hide();

        // Frames of scrolling through the loaded rows, a screen at a time.
        QTableView* listView = list.commitListView();
        QScrollBar* scrollBar = listView->verticalScrollBar();
        QList<double> frames;
        for (int frame = 0; frame < 300; ++frame) {
            scrollBar->setValue(scrollBar->value() + scrollBar->pageStep());
            QElapsedTimer frameTimer;
            frameTimer.start();
            listView->viewport()->repaint();
            frames.append(frameTimer.nsecsElapsed() / 1e6);
        }
        std::sort(frames.begin(), frames.end());
        QList<double> sortedGitRuns = allGitRuns;
        std::sort(sortedGitRuns.begin(), sortedGitRuns.end());
        const double allGit = sortedGitRuns.at(1);

        std::printf("  git log -n 100 alone:        %.3f s\n", firstScreenGit);
        std::printf("  first 100 rows painted:      %.3f s, %.2fx git log -n 100\n", firstScreen,
                    firstScreen / firstScreenGit);
        std::printf("  git log of all alone:        %.3f s (median; runs %.3f, %.3f, %.3f s)\n", allGit,
                    allGitRuns.at(0), allGitRuns.at(1), allGitRuns.at(2));
        std::printf("  all %lld rows paged and laid out: %.3f s, %.2fx git log (%lld pages of 100)\n",
                    qlonglong(items.items().size()), allPages, allPages / allGit,
                    qlonglong(items.items().size() / 100 + 1));
        std::printf("  the same with the list hidden: %.3f s, %.2fx git log\n", hiddenPages, hiddenPages / allGit);
        std::printf("  all rows in one request:     %.3f s, %.2fx git log\n", wholeHistory,
                    wholeHistory / allGit);
        std::printf("  heap per row: %.0f bytes, %.0f beyond the messages' UTF-8, %.0f beyond all raw strings "
                    "(messages, hashes, ref names)\n",
                    double(heapAfter - heapBefore) / items.items().size(),
                    double(qint64(heapAfter - heapBefore) - messageBytes) / items.items().size(),
                    double(qint64(heapAfter - heapBefore) - rawBytes) / items.items().size());
        std::printf("  scrolling frames: p95 %.2f ms, max %.2f ms\n", frames.at(frames.size() * 95 / 100),
                    frames.last());
    }
    return 0;
}
