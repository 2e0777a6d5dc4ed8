// Figures of fetch and the remote activity log, each the median and 95th percentile of its rounds:
// a remote with 10,000 new branches fetched into the model (the fetch, then the remotes reload that
// saves the records and merges them into the main context) against `git fetch` alone plus one
// for-each-ref, goal 1.3x; the main-thread progress hops of eight fetches of a 60 MB pack running
// side by side, per second, goal at most 30; the activity detail fed 5 MB in chunks; a list of 2,000
// runs reloaded. Run it with QT_QPA_PLATFORM=offscreen.
#include "BenchDetachedRemoval.h"
#include "BenchStore.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitFetchOperation.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueue.h"
#include "VLRemoteActivityViewController.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// The labels printed below spell out this and the other sizes as text, so a change here needs the
// same change there.
constexpr int NewBranchCount = 10000;
constexpr int NewRefsRounds = 5;
constexpr int ConcurrentFetchCount = 8;
constexpr int ProgressRounds = 3;
constexpr qsizetype PackBytes = 60 * 1024 * 1024;
// 62,914,560 bytes over 20,480 files is exactly 3,072 each, a multiple of 4, which the filling by
// 32-bit words relies on.
constexpr int PackFileCount = 20480; // of 3 KB each
constexpr qsizetype DetailBytes = 5 * 1024 * 1024;
constexpr qsizetype DetailChunkBytes = 16 * 1024;
constexpr int DetailRounds = 5;
// Includes the runs left by the detail rounds, so 1,995 more are made to reach 2,000.
constexpr int ListedRunCount = 2000;
constexpr int ListRounds = 10;
// An int, as printf requires for a width passed through an asterisk.
constexpr int LabelWidth = 64;

// Sorts its own copy and takes the value at fraction times size, rounded down and kept within the
// list. With 5 values the median is index 2 and the 95th percentile index 4 (from 4.75), the
// largest; with 10 values the median is index 5, the upper of the middle two. The list must not be
// empty.
double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

void printFigures(const char* label, const QList<double>& values, const char* unit)
{
    std::printf("%-*s median %9.2f %s, p95 %9.2f %s (%lld rounds)\n", LabelWidth, label,
                percentile(values, 0.5), unit, percentile(values, 0.95), unit,
                static_cast<long long>(values.size()));
}

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

// Adds a record for the repository to the main context and saves it. Null means that the save
// failed.
std::shared_ptr<VLGitRepository> recordAt(const QString& path)
{
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    return context.save(nullptr) ? record : nullptr;
}

// Times work that ends in a callback. The start function receives a callable to invoke, from
// whichever thread, once the work is over, and the main queue is pumped until then. The flag is
// atomic for that reason, and it can be captured by reference because this frame waits for it.
template <class Start> qint64 timeUntilDone(Start start)
{
    std::atomic<bool> done = false;
    QElapsedTimer timer;
    timer.start();
    start([&] { done = true; });
    pumpMainQueueUntil([&] { return done.load(); }, 600000);
    // Main-queue work that the operation left behind counts towards its time.
    drainMainQueue();
    return timer.nsecsElapsed();
}

