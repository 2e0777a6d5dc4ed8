// A pull request's Commits tab in the repository window: a range of 10,000 commits (`git
// fast-import`), its pull request listed in the Pull Requests section of a new window (the account's
// server is the loopback GitLab dialect), selected, and its Commits tab clicked as soon as its detail
// shows; the first rows read, then End held (a scroll to the end every frame) until the last row is
// painted. Timed from the selection's click, beside the same `git log` of the range alone, in turn
// (window, git, window, git ...), with each pair's ratio and the medians, and when the tab's model
// first held the rows (what follows is the outline's own layout and paint). VELTO_BENCH_ROUNDS sets
// the rounds (5). Prints figures only.
#include "BenchGitLabAccount.h"
#include "BenchHistoryLog.h"
#include "BenchPullRequestRange.h"
#include "BenchRowPaintWatcher.h"
#include "BenchTiming.h"
#include "BenchWindowApplication.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLPullRequestsCommitsItemController.h"
#include "VLPullRequestsCommitsViewController.h"
#include "VLPullRequestsDetailViewController.h"
#include "VLPullRequestsListModel.h"
#include "VLPullRequestsListViewController.h"
#include "VLPullRequestsViewController.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int CommitCount = 10000;

VLPullRequestsViewController* section(QWidget* window)
{
    auto* view = window->findChild<QWidget*>(QStringLiteral("VLPullRequestsViewController"));
    return view ? qobject_cast<VLPullRequestsViewController*>(KDViewController::viewControllerForView(view))
                : nullptr;
}

struct WindowRun {
    double firstRow = -1;
    double lastRow = -1;
    // When the tab's model first held its commits' rows: what follows is the outline's layout and paint.
    double rowsInModel = -1;
};

