// Lane layout over a long history whose topic branches fork a few commits back and merge again
// (made by `git fast-import`), listed by date: at a few row counts, the columns the row takes and
// the lanes in use below it, beside the lanes git's own `--graph` shows there, and the time and
// line bytes per row of each stretch. VELTO_BENCH_COMMITS sets the number of commits (200,000 by
// default). Prints figures only.
#include "FastImportHistory.h"
#include "TemporaryRepository.h"
#include "ZODivCommit.h"
#include "ZODivCommitGraphDrawer.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int commitCount = qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS") > 0
                                ? qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS")
                                : 200000;
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(
        temp.makeRepositoryFromFastImport(makeForkedTopicHistoryStream(commitCount)));
    std::printf("history of %d commits made in %.2f s\n", commitCount, timer.elapsed() / 1000.0);

    // git's graph of the same commits in the same order: a row with a commit shows a "*" or "|"
    // for each lane.
    QList<qsizetype> gitLanes;
    for (const QByteArray& row :
         temp.git({"log", "--graph", "--date-order", "--branches", "--format=tformat:@"}, "repo")
             .split('\n')) {
        if (const qsizetype end = row.indexOf('@'); end >= 0)
            gitLanes.append(std::count(row.begin(), row.begin() + end, '*') +
                            std::count(row.begin(), row.begin() + end, '|'));
    }

    ZODivLogOptions options;
    options.sortByDate = true;
    ErrorPtr error;
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions({"--branches"}, {}, repository, options, &error);
    if (!commits)
        return 1;

    std::printf("%9s %8s %8s %8s %12s %12s\n", "row", "columns", "in use", "git", "ns per row", "bytes/row");
    ZODivCommitGraphDrawer drawer;
    qsizetype stretchStart = 0;
    qsizetype stretchLines = 0;
    double totalSeconds = 0;
    timer.restart();
    for (qsizetype row = 0; row < commits->size(); ++row) {
        const std::optional<ZODivCommitGraphLines> lines =
            drawer.drawGraphForCommit(commits->at(row), &error);
        if (!lines)
            return 1;
        stretchLines += lines->commitLines.size();
        const qsizetype shownRow = row + 1;
        if (shownRow != 1000 && shownRow != 10000 && shownRow != 100000 && shownRow != commits->size())
            continue;
        const qint64 stretchNanoseconds = timer.nsecsElapsed();
        qsizetype columns = lines->commitIndex + 1;
        QSet<quint16> lanesBelow;
        for (const ZODivCommitGraphLine& line : lines->commitLines) {
            columns = std::max<qsizetype>({columns, line.startIndex + 1, line.endIndex + 1});
            if (!line.isEnding)
                lanesBelow.insert(line.endIndex);
        }
        const qsizetype rows = shownRow - stretchStart;
        std::printf("%9lld %8lld %8lld %8lld %12.0f %12.1f\n", qlonglong(shownRow), qlonglong(columns),
                    qlonglong(lanesBelow.size()), qlonglong(gitLanes.value(row)),
                    double(stretchNanoseconds) / double(rows),
                    double(stretchLines * qsizetype(sizeof(ZODivCommitGraphLine))) / double(rows));
        totalSeconds += stretchNanoseconds / 1e9;
        stretchStart = shownRow;
        stretchLines = 0;
        timer.restart();
    }
    std::printf("lane layout of %lld rows: %.3f s, %.0f rows/s\n", qlonglong(commits->size()), totalSeconds,
                commits->size() / totalSeconds);
    return 0;
}
