// A double-click on a repository row of the repositories manager to the first paint of that
// repository's window, over 20 distinct repositories: median and p95, and the wall time of the git
// runs that began and ended inside that span, the most the path can have waited on. The opener is
// the one the application installs: bookmark (already there), then the repository's window.
#include "BenchStore.h"
#include "GitRunner.h"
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
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr int Repositories = 20;

qint64 realtimeNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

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
                paintedAt = realtimeNanoseconds();
        }
        return false;
    }
};

double percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(share * double(values.size())))];
}

double gitMillisecondsWithin(const QString& log, qint64 begin, qint64 end)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    double total = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> span = line.split(' ');
        if (span.size() != 2)
            continue;
        const qint64 start = span[0].toLongLong(), stop = span[1].toLongLong();
        if (start >= begin && stop <= end)
            total += double(stop - start) / 1e6;
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    const QString log = folders.path(QStringLiteral("git-runs.log"));
    const QString wrapper = folders.path(QStringLiteral("git-wrapper"));
    {
        QFile script(wrapper);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\ns=$(date +%s%N)\n\"" + QStandardPaths::findExecutable("git").toUtf8() +
                     "\" \"$@\"\nrc=$?\necho \"$s $(date +%s%N)\" >> \"" + log.toUtf8() + "\"\nexit $rc\n");
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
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
    GitRunner::updateSettings([&wrapper](GitRunner::Settings& settings) { settings.executablePath = wrapper; });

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
    application.installEventFilter(&watcher);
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
        const qint64 begin = realtimeNanoseconds();
        QTest::mouseDClick(outline->viewport(), Qt::LeftButton, {}, centre);
        pumpMainQueueUntil([&watcher] { return watcher.paintedAt != 0; }, 10000);
        watcher.armed = false;
        const qint64 end = watcher.paintedAt ? watcher.paintedAt : realtimeNanoseconds();
        clickToPaint.push_back(double(end - begin) / 1e6);
        gitWaited.push_back(gitMillisecondsWithin(log, begin, end));
        // Let the reload behind the window end before the next one starts.
        pumpMainQueueUntil([] { return false; }, 300);
        windows.closeAllWindows();
        drainMainQueue();
    }
    std::printf("sidebar double-click to first paint, %d repositories: median %.1f ms, p95 %.1f ms\n", Repositories,
                percentile(clickToPaint, 0.5), percentile(clickToPaint, 0.95));
    std::printf("git runs inside that span (the most the path waited on): median %.1f ms, p95 %.1f ms\n",
                percentile(gitWaited, 0.5), percentile(gitWaited, 0.95));
    VLBookmarksController::setRepositoryOpener({});
    windows.removeAllWindowControllers();
    drainMainQueue();
    return 0;
}
