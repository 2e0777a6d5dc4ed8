// Figures of cloning: a remote of 20,000 files over file://, cloned five times by `git clone
// --progress` alone and five times through the cloning queue, the clone action (record, bookmark,
// reload) and the activity store, each going first in every other round; prints both medians,
// their ratio and the progress reports that reached the main thread per clone. The processor time
// (Velto's threads and every git it ran) is printed beside the wall time: on a loaded machine it
// shows the work done where the wall time mostly shows the wait.
#include "GitRunner.h"
#include "NotificationCenter.h"
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLActionManager.h"
#include "VLBookmarkManager.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitCloneRepositoryAction.h"
#include "VLGitCloningQueue.h"
#include "ZODivCloneCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int FileCount = 20000;
constexpr int Rounds = 5;

QByteArray manyFilesStream()
{
    QByteArray stream =
        "commit refs/heads/main\ncommitter Bench <bench@example.com> 1700000000 +0000\ndata 5\nfiles\n";
    for (int i = 0; i < FileCount; ++i) {
        const QByteArray content = "file " + QByteArray::number(i) + " of the benchmark\n";
        stream += "M 100644 inline dir" + QByteArray::number(i % 100) + "/file" + QByteArray::number(i) +
                  ".txt\ndata " + QByteArray::number(content.size()) + "\n" + content;
    }
    return stream + "\n";
}

// Processor time of this process and of its children waited for so far.
qint64 processorTime()
{
    qint64 total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        for (const timeval& time : {usage.ru_utime, usage.ru_stime})
            total += qint64(time.tv_sec) * 1000000000 + qint64(time.tv_usec) * 1000;
    }
    return total;
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(52);
    if (!bench.open())
        return 1;
    ErrorPtr error;
    if (!VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error))
        return 1;

    TemporaryRepository folders;
    const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
    if (!RefBench::runGit(remote, {"fast-import", "--quiet"}, manyFilesStream()) ||
        !RefBench::runGit(remote, {"symbolic-ref", "HEAD", "refs/heads/main"}))
        return 1;
    const QString url = QUrl::fromLocalFile(remote).toString();

    std::vector<qint64> gitAlone;
    std::vector<qint64> throughVelto;
    std::vector<qint64> gitAloneProcessor;
    std::vector<qint64> throughVeltoProcessor;
    qint64 progressReports = 0;
    int notifications = 0;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitCloneOverallProgressDidUpdateNotification), nullptr,
        [&notifications](const Notification&) { ++notifications; });
    QElapsedTimer timer;
    const auto cloneAlone = [&](int round) {
        GitRunner::MainThreadPermission permission;
        ZODivCommandProgress progress(ZODivCommandProgress::Weighting::Clone);
        const qint64 processorBefore = processorTime();
        timer.restart();
        const ErrorPtr failure = ZODivCloneCommands::runCloneRequest(
            ZODivCloneCommands::gitCloneRequest(url, folders.path(QStringLiteral("plain%1").arg(round)), {}),
            progress);
        gitAlone.push_back(timer.nsecsElapsed());
        gitAloneProcessor.push_back(processorTime() - processorBefore);
        return !failure;
    };
    const auto cloneThroughVelto = [&](int round) {
        const qint64 reportsBefore = VLGitCloningQueue::sharedQueue().deliveredProgressCount();
        auto action = std::make_shared<VLGitCloneRepositoryAction>(
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(url),
            QUrl::fromLocalFile(folders.path(QStringLiteral("velto%1").arg(round))), QVariantMap());
        bool done = false;
        ErrorPtr cloneError;
        const qint64 processorBefore = processorTime();
        timer.restart();
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& e) {
            cloneError = e;
            done = true;
        });
        pumpMainQueueUntil([&] { return done; }, 600000);
        throughVelto.push_back(timer.nsecsElapsed());
        throughVeltoProcessor.push_back(processorTime() - processorBefore);
        progressReports += VLGitCloningQueue::sharedQueue().deliveredProgressCount() - reportsBefore;
        return done && !cloneError;
    };
    // Each goes first in every other round, so that neither gains from the other's warm caches.
    for (int round = 0; round < Rounds; ++round) {
        const bool ok = round % 2 == 0 ? cloneAlone(round) && cloneThroughVelto(round)
                                       : cloneThroughVelto(round) && cloneAlone(round);
        if (!ok)
            return 1;
    }
    bench.printFigure("git clone --progress alone, median of 5", median(gitAlone));
    bench.printFigure("queue, action and activity, median of 5", median(throughVelto));
    bench.printRatio("through Velto / git alone", median(throughVelto), median(gitAlone));
    bench.printFigure("processor time, git alone, median of 5", median(gitAloneProcessor));
    bench.printFigure("processor time through Velto, median of 5", median(throughVeltoProcessor));
    bench.printRatio("processor time through Velto / git alone", median(throughVeltoProcessor),
                     median(gitAloneProcessor));
    std::printf("%-52s %lld\n", "progress reports on the main thread per clone", progressReports / Rounds);
    std::printf("%-52s %d\n", "progress notifications per clone", notifications / Rounds);
    return 0;
}
