// Figures of the stash list: 200 stashes listed by git alone, then read into the model by the
// stash reload (first load, unchanged reload, and after one stash was dropped).
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitRepository.h"
#include "VLGitStashManager.h"
#include "ZODivRepository.h"
#include "ZODivStashCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Has to stay above 100, because stash@{100} is dropped below.
constexpr int StashCount = 200;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(48);
    if (!bench.open())
        return 1;

    TemporaryRepository folders;
    const QString path = folders.makeRepository();
    // Each pass writes new content, as git creates no stash without a change. "stash create" only
    // makes the commit and prints its hash, leaving the working tree alone, and "stash store" puts
    // it in the list. The newest is stash@{0}, so stash@{100} is the one made with i = 99.
    for (int i = 0; i < StashCount; ++i) {
        folders.writeFile(QStringLiteral("repo/README.md"), QByteArray::number(i));
        const QByteArray hash =
            folders.git({"stash", "create", QStringLiteral("stash %1").arg(i)}, "repo").trimmed();
        folders.git(
            {"stash", "store", "-m", QStringLiteral("On main: stash %1").arg(i), QString::fromLatin1(hash)},
            "repo");
    }
    const auto record = bench.recordForRepositoryAtPath(path);
    if (!record)
        return 1;
    std::printf("%d stashes\n", StashCount);

    QElapsedTimer timer;
    timer.start();
    // The time includes running git as well as parsing its output.
    const auto listed = ZODivStashCommands::allStashes(ZODivRepository::repositoryWithPath(path), nullptr);
    bench.printFigure("git stash list, parsed", timer.nsecsElapsed());
    if (!listed || listed->size() != StashCount)
        return 1;

    const auto manager = VLGitStashManager::managerWithRepository(record);
    // The order matters: the first reload fills the model, the second finds the same stashes
    // again, and the drop comes only after both.
    bench.reload(*manager, "stash reload, first load");
    bench.reload(*manager, "stash reload, unchanged");
    folders.git({"stash", "drop", "-q", "stash@{100}"}, "repo");
    bench.reload(*manager, "stash reload, one dropped (100 renumbered)");
    // Counted after the drop, so 199 is the number to expect.
    std::printf("records: %lld\n", qlonglong(record->allStashes().size()));
    return 0;
}
