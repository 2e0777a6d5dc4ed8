// Figures of fetch and the remote activity log: a remote with 10,000 new branches fetched into the
// model (the fetch, then the remotes reload that saves the records and merges them into the main
// context) against `git fetch` alone plus one for-each-ref; the main-thread progress hops of eight
// fetches running side by side, per second; the activity detail fed 5 MB in chunks; a list of
// 2,000 runs reloaded. Run it with QT_QPA_PLATFORM=offscreen.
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
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QUrl>
#include <atomic>
#include <cstdio>

namespace {

constexpr int NewBranchCount = 10000;
constexpr int ConcurrentFetchCount = 8;
constexpr qsizetype PackBytes = 24 * 1024 * 1024;
constexpr qsizetype DetailBytes = 5 * 1024 * 1024;
constexpr qsizetype DetailChunkBytes = 16 * 1024;
constexpr int ListedRunCount = 2000;
constexpr int LabelWidth = 60;

void printFigure(const char* label, qint64 nanoseconds)
{
    std::printf("%-*s %9.1f ms\n", LabelWidth, label, double(nanoseconds) / 1e6);
}

std::shared_ptr<VLGitRepository> recordAt(const QString& path)
{
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    return context.save(nullptr) ? record : nullptr;
}

template <class Start> qint64 timeUntilDone(Start start)
{
    std::atomic<bool> done = false;
    QElapsedTimer timer;
    timer.start();
    start([&] { done = true; });
    pumpMainQueueUntil([&] { return done.load(); }, 600000);
    drainMainQueue();
    return timer.nsecsElapsed();
}

// The remote gains 10,000 branches; "repo" fetches them into the model, "reference" with git alone.
bool benchNewRefs(TemporaryRepository& folders)
{
    const QString remote = folders.makeBareRepository("many.git");
    folders.makeRepository("seed");
    const QString URL = QUrl::fromLocalFile(remote).toString();
    folders.git({"push", "-q", URL, "main"}, "seed");
    for (const char* name : {"repo", "reference"})
        folders.git({"clone", "-q", URL, QString::fromLatin1(name)});
    const QByteArray head = folders.git({"rev-parse", "HEAD"}, "seed").trimmed();
    QByteArray updates;
    for (int i = 0; i < NewBranchCount; ++i)
        updates += "create refs/heads/b" + QByteArray::number(i) + ' ' + head + '\n';
    if (!RefBench::runGit(remote, {"update-ref", "--stdin"}, updates))
        return false;
    const auto record = recordAt(folders.path("repo"));
    if (!record)
        return false;
    auto remotes = VLGitRemoteManager::managerWithRepository(record);
    timeUntilDone([&](auto done) { remotes->reloadWithCompletionHandler([done](const auto&) { done(); }); });

    QElapsedTimer timer;
    timer.start();
    RefBench::runGit(folders.path("reference"), {"fetch", "-q", "origin"});
    RefBench::runGit(folders.path("reference"),
                     {"for-each-ref", "--format=%(refname)%00%(objectname)%00%(symref)%00", "refs/remotes/"});
    const qint64 reference = timer.nsecsElapsed();
    printFigure("git fetch of 10,000 new branches + for-each-ref (reference)", reference);

    const auto origin = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    const qint64 fetched = timeUntilDone([&](auto done) {
        VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemote(
            origin, {}, 0, [done, remotes](const std::optional<VLGitFetchResult>& result, const ErrorPtr&) {
                if (!result || !result->hasUpdates)
                    std::printf("the fetch brought nothing\n");
                MainQueue::async([done, remotes] {
                    remotes->reloadWithCompletionHandler([done](const auto&) { done(); });
                });
            });
    });
    printFigure("fetch + remotes reload into the model", fetched);
    std::printf("%-*s %9.2f x\n", LabelWidth, "fetch into the model / reference",
                double(fetched) / double(reference));
    return record->remoteForName("origin")->allRemoteBranches().size() > NewBranchCount;
}

// One repository with eight remotes of one server, fetched at once: each gets the whole pack.
bool benchProgressHops(TemporaryRepository& folders, VLGitRemoteActivityRecorder& recorder)
{
    const QString remote = folders.makeBareRepository("big.git");
    folders.makeRepository("bigseed");
    QByteArray noise(PackBytes, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / int(sizeof(quint32)));
    folders.writeFile("bigseed/noise.bin", noise);
    folders.commitAll("bigseed", "noise");
    const QString URL = QUrl::fromLocalFile(remote).toString();
    folders.git({"push", "-q", URL, "main"}, "bigseed");
    folders.makeRepository("fetcher");
    for (int i = 0; i < ConcurrentFetchCount; ++i)
        folders.git({"remote", "add", "r" + QString::number(i), URL}, "fetcher");
    const auto record = recordAt(folders.path("fetcher"));
    if (!record)
        return false;
    auto remotes = VLGitRemoteManager::managerWithRepository(record);
    timeUntilDone([&](auto done) { remotes->reloadWithCompletionHandler([done](const auto&) { done(); }); });
    const qint64 hopsBefore = recorder.progressHopCount();
    std::atomic<int> finished = 0;
    QElapsedTimer timer;
    timer.start();
    for (const auto& candidate : record->allRemotes())
        VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemote(
            VLGitRemoteInfo::remoteInfoWithRemote(*candidate), {}, 0,
            [&finished](const std::optional<VLGitFetchResult>&, const ErrorPtr&) { ++finished; });
    pumpMainQueueUntil([&] { return finished.load() == ConcurrentFetchCount; }, 600000);
    drainMainQueue();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const qint64 hops = recorder.progressHopCount() - hopsBefore;
    printFigure("8 concurrent fetches of a 24 MB pack", timer.nsecsElapsed());
    std::printf("%-*s %9lld\n", LabelWidth, "progress hops to the main thread", static_cast<long long>(hops));
    std::printf("%-*s %9.1f /s\n", LabelWidth, "progress hops per second", double(hops) / seconds);
    return true;
}

// The activity list and its detail over runs of the bench's own log.
void benchActivityViews(TemporaryRepository& folders)
{
    folders.makeRepository("logged");
    folders.git({"remote", "add", "origin", "https://example.com/app.git"}, "logged");
    const auto record = recordAt(folders.path("logged"));
    auto remotes = VLGitRemoteManager::managerWithRepository(record);
    timeUntilDone([&](auto done) { remotes->reloadWithCompletionHandler([done](const auto&) { done(); }); });
    const ObjectID remoteID = record->remoteForName("origin")->objectID();

    VLGitRemoteActivityManager manager(ManagedObjectContext::mainContext());
    QDateTime now = QDateTime::currentDateTimeUtc();
    manager.setClock([&now] { return now; });
    auto view = std::make_unique<VLRemoteActivityViewController>(manager);
    view->view()->resize(800, 600);
    view->view()->show();

    const QString identifier = QStringLiteral("DETAIL");
    manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(identifier, remoteID,
                                                                        VLGitRemoteOperationType::Fetch, {}));
    drainMainQueue();
    view->activityList()->topLevelItem(0)->setSelected(true);
    const QByteArray line = "remote: Counting objects: 100% (4242/4242), done. and some more text\n";
    QString output;
    VLProgress progress;
    QElapsedTimer timer;
    timer.start();
    while (output.size() < DetailBytes) {
        for (const qsizetype chunkEnd = output.size() + DetailChunkBytes; output.size() < chunkEnd;)
            output += QString::fromLatin1(line);
        now = now.addMSecs(310);
        progress.setOutput(output);
        manager.updateProgress(progress, identifier);
    }
    drainMainQueue();
    printFigure("detail fed 5 MB in 16 KB chunks", timer.nsecsElapsed());
    if (view->detailView()->toPlainText().size() != output.size())
        std::printf("the detail shows %lld characters of %lld\n",
                    static_cast<long long>(view->detailView()->toPlainText().size()),
                    static_cast<long long>(output.size()));

    // Made without a list following it: each run would rebuild it.
    view.reset();
    for (int i = 0; i < ListedRunCount; ++i) {
        const QString run = QStringLiteral("RUN-%1").arg(i);
        manager.createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
                run, remoteID, VLGitRemoteOperationType::Push, "refs/heads/main"));
        manager.finishRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(run, {}));
    }
    drainMainQueue();
    view = std::make_unique<VLRemoteActivityViewController>(manager);
    view->view()->resize(800, 600);
    view->view()->show();
    timer.restart();
    view->reloadActivities();
    printFigure("list of 2,000 runs reloaded", timer.nsecsElapsed());
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    VLGitRefsManagers::install();
    VLGitRemotesManagers::install();
    auto recorder =
        std::make_shared<VLGitRemoteActivityRecorder>(VLGitRemoteActivityManager::sharedManager());
    VLGitRepositoryQueue::setRemoteOperationObserver(recorder);
    TemporaryRepository folders;
    if (!benchNewRefs(folders)) {
        std::printf("the fetch did not reach the model\n");
        return 1;
    }
    if (!benchProgressHops(folders, *recorder))
        return 1;
    benchActivityViews(folders);
    VLGitRepositoryQueue::setRemoteOperationObserver(nullptr);
    return 0;
}