// Each round the remote gains 10,000 branches, fetched by two fresh clones: "repo-N" into the model,
// "reference-N" with git alone, the reference first.
bool benchNewRefs(TemporaryRepository& folders)
{
    // The remote starts with main alone, so every clone knows one branch before the new ones
    // appear.
    const QString remote = folders.makeBareRepository("many.git");
    folders.makeRepository("seed");
    const QString URL = QUrl::fromLocalFile(remote).toString();
    folders.git({"push", "-q", URL, "main"}, "seed");
    const QByteArray head = folders.git({"rev-parse", "HEAD"}, "seed").trimmed();
    QByteArray creations;
    QByteArray deletions;
    // Both scripts are built once and reused by every round: one adds all the branches and the
    // other restores the remote.
    for (int i = 0; i < NewBranchCount; ++i) {
        creations += "create refs/heads/b" + QByteArray::number(i) + ' ' + head + '\n';
        deletions += "delete refs/heads/b" + QByteArray::number(i) + '\n';
    }
    QList<double> references;
    QList<double> models;
    QList<double> reloads;
    QList<double> ratios;
    for (int round = 0; round < NewRefsRounds; ++round) {
        const QString repo = QStringLiteral("repo-%1").arg(round);
        const QString reference = QStringLiteral("reference-%1").arg(round);
        // Cloning has to come before the branches are created, or the clones would already hold
        // them and the fetches would bring nothing.
        for (const QString& name : {repo, reference})
            folders.git({"clone", "-q", URL, name});
        if (!RefBench::runGit(remote, {"update-ref", "--stdin"}, creations))
            return false;
        const auto record = recordAt(folders.path(repo));
        if (!record)
            return false;
        auto remotes = VLGitRemoteManager::managerWithRepository(record);
        // This untimed reload brings origin into the model, and remoteForName below needs that
        // record.
        timeUntilDone([&](auto done) { remotes->reloadWithCompletionHandler([done](const auto&) { done(); }); });

        QElapsedTimer timer;
        timer.start();
        // The reference includes the start of two git processes, the fetch and then a listing of
        // the refs it wrote.
        RefBench::runGit(folders.path(reference), {"fetch", "-q", "origin"});
        RefBench::runGit(folders.path(reference), {"for-each-ref", "--format=%(refname)%00%(objectname)%00%(symref)%00",
                                                    "refs/remotes/"});
        const qint64 referenceTime = timer.nsecsElapsed();

        const auto origin = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
        // Started inside the fetch's handler and read after timeUntilDone returns, so it covers
        // the reload and the final drain but not the fetch.
        QElapsedTimer reloadTimer;
        const qint64 modelTime = timeUntilDone([&](auto done) {
            VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemote(
                origin, {}, 0,
                [done, remotes, &reloadTimer](const std::optional<VLGitFetchResult>& result, const ErrorPtr&) {
                    if (!result || !result->hasUpdates)
                        std::printf("the fetch brought nothing\n");
                    // The reload is queued, so it begins after the fetch handler has returned.
                    // done is passed on to the reload's handler, which makes the model time span
                    // both steps.
                    MainQueue::async([done, remotes, &reloadTimer] {
                        reloadTimer.start();
                        remotes->reloadWithCompletionHandler([done](const auto&) { done(); });
                    });
                });
        });
        reloads.append(milliseconds(reloadTimer.nsecsElapsed()));
        // The clone already had main, so a complete fetch gives at least 10,001 branches. Exactly
        // 10,000 means that one is missing.
        if (record->remoteForName("origin")->allRemoteBranches().size() <= NewBranchCount)
            return false;
        references.append(milliseconds(referenceTime));
        models.append(milliseconds(modelTime));
        // Each round is divided by its own reference and the median taken of the ratios, so a slow
        // spell of the machine that hits both sides matters less.
        ratios.append(double(modelTime) / double(referenceTime));
        // The create lines of the next round fail for a branch that still exists, so the remote is
        // emptied of them again.
        if (!RefBench::runGit(remote, {"update-ref", "--stdin"}, deletions))
            return false;
    }
    printFigures("git fetch of 10,000 new branches + for-each-ref (reference)", references, "ms");
    printFigures("fetch + remotes reload into the model", models, "ms");
    printFigures("of which the remotes reload (git, parse, records, save)", reloads, "ms");
    printFigures("fetch into the model / reference, each round (goal 1.3)", ratios, "x ");
    return true;
}

