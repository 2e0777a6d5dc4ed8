// A pull request's statistics computed in the clone over a range made by `git fast-import`: head
// 10,000 commits ahead of its merge base with base (which moved on by 100), 1,000 files changed;
// the manager's command from its start to the values stored, against `git rev-list --count
// base..head` plus `git diff --numstat base...head` alone. Medians of five runs. Prints figures only.
#include "BenchPullRequestRange.h"
#include "BenchStore.h"
#include "GitArguments.h"
#include "MainQueuePump.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    constexpr int CommitCount = 10000;
    constexpr int FileCount = 1000;
    const qint64 start = 1767225600; // 2026-01-01
    using Range = BenchPullRequestRange;
    QByteArray stream =
        Range::commitBlock("refs/heads/main", 1, 0, start, Range::inlineFile("README.md", "start\n"));
    // Marks 2 to 10001, each the child of the one before, the first of them the child of main's
    // mark 1. The file number is the mark modulo 1,000, so ten commits write each file: marks 2,
    // 1002 and on to 9002 all write f2.txt.
    for (int mark = 2; mark <= CommitCount + 1; ++mark)
        stream += Range::commitBlock("refs/heads/topic", mark, mark - 1, start + mark * 60,
                                     Range::inlineFile("files/f" + QByteArray::number(mark % FileCount) + ".txt",
                                                       "line\n" + QByteArray::number(mark) + "\n"));
    // Main goes on by 100 commits, marks 10002 to 10101. The first hangs from mark 1 instead of
    // the mark before it, which is the topic's head; this keeps mark 1 as the merge base.
    for (int mark = CommitCount + 2; mark <= CommitCount + 101; ++mark)
        stream += Range::commitBlock("refs/heads/main", mark, mark == CommitCount + 2 ? 1 : mark - 1,
                                     start + mark * 60, Range::inlineFile("main.txt", QByteArray::number(mark)));
    const Range range(stream);
    const QString& base = range.baseHash();
    const QString& head = range.headHash();
    const auto& pullRequest = range.pullRequest();

    GitArguments count{QStringLiteral("rev-list"), QStringLiteral("--count")};
    // Two dots count the commits reachable from head but not from base.
    count.addRevision(base + QStringLiteral("..") + head);
    GitArguments numstat{QStringLiteral("diff"), QStringLiteral("--numstat"), QStringLiteral("-z")};
    // Three dots compare head with the merge base, so main.txt, changed on main alone, is not in
    // the diff.
    numstat.addRevision(base + QStringLiteral("...") + head);
    QList<double> gitRuns, commandRuns;
    VLServicePullRequestManager manager;
    for (int run = 0; run < 5; ++run) {
        gitRuns.append(range.gitMilliseconds(count) + range.gitMilliseconds(numstat));
        std::atomic<bool> cleared{false};
        // Clears the values the last run stored, as the timed command is the one that fills in
        // missing ones. This and its drain come before the timer starts.
        manager.resetComputedPullRequestInformation(pullRequest, [&](const ErrorPtr&) { cleared = true; });
        pumpMainQueueUntil([&] { return cleared.load(); }, 60000);
        drainMainQueue();
        std::atomic<bool> done{false};
        QElapsedTimer timer;
        timer.start();
        manager.updateMissingPullRequestInformation(pullRequest, range.repository(),
                                                    [&](const ErrorPtr&) { done = true; });
        pumpMainQueueUntil([&] { return done.load(); }, 120000);
        drainMainQueue();
        commandRuns.append(double(timer.nsecsElapsed()) / 1e6);
    }
    // Shows the values after the last run. The range has 10,000 commits and 1,000 new files of two
    // lines at head, which makes 2,000 additions and no deletions.
    std::printf("range of %lld commits, %lld files, +%lld -%lld\n", qint64(pullRequest->numberOfCommits()),
                qint64(pullRequest->numberOfChangedFiles()), qint64(pullRequest->additions()),
                qint64(pullRequest->deletions()));
    std::printf("statistics command %.1f ms, git rev-list --count + git diff --numstat alone %.1f ms (%.2fx)\n",
                Range::median(commandRuns), Range::median(gitRuns),
                Range::median(commandRuns) / Range::median(gitRuns));
    return 0;
}
