// Figures of the operation engine: enqueueing many waiting operations (time and heap), throughput
// through one repository queue, and what the dependency computation costs per enqueue as the
// registry grows.
#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueue.h"
#include "VLManagedObjectModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <time.h>

namespace {

// Supplies the engine with groups and a write flag and adds no work of its own, so the figures
// show what queueing and scheduling cost. Both values are const and fixed at construction, so the
// engine gets the same answer whenever it asks.
class TrivialOperation : public VLGitRepositoryOperation {
public:
    TrivialOperation(std::shared_ptr<ManagedObjectContext> context,
                     const VLGitRepositoryDescriptor& descriptor, QStringList groups, bool isWrite)
        : VLGitRepositoryOperation(std::move(context), descriptor)
        , m_groups(std::move(groups))
        , m_isWrite(isWrite)
    {
    }
    bool isWriteOperation() const override { return m_isWrite; }
    QStringList groups() const override { return m_groups; }

private:
    const QStringList m_groups;
    const bool m_isWrite;
};

// Mixed groups: mostly reads of one or two groups, a fifth writes, a few of the default eight.
QList<std::shared_ptr<TrivialOperation>> makeOperations(int count,
                                                        const std::shared_ptr<ManagedObjectContext>& context,
                                                        const VLGitRepositoryDescriptor& descriptor)
{
    const QStringList all = VLGitRepositoryOperation::defaultGroups() +
                            QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)};
    // The fixed seed gives the same sequence on every run, so two runs of the bench enqueue the
    // same mix and their figures can be compared. Changing the number or order of random() calls
    // below changes the mix.
    std::mt19937 random(42);
    QList<std::shared_ptr<TrivialOperation>> operations;
    operations.reserve(count);
    for (int i = 0; i < count; ++i) {
        // One draw from 0 to 19 decides both the groups and the write flag. Kinds 0 to 3 are
        // writes, 4 in 20; kind 0 takes the default groups. Kind 3 is therefore a write with two
        // groups, kind 6 a read with two, and kind 7 a read with one.
        const int kind = int(random() % 20);
        QStringList groups;
        if (kind == 0)
            groups = VLGitRepositoryOperation::defaultGroups();
        else
            groups = {all.at(int(random() % all.size()))};
        // Holds for kinds 0, 3, 6, 9, 12, 15 and 18. The second draw is independent of the first,
        // so a group can appear twice in one list.
        if (kind % 3 == 0)
            groups.append(all.at(int(random() % all.size())));
        operations.append(std::make_shared<TrivialOperation>(context, descriptor, groups, kind < 4));
    }
    return operations;
}

// The enqueueing thread's own time, apart from what other processes on the machine take from it.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Bytes that malloc has handed out and not yet got back, in MiB. Memory already freed but still
// held by the allocator is not in the figure, so a difference of two readings shows live growth.
double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    auto store = std::make_shared<KDCoreDataStore>(folder.filePath(QStringLiteral("Velto.sqlite3")),
                                                   QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                                                   VLManagedObjectModel::sharedModel());
    ErrorPtr error;
    if (!store->initialize(&error)) {
        std::fprintf(stderr, "store: %s\n", qPrintable(error ? error->debugDescription() : QString()));
        return 1;
    }
    const auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    const auto repository =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folder.path()), *context);
    context->save(nullptr);
    const VLGitRepositoryDescriptor descriptor(*repository);
    const auto queue = VLGitRepositoryQueue::sharedQueueForRepository(repository);

    // Everything waits at once: what the registry and the dependencies cost in time and memory.
    {
        constexpr int Waiting = 16000;
        OperationQueue& shared = VLGitRepositoryQueue::sharedGitRepositoryQueue();
        // Suspended before the first enqueue so that no operation finishes and leaves while later
        // ones are added; each enqueue then meets all the earlier ones.
        shared.setSuspended(true);
        const auto operations = makeOperations(Waiting, context, descriptor);
        // Read after the operations are built and before the clocks start. The growth is thus what
        // enqueueing adds, not the operations themselves, and the heap reading costs no measured
        // time.
        const double heapBefore = heapMiB();
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadMilliseconds();
        for (const auto& operation : operations)
            queue->enqueueOperation(operation, nullptr);
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        const double cpu = threadMilliseconds() - cpuBefore;
        const double heapGrowth = heapMiB() - heapBefore;
        // Summed while the queue is still suspended and after the timings are taken, so counting
        // does not lengthen them.
        qsizetype dependencies = 0;
        for (const auto& operation : operations)
            dependencies += operation->dependencies().size();
        std::printf(
            "%d mixed operations waiting at once: enqueued in %.1f ms (%.1f ms of the thread's CPU time), "
            "heap grown by %.1f MiB, %lld dependencies in all\n",
            Waiting, elapsed, cpu, heapGrowth, static_cast<long long>(dependencies));
        // Restarted just before the queue resumes, so the second figure covers running alone.
        // Waiting on each operation in turn ends when the slowest has finished, and leaves nothing
        // of this block waiting when the next one starts.
        timer.restart();
        shared.setSuspended(false);
        for (const auto& operation : operations)
            operation->waitUntilFinished();
        std::printf("  and all of them run in %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);
    }
    constexpr int Count = 10000;
    {
        const auto operations = makeOperations(Count, context, descriptor);
        QElapsedTimer timer;
        timer.start();
        for (const auto& operation : operations)
            queue->enqueueOperation(operation, nullptr);
        // The queue is running here, so operations start while others are still being enqueued.
        // This reading splits off the enqueueing part; the timer runs on to the last finish. With
        // 50 ms of enqueueing and 0.5 s in all, 10000 operations give 5.00 us each and 20000
        // operations/s.
        const qint64 enqueued = timer.nsecsElapsed();
        for (const auto& operation : operations)
            operation->waitUntilFinished();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        std::printf("throughput: %d trivial operations, mixed groups: %.3f s, %.0f operations/s (enqueue "
                    "%.2f us each)\n",
                    Count, seconds, Count / seconds, double(enqueued) / 1e3 / Count);
    }
    // With the shared queue suspended every operation stays registered, so the registry grows.
    for (const int registered : {100, 1000, 10000}) {
        OperationQueue& shared = VLGitRepositoryQueue::sharedGitRepositoryQueue();
        shared.setSuspended(true);
        const auto operations = makeOperations(registered, context, descriptor);
        QElapsedTimer timer;
        qint64 lastTenth = 0;
        timer.start();
        for (int i = 0; i < registered; ++i) {
            // Taken before the first enqueue of the last tenth. For 1000 registered that is index
            // 900, so total minus lastTenth covers the 100 enqueues from 900 to 999, the ones that
            // meet the fullest registry.
            if (i == registered - registered / 10)
                lastTenth = timer.nsecsElapsed();
            queue->enqueueOperation(operations.at(i), nullptr);
        }
        const qint64 total = timer.nsecsElapsed();
        std::printf("dependency computation: %5d registered: %.2f us per enqueue on average, %.2f us over "
                    "the last tenth\n",
                    registered, double(total) / 1e3 / registered,
                    double(total - lastTenth) / 1e3 / (registered / 10));
        // Resuming and waiting for all of them empties this round's load, so the next size grows
        // from its own operations and not from leftovers.
        shared.setSuspended(false);
        for (const auto& operation : operations)
            operation->waitUntilFinished();
    }
    return 0;
}
