// Figures of the branch list: 20,000 branches made with `git update-ref --stdin`, listed by the
// for-each-ref format alone, then read into the model by the branch reload (first load, unchanged
// reload with the memory its kept listing takes, after 1,000 branches moved); and ahead/behind of
// 1,000 tracking branches in the one for-each-ref pass against one `rev-list --left-right --count`
// per branch, 8 at a time.
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitBranchManager.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <vector>

namespace {

// The labels printed below spell some of these counts out, such as "1,000 moved", so a changed
// constant needs its label changed too. MovedCount has to stay at or below BranchCount: a higher
// number would create new branches in the move step instead of only moving old ones.
constexpr int BranchCount = 20000;
constexpr int MovedCount = 1000;
constexpr int TrackingCount = 1000;

// Builds the standard input for `git update-ref --stdin`, one line per branch: count 2 with prefix
// "b" gives updates of refs/heads/b0 and refs/heads/b1. No old value is given, so the same text
// creates a missing ref or overwrites an existing one, and one git process handles them all.
QByteArray updateInstructions(int count, const char* prefix, const QByteArray& commit)
{
    QByteArray input;
    for (int i = 0; i < count; ++i)
        input += QByteArray("update refs/heads/") + prefix + QByteArray::number(i) + ' ' + commit + '\n';
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(60);
    if (!bench.open())
        return 1;

    TemporaryRepository folders;
    const QString path = folders.makeRepository();
    // Trimmed because the hash is spliced into an instruction line, where git's closing newline
    // would add an empty line. `first` and `second` are two different commits, so the later step
    // really changes what a branch points to.
    const QByteArray first = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    folders.writeFile(QStringLiteral("repo/more.txt"), "more\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("more"));
    const QByteArray second = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, updateInstructions(BranchCount, "b", first)))
        return 1;
    std::printf("%d branches\n", BranchCount);

    const auto record = bench.recordForRepositoryAtPath(path);
    if (!record)
        return 1;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);

    QElapsedTimer timer;
    // The second listing, once the refs are in the file cache, is the reference.
    ZODivBranchCommands::allBranches(repository, nullptr);
    // Kept outside the lambda because the size check and the bytes per branch further down read
    // the latest listing.
    std::optional<QList<ZODivBranch>> listed;
    // Serves both as a single measurement and as the reference that medianRatio() runs beside the
    // reload, hence the returned time.
    const auto list = [&] {
        timer.restart();
        listed = ZODivBranchCommands::allBranches(repository, nullptr);
        const qint64 elapsed = timer.nsecsElapsed();
        bench.printFigure("for-each-ref branch format alone, parsed", elapsed);
        return elapsed;
    };
    const qint64 listing = list();
    // The extra one is the branch the repository started with: 20,000 + 1 = 20,001.
    if (!listed || listed->size() != BranchCount + 1)
        return 1;

    const auto manager = VLGitBranchManager::managerWithRepository(record);
    bench.reload(*manager, "branch reload, first load");
    bench.printRatio(
        "unchanged reload / listing alone, median of 3",
        RefBench::medianRatio([&] { return bench.reload(*manager, "branch reload, unchanged"); }, list));
    const auto kept = VLGitKeptRefListings::sharedListings().branchListingForRepository(*record);
    std::printf("kept listing: %lld bytes, %.1f a branch\n", qlonglong(kept->keptBytes()),
                double(kept->keptBytes()) / double(listed->size()));
    // What an unchanged reload costs once something else wrote the records: every record is read.
    kept->drop();
    // Set against the single listing timed at the start, not against a fresh one or a median.
    const qint64 dropped = bench.reload(*manager, "branch reload, unchanged, kept listing dropped");
    bench.printRatio("that reload / listing alone", dropped, listing);
    // The same prefix names b0 to b999 again, so these refs move from the first commit to the
    // second and the other 19,000 stay.
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, updateInstructions(MovedCount, "b", second)))
        return 1;
    bench.reload(*manager, "branch reload, 1,000 moved");
    std::printf("records: %lld\n", qlonglong(record->allBranches().size()));

    // 1,000 branches, each behind main by one commit and tracking it.
    TemporaryRepository trackingFolders;
    const QString trackingPath = trackingFolders.makeRepository();
    // Read before the next commit, so every t branch stays at the parent of main's tip: 0 ahead, 1
    // behind.
    const QByteArray base = trackingFolders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    trackingFolders.writeFile(QStringLiteral("repo/more.txt"), "more\n");
    trackingFolders.commitAll(QStringLiteral("repo"), QStringLiteral("more"));
    if (!RefBench::runGit(trackingPath, {"update-ref", "--stdin"},
                          updateInstructions(TrackingCount, "t", base)))
        return 1;
    QFile config(trackingPath + QStringLiteral("/.git/config"));
    if (!config.open(QIODevice::Append))
        return 1;
    // With "." as the remote the upstream is the local main itself, so neither a remote nor a
    // fetch is needed.
    for (int i = 0; i < TrackingCount; ++i)
        config.write("[branch \"t" + QByteArray::number(i) +
                     "\"]\n\tremote = .\n\tmerge = refs/heads/main\n");
    config.close();
    std::printf("%d tracking branches (git %s)\n", TrackingCount, "without %(ahead-behind:), before 2.41");

    const ZODivRepository trackingRepository = ZODivRepository::repositoryWithPath(trackingPath);
    timer.restart();
    const auto tracking = ZODivBranchCommands::allBranches(trackingRepository, nullptr);
    bench.printFigure("ahead/behind of all in one for-each-ref pass", timer.nsecsElapsed());
    if (!tracking || tracking->value(1).commitsBehind != 1)
        return 1;

    timer.restart();
    std::vector<std::unique_ptr<QProcess>> running;
    int next = 0;
    // Runs until every branch is started and the last processes are collected. It waits for the
    // oldest one, so a later process that ends sooner holds its place until it reaches the front,
    // and at most 8 run at once.
    while (next < TrackingCount || !running.empty()) {
        while (next < TrackingCount && running.size() < 8) {
            auto process = std::make_unique<QProcess>();
            process->setWorkingDirectory(trackingPath);
            process->start(QStringLiteral("git"),
                           {QStringLiteral("rev-list"), QStringLiteral("--left-right"),
                            QStringLiteral("--count"),
                            QStringLiteral("refs/heads/t%1...refs/heads/main").arg(next++)});
            running.push_back(std::move(process));
        }
        // Waits without a time limit, and before the erase: destroying a QProcess that still runs
        // would kill it.
        running.front()->waitForFinished(-1);
        running.erase(running.begin());
    }
    bench.printFigure("ahead/behind by rev-list per branch, 8 in parallel", timer.nsecsElapsed());
    return 0;
}