// Each round a fresh repository with eight remotes of one server fetches them all at once: each
// fetch gets the whole pack.
bool benchProgressHops(TemporaryRepository& folders, VLGitRemoteActivityRecorder& recorder)
{
    // Many small incompressible files, so that git redraws its object and delta meters often, as for
    // a real history, rather than once a second for one large blob.
    const QString remote = folders.makeBareRepository("big.git");
    // A fixed seed gives the same contents, and so the same pack, in every run.
    QRandomGenerator generator(7);
    QByteArray stream;
    stream.reserve(PackBytes + PackFileCount * 64);
    QByteArray tree;
    // Counts from 1 because fast-import reserves mark 0.
    for (int i = 1; i <= PackFileCount; ++i) {
        QByteArray contents(PackBytes / PackFileCount, Qt::Uninitialized);
        // Fills all 3,072 bytes as 768 words, so the array can be created uninitialized.
        generator.fillRange(reinterpret_cast<quint32*>(contents.data()), contents.size() / int(sizeof(quint32)));
        // fast-import reads exactly as many bytes as the data line states, so the length must come
        // from the contents themselves, which may contain newlines.
        stream += "blob\nmark :" + QByteArray::number(i) + "\ndata " + QByteArray::number(contents.size()) + '\n' +
                  contents + '\n';
        // The files are spread over 100 folders by number; file 20480 goes to noise/80.
        tree += "M 100644 :" + QByteArray::number(i) + " noise/" + QByteArray::number(i % 100) + '/' +
                QByteArray::number(i) + ".bin\n";
    }
    // The commit follows all the blobs because its tree lines refer to their marks. The 5 is the
    // length of the message "noise".
    stream += "commit refs/heads/main\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata 5\nnoise\n" + tree;
    folders.makeRepositoryFromFastImport(stream, "bigseed");
    const QString URL = QUrl::fromLocalFile(remote).toString();
    folders.git({"push", "-q", URL, "main"}, "bigseed");
    QList<double> durations;
    QList<double> hopCounts;
    QList<double> hopRates;
    for (int round = 0; round < ProgressRounds; ++round) {
        // Objects that were fetched once would not be sent again, so no repository is reused
        // between rounds.
        const QString fetcher = QStringLiteral("fetcher-%1").arg(round);
        folders.makeRepository(fetcher);
        for (int i = 0; i < ConcurrentFetchCount; ++i)
            folders.git({"remote", "add", "r" + QString::number(i), URL}, fetcher);
        const auto record = recordAt(folders.path(fetcher));
        if (!record)
            return false;
        auto remotes = VLGitRemoteManager::managerWithRepository(record);
        // The eight remotes were added by git, and allRemotes lists them only after this reload.
        timeUntilDone([&](auto done) { remotes->reloadWithCompletionHandler([done](const auto&) { done(); }); });
        // The recorder's count runs on across rounds and also covers the earlier fetches, so a
        // round is measured as a difference.
        const qint64 hopsBefore = recorder.progressHopCount();
        std::atomic<int> finished = 0;
        QElapsedTimer timer;
        timer.start();
        // Starts every fetch without waiting for the one before, so they can overlap.
        for (const auto& candidate : record->allRemotes())
            VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemote(
                VLGitRemoteInfo::remoteInfoWithRemote(*candidate), {}, 0,
                [&finished](const std::optional<VLGitFetchResult>&, const ErrorPtr&) { ++finished; });
        pumpMainQueueUntil([&] { return finished.load() == ConcurrentFetchCount; }, 600000);
        // Hops still waiting in the main queue are run before the count and the time are read.
        drainMainQueue();
        const qint64 elapsed = timer.nsecsElapsed();
        const qint64 hops = recorder.progressHopCount() - hopsBefore;
        durations.append(milliseconds(elapsed));
        hopCounts.append(double(hops));
        // Nanoseconds become seconds here: 60 hops in 4 seconds would be 15 a second.
        hopRates.append(double(hops) / (double(elapsed) / 1e9));
        // Each round can leave eight copies of the pack on disk, so they are removed before the
        // next, outside the timing.
        QDir(folders.path(fetcher)).removeRecursively();
    }
    printFigures("8 concurrent fetches of a 60 MB pack", durations, "ms");
    printFigures("progress hops to the main thread", hopCounts, "  ");
    printFigures("progress hops per second (goal at most 30)", hopRates, "/s");
    return true;
}