// A new window shows the section listing the pull request.
WindowRun runWindow(const std::shared_ptr<VLGitRepository>& record, quint64 commits)
{
    WindowRun run;
    const auto window =
        VLMainWindowControllerManager::sharedManager().createOrReuseWindowControllerForRepository(record,
                                                                                                  nullptr);
    window->showRepository(record);
    window->window()->resize(1280, 800);
    window->showWindow();
    if (!QTest::qWaitForWindowExposed(window->window()))
        return run;
    window->showPullRequestsForRepositoryWithUUID(record->uuid());
    VLPullRequestsViewController* shown = nullptr;
    pumpMainQueueUntil(
        [&] {
            shown = section(window->window());
            return shown && shown->listViewController().listModel() &&
                   shown->listViewController().listModel()->rowCount() == 1;
        },
        60000);
    if (!shown || shown->listViewController().listModel()->rowCount() != 1) {
        std::fprintf(stderr, "  the section lists no pull request\n");
        return run;
    }
    // The pull request selected, then its Commits tab clicked as soon as its detail shows.
    BenchRowPaintWatcher watcher;
    watcher.clock.start();
    QListView* list = shown->listViewController().tableView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(shown->listViewController().listModel()->index(0)).center());
    VLPullRequestsDetailViewController& detail = shown->detailViewController();
    VLPullRequestsCommitsViewController& tab = detail.commitsViewController();
    pumpMainQueueUntil([&] { return detail.view()->isVisible(); }, 60000);
    QTabBar* tabs = detail.contentViewSwitch();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    if (!pumpMainQueueUntil([&] { return tab.outlineView() && tab.outlineView()->isVisible(); }, 60000)) {
        std::fprintf(stderr, "  the pull request's Commits tab does not show\n");
        return run;
    }
    QTreeView* outline = tab.outlineView();
    QAbstractItemModel* model = outline->model();
    VLPullRequestsCommitsItemController& items = tab.itemController();
    watcher.viewport = outline->viewport();
    watcher.showsFirstRow = [&] {
        return model->rowCount() > 1 && BenchRowPaintWatcher::showsRow(*outline, model->index(1, 0));
    };
    watcher.showsLastRow = [&] {
        const int last = model->rowCount() - 1;
        // The signature pass that may follow changes no row's place.
        return items.totalNumberOfCommits() == commits && last > 0 &&
               BenchRowPaintWatcher::showsRow(*outline, model->index(last, 0));
    };
    const auto noteRows = [&] {
        if (run.rowsInModel < 0 && model->rowCount() > 1)
            run.rowsInModel = double(watcher.clock.nsecsElapsed()) / 1e9;
    };
    noteRows();
    const QMetaObject::Connection inserted =
        QObject::connect(model, &QAbstractItemModel::rowsInserted, noteRows);
    const QMetaObject::Connection reset = QObject::connect(model, &QAbstractItemModel::modelReset, noteRows);
    outline->viewport()->installEventFilter(&watcher);
    outline->viewport()->update();
    QTimer end;
    QObject::connect(&end, &QTimer::timeout, outline, [&] {
        if (watcher.firstRowSeconds >= 0)
            outline->scrollToBottom();
    });
    end.start(16);
    pumpMainQueueUntil([&] { return watcher.lastRowSeconds >= 0; }, 600000);
    end.stop();
    outline->viewport()->removeEventFilter(&watcher);
    QObject::disconnect(inserted);
    QObject::disconnect(reset);
    run.firstRow = watcher.firstRowSeconds;
    run.lastRow = watcher.lastRowSeconds;
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    BenchWindowApplication application(argc, argv);
    if (!application.open())
        return 1;
    const int rounds = BenchWindowApplication::rounds();

    using Range = BenchPullRequestRange;
    const qint64 start = 1767225600; // 2026-01-01
    QByteArray stream =
        Range::commitBlock("refs/heads/main", 1, 0, start, Range::inlineFile("base.txt", "base\n"));
    for (int mark = 2; mark <= CommitCount + 1; ++mark)
        stream += Range::commitBlock(
            "refs/heads/topic", mark, mark - 1, start + mark * 60,
            Range::inlineFile("log-" + QByteArray::number(mark % 100) + ".txt", QByteArray::number(mark)));

    // No token: the account's key-file method reads nothing from a keychain.
    GitLabDialect dialect({});
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    dialect.addProject(1, QStringLiteral("tool"));
    LoopbackHTTPServer server([&](const auto& request) { return dialect.answer(request); });
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const Range range(
        stream,
        makeBenchGitLabAccount(server.url(), VLServiceAccountAuthenticationMethod::SSHPrivateKey, context));
    // The project's own ID, by which the pull request's answers name it.
    range.pullRequest()->repository()->setRepositoryID(QStringLiteral("1"));
    context.save(nullptr);
    dialect.addMergeRequest(QStringLiteral("ada/tool"),
                            GitLabDialect::mergeRequestJSON(1, 1, QStringLiteral("A long topic"),
                                                            dialect.userJSON(), QStringLiteral("topic"),
                                                            QStringLiteral("main"), range.headHash()));
    const GitArguments log = BenchHistoryLog::listLogArguments(
        {range.baseHash() + QStringLiteral("..") + range.headHash()}, {}, false);

    std::printf(
        "Commits tab of a pull request of %d commits in a new window, from the selection to the last row "
        "painted, against git log of the range alone; load average %s\n",
        CommitCount, benchLoadAverage().c_str());
    // A warm-up of each, not counted: the repository's files in the page cache.
    range.gitMilliseconds(log);
    if (runWindow(range.repository(), CommitCount).lastRow < 0)
        return 1;
    std::vector<double> windowRuns, gitRuns, ratios, firstRows, paintsAfterRows;
    for (int round = 0; round < rounds; ++round) {
        const WindowRun window = runWindow(range.repository(), CommitCount);
        const double git = range.gitMilliseconds(log) / 1e3;
        if (window.lastRow < 0) {
            std::fprintf(stderr, "  round %d: the last row never showed\n", round + 1);
            return 1;
        }
        windowRuns.push_back(window.lastRow);
        gitRuns.push_back(git);
        ratios.push_back(window.lastRow / git);
        firstRows.push_back(window.firstRow);
        paintsAfterRows.push_back(window.lastRow - window.rowsInModel);
        std::printf("  round %d: tab %.3f s (rows in the model %.3f s, first rows %.3f s), git log %.3f s, "
                    "%.2fx; load %s\n",
                    round + 1, window.lastRow, window.rowsInModel, window.firstRow, git, window.lastRow / git,
                    benchLoadAverage().c_str());
    }
    std::printf("  median of %d: tab %.3f s, git log %.3f s, ratio %.2fx (goal 1.3); first rows %.3f s; "
                "rows in the model to the last row painted %.3f s; load average %s\n",
                rounds, median(windowRuns), median(gitRuns), median(ratios), median(firstRows),
                median(paintsAfterRows), benchLoadAverage().c_str());
    return 0;
}
