// Opening a main window over a repository with 20,000 branches and 20,000 tags (by default) whose records the
// store already holds (the user's second open): the time to the first paint of the repository's
// views, to the sidebar showing every branch and tag, the main thread's processor time in those
// spans, and the memory the open window holds per ref (resident set and heap in use, before the
// open and once the sidebar is filled and the main queue drained). Two ways in, side by side, each
// round a fresh process of each, alternating: the repository opened by its path, and a window
// restored at launch into the repository's History from its saved view reference.
// VELTO_BENCH_REFS sets the number of refs (40,000), VELTO_BENCH_ROUNDS the rounds (5).
#include "BenchTiming.h"
#include "BenchGitRunLog.h"
#include "BenchWindowApplication.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitBranchManager.h"
#include "VLGitRepository.h"
#include "VLGitTagManager.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLViewReferenceManager.h"
#include "VLWindowRestorationController.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace {

// Half of them branches, half tags: VELTO_BENCH_REFS (40,000 by default).
int refCount()
{
    const int refs = qEnvironmentVariableIntValue("VELTO_BENCH_REFS");
    return refs > 0 ? refs : 40000;
}

constexpr int RefsPerFolder = 200;
constexpr char ByPathMode[] = "--by-path";
constexpr char RestoredMode[] = "--restored-into-history";

QString branchName(int index)
{
    return QStringLiteral("team%1/topic%2").arg(index / RefsPerFolder).arg(index);
}

QString tagName(int index)
{
    return QStringLiteral("release%1/v%2").arg(index / RefsPerFolder).arg(index);
}

// Notes the first paint of a widget inside the given view once armed.
class FirstPaintWatcher : public QObject {
public:
    QWidget* view = nullptr;
    qint64 paintedAt = 0;
    qint64 processorTimeAtPaint = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

qint64 mainThreadProcessorNanoseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool FirstPaintWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && view && !paintedAt) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == view || view->isAncestorOf(widget))) {
            paintedAt = BenchGitRunLog::realtimeNanoseconds();
            processorTimeAtPaint = mainThreadProcessorNanoseconds();
        }
    }
    return false;
}

struct Memory {
    qint64 resident = 0;
    qint64 heapInUse = 0;
};

// What the process holds once freed memory went back: resident pages and the heap's allocated bytes.
Memory heldMemory()
{
    malloc_trim(0);
    Memory memory;
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            memory.resident = fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
    }
    memory.heapInUse = qint64(mallinfo2().uordblks);
    return memory;
}

template <class Manager> bool reload(const std::shared_ptr<Manager>& manager)
{
    std::atomic<bool> done = false;
    manager->reloadWithCompletionHandler([&](const auto&) { done = true; });
    const bool ended = pumpMainQueueUntil([&] { return done.load(); }, 600000);
    drainMainQueue();
    return ended;
}

