// Rate at which the commit stream reads a large history made by `git fast-import` (a main line
// with topic branches of 1 to 20 commits merged into it, tags, bodies), against the same
// `git log` whose output is thrown away, and the time of the lane layout over all commits.
// VELTO_BENCH_COMMITS sets the number of commits (100,000 by default). Prints figures only.
#include "BenchHistoryLog.h"
#include "FastImportHistory.h"
#include "TemporaryRepository.h"
#include "ZODivCommit.h"
#include "ZODivCommitGraphDrawer.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int commitCount = qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS") > 0
                                ? qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS")
                                : 100000;
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const QString path = temp.makeRepositoryFromFastImport(makeMergedHistoryStream(commitCount));
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    std::printf("history of %d commits made in %.2f s\n", commitCount, timer.elapsed() / 1000.0);
    const QStringList revisions{"--branches", "--remotes", "--tags"};

    for (const bool withCommitGraph : {false, true}) {
        if (withCommitGraph)
            temp.git({"commit-graph", "write", "--reachable"}, "repo");
        std::printf("%s a commit-graph file:\n", withCommitGraph ? "with" : "without");

        // The same git log, its output dropped.
        const double gitSeconds =
            BenchHistoryLog::seconds(path, BenchHistoryLog::listLogArguments(revisions, {}, false));

        ErrorPtr error;
        timer.restart();
        QList<ZODivCommit> commits;
        ZODivCommit::enumerateCommitsForRevisions(
            revisions, {}, repository, {}, {},
            [&commits](const ZODivCommit& commit) { commits.append(commit); }, &error);
        const double streamSeconds = timer.nsecsElapsed() / 1e9;

        timer.restart();
        ZODivCommitGraphDrawer drawer;
        qsizetype lines = 0;
        for (const ZODivCommit& commit : commits)
            lines += drawer.drawGraphForCommit(commit, &error)->commitLines.size();
        const double layoutSeconds = timer.nsecsElapsed() / 1e9;

        timer.restart();
        ZODivLogOptions firstScreen;
        firstScreen.limit = 100;
        ZODivCommitGraphDrawer screenDrawer;
        const auto screen =
            ZODivCommit::allCommitsForRevisions(revisions, {}, repository, firstScreen, &error);
        for (const ZODivCommit& commit : *screen)
            screenDrawer.drawGraphForCommit(commit, &error);
        const double screenSeconds = timer.nsecsElapsed() / 1e9;

        std::printf("  git log alone:         %.3f s\n", gitSeconds);
        std::printf("  commit stream:         %.3f s, %lld commits, %.0f commits/s, %.2fx git log\n",
                    streamSeconds, qlonglong(commits.size()), commits.size() / streamSeconds,
                    streamSeconds / gitSeconds);
        std::printf("  lane layout:           %.3f s, %.0f rows/s, %lld lines\n", layoutSeconds,
                    commits.size() / layoutSeconds, qlonglong(lines));
        std::printf("  stream and layout:     %.2fx git log\n", (streamSeconds + layoutSeconds) / gitSeconds);
        std::printf("  first 100 laid out:    %.3f s\n", screenSeconds);
    }
    return 0;
}
