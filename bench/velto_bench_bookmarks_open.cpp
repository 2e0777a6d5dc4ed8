// A double-click on a repository row of the repositories manager to the first paint of that
// repository's window, over 20 distinct repositories: median and p95, and the wall time of the git
// runs that began and ended inside that span, the most the path can have waited on. The opener is
// the one the application installs: bookmark (already there), then the repository's window.
#include "BenchGitRunLog.h"
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "TemporaryRepository.h"
#include "VLBookmarkDescription.h"
#include "VLBookmarkManager.h"
#include "VLBookmarksController.h"
#include "VLBookmarksSidebarOutlineView.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksViewController.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositoryViewController.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

namespace {

constexpr int Repositories = 20;

// Notes the first paint of the repository view of any main window once armed.
class FirstPaintWatcher : public QObject {
public:
    bool armed = false;
    qint64 paintedAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !armed || paintedAt)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
            VLRepositoryViewController* repository = controller->mainContentViewController().repositoryViewController();
            QWidget* view = repository && repository->isViewLoaded() ? repository->view() : nullptr;
            if (widget && view && (widget == view || view->isAncestorOf(widget)))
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
    const VLBookmarkManager manager = VLBookmarkManager::defaultManager();
    ErrorPtr error;
    manager.createRootBookmarkIfNeeded(&error);
    QList<VLBookmarkDescription> bookmarks;
    for (int i = 0; i < Repositories; ++i) {
        const QString name = QStringLiteral("repository-%1").arg(i, 2, 10, QLatin1Char('0'));
        folders.makeRepository(name);
        bookmarks.append(VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
            QUrl::fromLocalFile(folders.path(name)), {}, name));
    }
    if (!manager.importBookmarksFromBookmarkDescriptions(bookmarks, std::nullopt, 0, &error)) {
        std::printf("could not make the bookmarks\n");
        return 1;
    }
    drainMainQueue();
    gitRuns.install();

    auto& windows = VLMainWindowControllerManager::sharedManager();
    VLBookmarksController::setRepositoryOpener([&windows](const std::shared_ptr<VLGitRepository>& repository, bool) {
        const auto controller = windows.createOrReuseWindowControllerForRepository(repository, nullptr);
        controller->showRepository(repository);
        controller->showWindow();
    });
    QWidget window;
    window.resize(900, 700);
    auto* layout = new QVBoxLayout(&window);
    VLBookmarksViewController bookmarksView;
    layout->addWidget(bookmarksView.view());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    drainMainQueue();
    QTreeWidget* outline = bookmarksView.sidebarViewController().outlineView();

    FirstPaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    std::vector<double> clickToPaint, gitWaited;
    for (int i = 0; i < Repositories; ++i) {
        const auto found = outline->findItems(QStringLiteral("repository-%1").arg(i, 2, 10, QLatin1Char('0')),
                                              Qt::MatchExactly | Qt::MatchRecursive);
        if (found.isEmpty()) {
            std::printf("row %d missing\n", i);
            return 1;
        }
        outline->scrollToItem(found.first());
        const QPoint centre = outline->visualItemRect(found.first()).center();
        watcher.paintedAt = 0;
        watcher.armed = true;
        const qint64 begin = BenchGitRunLog::realtimeNanoseconds();
        // What a double click delivers: a click, then a press that the double click follows.
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, centre);
        QTest::mousePress(outline->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(outline->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(outline->viewport(), Qt::LeftButton, {}, centre);
        pumpMainQueueUntil([&watcher] { return watcher.paintedAt != 0; }, 10000);
        watcher.armed = false;
        const qint64 end = watcher.paintedAt ? watcher.paintedAt : BenchGitRunLog::realtimeNanoseconds();
        clickToPaint.push_back(double(end - begin) / 1e6);
        gitWaited.push_back(gitRuns.millisecondsWithin(begin, end));
        // Let the reload behind the window end before the next one starts.
        pumpMainQueueUntil([] { return false; }, 300);
        windows.closeAllWindows();
        drainMainQueue();
    }
    std::printf("sidebar double-click to first paint, %d repositories: median %.1f ms, p95 %.1f ms\n", Repositories,
                benchPercentile(clickToPaint, 0.5), benchPercentile(clickToPaint, 0.95));
    std::printf("git runs inside that span (the most the path waited on): median %.1f ms, p95 %.1f ms\n",
                benchPercentile(gitWaited, 0.5), benchPercentile(gitWaited, 0.95));
    VLBookmarksController::setRepositoryOpener({});
    windows.removeAllWindowControllers();
    drainMainQueue();
    return 0;
}
