// Opening a main window over a repository with 20,000 branches and 20,000 tags (by default, packed) whose records the
// store already holds (the user's second open): the time to the first paint of the repository's
// views, to the sidebar showing every branch and tag, the main thread's processor time in those
// spans, and the memory the open window holds per ref (resident set and heap in use, before the
// open and once the sidebar is filled and the main queue drained). Two ways in, side by side, each
// round a fresh process of each, alternating: the repository opened by its path, and a window
// restored at launch into the repository's History from its saved view reference.
// Each way is also opened over a repository with few refs, so that the held memory splits into what
// one more ref costs (the difference between the two opens, per ref between them) and what the
// window holds whatever the number of refs.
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
#include "VLGitRepositoryQueue.h"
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

// The refs of the second open, which shows what the window holds besides its refs.
constexpr int FewRefs = 100;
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

// The refs as one packed-refs file, as a repository with that many refs holds them once git packed
// them: a million loose refs take minutes to write and to delete, and gigabytes of disk.
bool writePackedRefs(const QString& path, int branchCount, int tagCount)
{
    QByteArray head;
    if (!RefBench::runGit(path, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}, {}, &head))
        return false;
    head = head.trimmed() + ' ';
    QList<QByteArray> lines;
    lines.reserve(branchCount + tagCount);
    for (int i = 0; i < branchCount; ++i)
        lines.append(head + "refs/heads/" + branchName(i).toUtf8() + '\n');
    for (int i = 0; i < tagCount; ++i)
        lines.append(head + "refs/tags/" + tagName(i).toUtf8() + '\n');
    // Sorted by name after the hash, which every line shares.
    std::sort(lines.begin(), lines.end());
    QFile file(path + QStringLiteral("/.git/packed-refs"));
    if (!file.open(QIODevice::WriteOnly) || file.write("# pack-refs with: peeled fully-peeled sorted \n") < 0)
        return false;
    for (const QByteArray& line : lines)
        if (file.write(line) != line.size())
            return false;
    return file.flush();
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

// One open in this process over that many refs, as the mode names; prints its figures on one line.
int measureOpen(int argc, char** argv, bool restoredIntoHistory, int refs)
{
    BenchWindowApplication application(argc, argv);
    if (!application.open())
        return 1;
    const int tagCount = refs / 2;
    const int branchCount = refs - tagCount;
    TemporaryRepository folders;
    const QString path = folders.makeRepository(QStringLiteral("repo"));
    if (!writePackedRefs(path, branchCount, tagCount))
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
    // The reloads the open started hold what they read while they run (bringing the refs' records up
    // to date reads every one): the figure is what the window keeps once they have ended.
    pumpMainQueueUntil([] { return VLGitRepositoryQueue::sharedGitRepositoryQueue().operationCount() == 0; },
                       600000);
    drainMainQueue();
    const Memory after = heldMemory();
    std::printf("figures %.1f %.1f %.1f %.1f %.0f %.0f\n", milliseconds(watcher.paintedAt - begin),
                milliseconds(watcher.processorTimeAtPaint - processorBegin), milliseconds(end - begin),
                milliseconds(processorEnd - processorBegin), double(after.resident - before.resident) / refs,
                double(after.heapInUse - before.heapInUse) / refs);
    manager.closeAllWindows();
    drainMainQueue();
    return 0;
}

// The figures of one open over that many refs, run as a process of its own; empty when it failed.
QList<double> figuresOfOpen(const char* mode, int refs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), QString::number(refs)});
    // At a million refs the reloads the open started run for minutes before the memory is read.
    if (!process.waitForFinished(3600000) || process.exitCode() != 0)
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

// The figures of one round of a way in: the open over every ref, then the held memory split with the
// open over few refs, as the labels in main name them.
QList<double> figuresOfRound(const char* mode)
{
    QList<double> figures = figuresOfOpen(mode, refCount());
    const QList<double> few = figuresOfOpen(mode, FewRefs);
    if (figures.isEmpty() || few.isEmpty())
        return {};
    const double refs = refCount();
    for (int memory : {4, 5}) {
        const double heldByFew = few[memory] * FewRefs;
        const double perRef = (figures[memory] * refs - heldByFew) / (refs - FewRefs);
        figures.append(perRef);
        figures.append((heldByFew - perRef * FewRefs) / 1024);
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && (qstrcmp(argv[1], ByPathMode) == 0 || qstrcmp(argv[1], RestoredMode) == 0))
        return measureOpen(argc, argv, qstrcmp(argv[1], RestoredMode) == 0, QByteArray(argv[2]).toInt());
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const char* labels[] = {"open to first paint (ms)",
                            "  main thread busy (ms)",
                            "open to sidebar with every branch and tag (ms)",
                            "  main thread busy (ms)",
                            "held per ref, resident (B)",
                            "held per ref, heap (B)",
                            "held per further ref, resident (B)",
                            "held by the window whatever its refs, resident (KiB)",
                            "held per further ref, heap (B)",
                            "held by the window whatever its refs, heap (KiB)"};
    constexpr int FigureCount = int(std::size(labels));
    const int rounds = BenchWindowApplication::rounds();
    QList<QList<double>> byPath(FigureCount), restored(FigureCount);
    for (int round = 0; round < rounds; ++round) {
        const QList<double> path = figuresOfRound(ByPathMode);
        const QList<double> history = figuresOfRound(RestoredMode);
        if (path.size() != FigureCount || history.size() != FigureCount) {
            std::fprintf(stderr, "an open failed\n");
            return 1;
        }
        for (int i = 0; i < FigureCount; ++i) {
            byPath[i].append(path[i]);
            restored[i].append(history[i]);
        }
    }
    std::printf("window over %d branches and %d tags in folders, their records stored; medians of %d rounds, "
                "a process each, alternating, each way also opened over %d refs; load average %s:\n",
                refCount() - refCount() / 2, refCount() / 2, rounds, FewRefs, benchLoadAverage().c_str());
    std::printf("  %-52s %14s %22s\n", "", "opened by path", "restored into History");
    for (int i = 0; i < FigureCount; ++i)
        std::printf("  %-52s %14.1f %22.1f\n", labels[i], median(byPath[i]), median(restored[i]));
    return 0;
}
