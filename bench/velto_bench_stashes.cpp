// Figures of the stash list: 200 stashes listed by git alone, then read into the model by the
// stash reload (first load, unchanged reload, and after one stash was dropped).
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLGitStashManager.h"
#include "ZODivRepository.h"
#include "ZODivStashCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>

namespace {

constexpr int StashCount = 200;

void printFigure(const char* label, qint64 nanoseconds)
{
    std::printf("%-48s %9.1f ms\n", label, double(nanoseconds) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;

    TemporaryRepository folders;
    const QString path = folders.makeRepository();
    for (int i = 0; i < StashCount; ++i) {
        folders.writeFile(QStringLiteral("repo/README.md"), QByteArray::number(i));
        const QByteArray hash = folders.git({"stash", "create", QStringLiteral("stash %1").arg(i)}, "repo").trimmed();
        folders.git({"stash", "store", "-m", QStringLiteral("On main: stash %1").arg(i), QString::fromLatin1(hash)},
                    "repo");
    }
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    if (!context.save(nullptr))
        return 1;
    std::printf("%d stashes\n", StashCount);

    QElapsedTimer timer;
    timer.start();
    const auto listed = ZODivStashCommands::allStashes(ZODivRepository::repositoryWithPath(path), nullptr);
    printFigure("git stash list, parsed", timer.nsecsElapsed());
    if (!listed || listed->size() != StashCount)
        return 1;

    const auto manager = VLGitStashManager::managerWithRepository(record);
    const auto reload = [&](const char* label) {
        std::atomic<bool> done = false;
        timer.restart();
        manager->reloadWithCompletionHandler([&](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 600000);
        printFigure(label, timer.nsecsElapsed());
    };
    reload("stash reload, first load");
    reload("stash reload, unchanged");
    folders.git({"stash", "drop", "-q", "stash@{100}"}, "repo");
    reload("stash reload, one dropped (100 renumbered)");
    drainMainQueue();
    std::printf("records: %lld\n", qlonglong(record->allStashes().size()));
    return 0;
}