// The activity list and its detail over runs of the bench's own log.
void benchActivityViews(TemporaryRepository& folders)
{
    folders.makeRepository("logged");
    // The address is never contacted. The runs below are reported straight to the manager and need
    // only a remote to belong to.
    folders.git({"remote", "add", "origin", "https://example.com/app.git"}, "logged");
    const auto record = recordAt(folders.path("logged"));
    auto remotes = VLGitRemoteManager::managerWithRepository(record);
    timeUntilDone([&](auto done) { remotes->reloadWithCompletionHandler([done](const auto&) { done(); }); });
    const ObjectID remoteID = record->remoteForName("origin")->objectID();

    // A manager of its own, so that its clock can be replaced without touching the shared one that
    // the recorder writes to.
    VLGitRemoteActivityManager manager(ManagedObjectContext::mainContext());
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The manager reads this variable as its time, which lets the loop below move time forward
    // without sleeping.
    manager.setClock([&now] { return now; });
    auto view = std::make_unique<VLRemoteActivityViewController>(manager);
    view->view()->resize(800, 600);
    view->view()->show();

    const QByteArray line = "remote: Counting objects: 100% (4242/4242), done. and some more text\n";
    QList<double> feeds;
    for (int round = 0; round < DetailRounds; ++round) {
        const QString identifier = QStringLiteral("DETAIL-%1").arg(round);
        manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(identifier, remoteID,
                                                                            VLGitRemoteOperationType::Fetch, {}));
        // Lets the list take up the new run before its top row is selected.
        drainMainQueue();
        // Active runs list first, newest first: the new run is the top row.
        view->activityList()->clearSelection();
        view->activityList()->topLevelItem(0)->setSelected(true);
        QString output;
        VLProgress progress;
        QElapsedTimer timer;
        timer.start();
        // Each update hands over the whole output so far, not just the new chunk. A line is 69
        // characters, so a chunk takes 238 lines, or 16,422 characters, and 320 chunks pass 5 MB
        // at 5,255,040.
        while (output.size() < DetailBytes) {
            for (const qsizetype chunkEnd = output.size() + DetailChunkBytes; output.size() < chunkEnd;)
                output += QString::fromLatin1(line);
            // Updates are thus 310 ms apart on the manager's clock, about 99 seconds a round,
            // however fast the loop really runs.
            now = now.addMSecs(310);
            progress.setOutput(output);
            manager.updateProgress(progress, identifier);
        }
        // View updates still queued belong to the cost of the feed, so they run before the timer
        // is read.
        drainMainQueue();
        feeds.append(milliseconds(timer.nsecsElapsed()));
        if (view->detailView()->toPlainText().size() != output.size())
            std::printf("the detail shows %lld characters of %lld\n",
                        static_cast<long long>(view->detailView()->toPlainText().size()),
                        static_cast<long long>(output.size()));
        // Ends the run so that it is no longer active when the next round looks for its own at the
        // top of the list.
        manager.finishRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::cancelledRemoteActivityInfoWithIdentifier(identifier));
    }
    printFigures("detail fed 5 MB in 16 KB chunks", feeds, "ms");

    // Made without a list following it: each run would rebuild it.
    view.reset();
    // Every run is created as active and then finished, the two steps a real push would report.
    for (int i = 0; i < ListedRunCount - DetailRounds; ++i) {
        const QString run = QStringLiteral("RUN-%1").arg(i);
        manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
                run, remoteID, VLGitRemoteOperationType::Push, "refs/heads/main"));
        manager.finishRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(run, {}));
    }
    // Changes from these runs are delivered while no view exists, so none of them reaches the new
    // one during the timed reloads.
    drainMainQueue();
    view = std::make_unique<VLRemoteActivityViewController>(manager);
    view->view()->resize(800, 600);
    view->view()->show();
    QList<double> reloads;
    for (int round = 0; round < ListRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        view->reloadActivities();
        reloads.append(milliseconds(timer.nsecsElapsed()));
    }
    // The log holds the fetches of the figures above too.
    if (view->activityList()->topLevelItemCount() != int(manager.remoteActivitiesCount()))
        std::printf("the list shows %d runs of %d\n", view->activityList()->topLevelItemCount(),
                    int(manager.remoteActivitiesCount()));
    // The number printed can be above the 2,000 of the label, because the earlier fetches are
    // listed too.
    std::printf("%-*s %9d\n", LabelWidth, "runs listed", view->activityList()->topLevelItemCount());
    printFigures("list of 2,000 runs reloaded", reloads, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    // The store has to be open before anything asks for the main context, as recordAt does.
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    // Both installs come before the first repository record is made and reloaded.
    VLGitRefsManagers::install();
    VLGitRemotesManagers::install();
    // Held here as well as by the queue, because the progress figures read its hop count.
    auto recorder =
        std::make_shared<VLGitRemoteActivityRecorder>(VLGitRemoteActivityManager::sharedManager());
    // Set before the first fetch, so the fetches of both benches are recorded and add to the
    // shared log.
    VLGitRepositoryQueue::setRemoteOperationObserver(recorder);
    TemporaryRepository folders;
    if (!benchNewRefs(folders)) {
        std::printf("the fetch did not reach the model\n");
        return 1;
    }
    if (!benchProgressHops(folders, *recorder))
        return 1;
    benchActivityViews(folders);
    // Detaches the recorder from the queue before main lets go of it.
    VLGitRepositoryQueue::setRemoteOperationObserver(nullptr);
    // 200,000 ref and reflog files of the clones: their removal is no figure of the bench.
    BenchDetachedRemoval::removeAfterExit(folders);
    return 0;
}
