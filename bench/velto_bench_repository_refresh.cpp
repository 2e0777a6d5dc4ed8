// Figures of refreshing repository records: 1,000 records reloaded one after another and all at
// once. The records point at a few real repositories, many records each.
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int RecordCount = 1000;
constexpr int RepositoryCount = 4;

// The count only divides the total: 250 ms over 1,000 records prints as 0.250 ms per record.
void printFigure(const char* label, qint64 nanoseconds, int count)
{
    std::printf("%-44s %9.1f ms total %9.3f ms per record\n", label, double(nanoseconds) / 1e6,
                double(nanoseconds) / 1e6 / count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;

    TemporaryRepository folders;
    QList<QUrl> repositoryURLs;
    for (int i = 0; i < RepositoryCount; ++i)
        repositoryURLs.append(QUrl::fromLocalFile(folders.makeRepository(QStringLiteral("repo%1").arg(i))));
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    QList<std::shared_ptr<VLGitRepository>> records;
    // Records take the repositories in turn: 0, 4, 8 and so on share repo0, which gives each
    // repository 250 records.
    for (int i = 0; i < RecordCount; ++i)
        records.append(
            VLGitRepository::repositoryWithFileURL(repositoryURLs.at(i % RepositoryCount), context));
    ErrorPtr error;
    // Saved before any timer starts, so creating and storing the records is in none of the
    // figures.
    if (!context.save(&error)) {
        std::fprintf(stderr, "save: %s\n", qPrintable(error ? error->debugDescription() : QString()));
        return 1;
    }
    std::printf("%d records over %d real repositories (%d records each)\n", RecordCount, RepositoryCount,
                RecordCount / RepositoryCount);

    VLGitRepositoryManager manager;
    QElapsedTimer timer;
    timer.start();
    int failures = 0;
    // Each reload ends before the next begins, so this total is the baseline for the pass that
    // enqueues everything at once.
    for (const auto& record : records)
        failures += manager.reloadRepository(record, nullptr) ? 0 : 1;
    printFigure("synchronous reloads, one after another", timer.nsecsElapsed(), RecordCount);

    timer.restart();
    // The callbacks hold these counters by reference, and the wait below watches this one. It goes
    // up on failure as well as success, so a failed reload cannot keep the wait from ending.
    int finished = 0;
    for (const auto& record : records)
        manager.reloadRepository(record, [&](const ErrorPtr& reloadError) {
            ++finished;
            failures += reloadError ? 1 : 0;
        });
    // The figure runs from the first enqueue to the last callback, so the time to enqueue is part
    // of it.
    pumpMainQueueUntil([&] { return finished == RecordCount; }, 600000);
    printFigure("asynchronous reloads, all enqueued at once", timer.nsecsElapsed(), RecordCount);

    timer.restart();
    manager.validateAllRepositories(nullptr);
    printFigure("validation of all records", timer.nsecsElapsed(), RecordCount);
    // Covers both reload passes, so it can reach 2,000: a repository that fails throughout counts
    // 250 times in each. Validation adds nothing to it.
    std::printf("failed reloads: %d\n", failures);
    drainMainQueue();
    return 0;
}
