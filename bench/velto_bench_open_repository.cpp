// Opening a stored repository in a main window (what the repositories list's double-click runs) to
// the window's first paint of the repository's views, over 20 distinct repositories: median and p95,
// and the wall time of the git runs that began and ended inside that span, the most the path can
// have waited on (the reload runs behind it). Git goes through a wrapper that logs each run's span.
#include "BenchGitRunLog.h"
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryViewController.h"

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repositories = 20;

// Notes the first paint of a widget inside the given view once armed.
class FirstPaintWatcher : public QObject {
public:
    QWidget* view = nullptr;
    qint64 paintedAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && view && !paintedAt) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == view || view->isAncestorOf(widget)))
                paintedAt = BenchGitRunLog::realtimeNanoseconds();
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    const BenchGitRunLog gitRuns(folders);

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    std::vector<std::shared_ptr<VLGitRepository>> records;
    for (int i = 0; i < Repositories; ++i) {
        const QString name = QStringLiteral("repository-%1").arg(i);
        folders.makeRepository(name);
        records.push_back(VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folders.path(name)), context));
    }
    if (!context.save(nullptr))
        return 1;
    gitRuns.install();

    FirstPaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    std::vector<double> openToPaint, gitWaited;
    auto& manager = VLMainWindowControllerManager::sharedManager();
    for (const auto& repository : records) {
        watcher.paintedAt = 0;
        const qint64 begin = BenchGitRunLog::realtimeNanoseconds();
        const auto controller = manager.createOrReuseWindowControllerForRepository(repository, nullptr);
        controller->showRepository(repository);
        watcher.view = controller->mainContentViewController().repositoryViewController()->view();
        controller->showWindow();
        pumpMainQueueUntil([&watcher] { return watcher.paintedAt != 0; });
        const qint64 end = watcher.paintedAt;
        openToPaint.push_back(double(end - begin) / 1e6);
        gitWaited.push_back(gitRuns.millisecondsWithin(begin, end));
        // Let the reload behind the window end before the next one starts.
        pumpMainQueueUntil([] { return false; }, 300);
        controller->close();
        drainMainQueue();
    }
    std::printf("open repository to first paint, %d repositories: median %.1f ms, p95 %.1f ms\n", Repositories,
                benchPercentile(openToPaint, 0.5), benchPercentile(openToPaint, 0.95));
    std::printf("git runs inside that span (the most the path waited on): median %.1f ms, p95 %.1f ms\n",
                benchPercentile(gitWaited, 0.5), benchPercentile(gitWaited, 0.95));
    manager.closeAllWindows();
    drainMainQueue();
    return 0;
}