int leafCount(const KDTreeNode& node)
{
    int count = 0;
    for (const KDTreeNode::Pointer& child : node.childNodes())
        count += child->childNodes().isEmpty() ? 1 : leafCount(*child);
    return count;
}

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// One open in this process, as the mode names; prints its figures on one line.
int measureOpen(int argc, char** argv, bool restoredIntoHistory)
{
    BenchWindowApplication application(argc, argv);
    if (!application.open())
        return 1;
    const int tagCount = refCount() / 2;
    const int branchCount = refCount() - tagCount;
    TemporaryRepository folders;
    const QString path = folders.makeRepository(QStringLiteral("repo"));
    QByteArray input;
    for (int i = 0; i < branchCount; ++i)
        input += "create refs/heads/" + branchName(i).toUtf8() + " HEAD\n";
    for (int i = 0; i < tagCount; ++i)
        input += "create refs/tags/" + tagName(i).toUtf8() + " HEAD\n";
    if (!RefBench::runGit(path, {QStringLiteral("update-ref"), QStringLiteral("--stdin")}, input))
        return 1;

    // The records as an earlier open left them in the store; none is loaded in the main context.
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ObjectID recordID;
    {
        const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
        if (!record || !context.save(nullptr))
            return 1;
        if (!reload(VLGitBranchManager::managerWithRepository(record)) ||
            !reload(VLGitTagManager::managerWithRepository(record)))
            return 1;
        recordID = record->objectID();
    }
    const auto record = std::dynamic_pointer_cast<VLGitRepository>(context.existingObjectWithID(recordID, nullptr));
    if (!record)
        return 1;
    const Memory before = heldMemory();

    FirstPaintWatcher watcher;
    qApp->installEventFilter(&watcher);
    const qint64 begin = BenchGitRunLog::realtimeNanoseconds();
    const qint64 processorBegin = mainThreadProcessorNanoseconds();
    auto& manager = VLMainWindowControllerManager::sharedManager();
    std::shared_ptr<VLMainWindowController> controller;
    if (restoredIntoHistory) {
        // As the launch restores a window from the window-state file.
        const QVariantMap state{{QStringLiteral("viewReferenceURL"),
                                 QStringLiteral("/repository/%1/history").arg(record->uuid())}};
        VLWindowRestorationController::restoreWindowWithIdentifier(
            QString::fromLatin1(VLMainWindowIdentifier), state, [&](QWidget* window) {
                controller = manager.windowControllerForWindow(window);
                if (controller)
                    watcher.view = controller->mainContentViewController().repositoryViewController()->view();
                if (window)
                    window->show();
            });
    } else {
        controller = manager.createOrReuseWindowControllerForRepository(record, nullptr);
        controller->showRepository(record);
        watcher.view = controller->mainContentViewController().repositoryViewController()->view();
        controller->showWindow();
    }
    if (!controller || !watcher.view) {
        std::fprintf(stderr, "no window over the repository\n");
        return 1;
    }
    pumpMainQueueUntil([&] { return watcher.paintedAt != 0; }, 600000);
    auto& sidebar = dynamic_cast<VLRepositorySidebarViewController&>(
        *controller->mainContentViewController().repositoryViewController()->sidebarViewController());
    // Rows counted in the item tree (the branches besides the first commit's own): a lookup by name
    // would read the records on this thread.
    const bool filled = pumpMainQueueUntil(
        [&] {
            const auto* items = sidebar.sidebarItemsController();
            return items && leafCount(*items->branchesGroupItem()) > branchCount &&
                   leafCount(*items->tagsGroupItem()) == tagCount;
        },
        600000);
    const qint64 end = BenchGitRunLog::realtimeNanoseconds();
    const qint64 processorEnd = mainThreadProcessorNanoseconds();
    if (!filled) {
        std::fprintf(stderr, "the sidebar never showed every branch and tag\n");
        return 1;
    }
    drainMainQueue();
    const Memory after = heldMemory();
    const int refs = branchCount + tagCount;
    std::printf("figures %.1f %.1f %.1f %.1f %.0f %.0f\n", milliseconds(watcher.paintedAt - begin),
                milliseconds(watcher.processorTimeAtPaint - processorBegin), milliseconds(end - begin),
                milliseconds(processorEnd - processorBegin), double(after.resident - before.resident) / refs,
                double(after.heapInUse - before.heapInUse) / refs);
    manager.closeAllWindows();
    drainMainQueue();
    return 0;
}

// The figures of one open, run as a process of its own; empty when it failed.
QList<double> figuresOfOpen(const char* mode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    if (!process.waitForFinished(900000) || process.exitCode() != 0)
        return {};
    QList<double> figures;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("figures "))
            continue;
        for (const QByteArray& field : line.mid(8).split(' '))
            figures.append(field.toDouble());
    }
    return figures.size() == 6 ? figures : QList<double>();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (qstrcmp(argv[1], ByPathMode) == 0 || qstrcmp(argv[1], RestoredMode) == 0))
        return measureOpen(argc, argv, qstrcmp(argv[1], RestoredMode) == 0);
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = BenchWindowApplication::rounds();
    QList<QList<double>> byPath(6), restored(6);
    for (int round = 0; round < rounds; ++round) {
        const QList<double> path = figuresOfOpen(ByPathMode);
        const QList<double> history = figuresOfOpen(RestoredMode);
        if (path.isEmpty() || history.isEmpty()) {
            std::fprintf(stderr, "an open failed\n");
            return 1;
        }
        for (int i = 0; i < 6; ++i) {
            byPath[i].append(path[i]);
            restored[i].append(history[i]);
        }
    }
    const char* labels[] = {"open to first paint (ms)",
                            "  main thread busy (ms)",
                            "open to sidebar with every branch and tag (ms)",
                            "  main thread busy (ms)",
                            "held per ref, resident (B)",
                            "held per ref, heap (B)"};
    std::printf("window over %d branches and %d tags in folders, their records stored; medians of %d rounds, "
                "a process each, alternating; load average %s:\n",
                refCount() - refCount() / 2, refCount() / 2, rounds, benchLoadAverage().c_str());
    std::printf("  %-48s %14s %22s\n", "", "opened by path", "restored into History");
    for (int i = 0; i < 6; ++i)
        std::printf("  %-48s %14.1f %22.1f\n", labels[i], median(byPath[i]), median(restored[i]));
    return 0;
}
