#include "Error.h"
#include "FastImportHistory.h"
#include "TemporaryRepository.h"
#include "ZODivCommit.h"
#include "ZODivCommitGraphDrawer.h"
#include "ZODivError.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Listed {
    QString hash;
    QStringList parents;
};

// A full hash that stands for the letter.
QString objectName(const QString& letter)
{
    return QString::fromLatin1(letter.toLatin1().toHex()).leftJustified(40, QLatin1Char('0'));
}

// "*<commit column>" then each line as <top column><kind><bottom column>:<line id>, the kind
// "|" for a lane passing the row, "e" for one ending at the dot, "s" for one starting there.
QStringList drawnRows(const QList<Listed>& listed, bool firstParentOnly = false)
{
    ZODivCommitGraphDrawer drawer;
    drawer.setDrawsFirstParentOnly(firstParentOnly);
    QStringList rows;
    for (const Listed& entry : listed) {
        ZODivCommit::Fields fields;
        fields.commitHash = objectName(entry.hash);
        for (const QString& parent : entry.parents)
            fields.parentCommitHashes.append(objectName(parent));
        ErrorPtr error;
        const auto lines = drawer.drawGraphForCommit(ZODivCommit(fields), &error);
        if (!lines)
            return {QStringLiteral("error")};
        QString row = QStringLiteral("*%1").arg(lines->commitIndex);
        for (const ZODivCommitGraphLine& line : lines->commitLines) {
            const QChar kind = line.isStarting ? 's' : line.isEnding ? 'e' : '|';
            row += QStringLiteral(" %1%2%3:%4")
                       .arg(line.startIndex)
                       .arg(kind)
                       .arg(line.endIndex)
                       .arg(line.lineID);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

TEST(ZODivCommitGraphDrawer, laysOutLanesInListOrder)
{
    struct Case {
        const char* name;
        QList<Listed> listed;
        bool firstParentOnly;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"linear",
         {{"c", {"b"}}, {"b", {"a"}}, {"a", {}}},
         false,
         {"*0 0s0:0", "*0 0e0:0 0s0:0", "*0 0e0:0"}},
        {"merge",
         {{"m", {"a", "b"}}, {"a", {"r"}}, {"b", {"r"}}, {"r", {}}},
         false,
         {"*0 0s0:0 0s1:1", "*0 0e0:0 1|1:1 0s0:0", "*1 0|0:0 1e1:1 1s0:0", "*0 0e0:0"}},
        {"octopus",
         {{"o", {"a", "b", "c"}}, {"a", {}}, {"b", {}}, {"c", {}}},
         false,
         {"*0 0s0:0 0s1:1 0s2:2", "*0 0e0:0 1|1:1 2|2:2", "*1 1e1:1 2|2:2", "*2 2e2:2"}},
        {"criss-cross",
         {{"m1", {"a", "b"}}, {"m2", {"b", "a"}}, {"a", {"r"}}, {"b", {"r"}}, {"r", {}}},
         false,
         {"*0 0s0:0 0s1:1", "*2 0|0:0 1|1:1 2s1:1 2s0:0", "*0 0e0:0 1|1:1 0s0:0", "*1 0|0:0 1e1:1 1s0:0",
          "*0 0e0:0"}},
        {"two roots",
         {{"x", {"r1"}}, {"y", {"r2"}}, {"r1", {}}, {"r2", {}}},
         false,
         {"*0 0s0:0", "*1 0|0:0 1s1:1", "*0 0e0:0 1|1:1", "*1 1e1:1"}},
        {"freed column reused",
         {{"x", {"r1"}}, {"y", {"r2"}}, {"r1", {}}, {"z", {"r2"}}, {"r2", {}}},
         false,
         {"*0 0s0:0", "*1 0|0:0 1s1:1", "*0 0e0:0 1|1:1", "*0 1|1:1 0s0:2", "*0 0e0:2 1e0:1"}},
        // The main line keeps its column down to where the branch forked; both lanes end there.
        {"branch forked a few commits back",
         {{"m", {"d", "t"}}, {"t", {"b"}}, {"d", {"c"}}, {"c", {"b"}}, {"b", {"r"}}, {"r", {}}},
         false,
         {"*0 0s0:0 0s1:1", "*1 0|0:0 1e1:1 1s1:1", "*0 0e0:0 1|1:1 0s0:0", "*0 0e0:0 1|1:1 0s0:0",
          "*0 0e0:0 1e0:1 0s0:0", "*0 0e0:0"}},
        // A merge's new lane takes the leftmost free column, left of the merge too.
        {"new lane left of the merge",
         {{"x", {"r1"}},
          {"y", {"r2"}},
          {"w", {"r3"}},
          {"r2", {}},
          {"r3", {"p", "q"}},
          {"r1", {}},
          {"p", {}},
          {"q", {}}},
         false,
         {"*0 0s0:0", "*1 0|0:0 1s1:1", "*2 0|0:0 1|1:1 2s2:2", "*1 0|0:0 1e1:1 2|2:2",
          "*2 0|0:0 2e2:2 2s2:2 2s1:3", "*0 0e0:0 1|1:3 2|2:2", "*2 1|1:3 2e2:2", "*1 1e1:3"}},
        {"first parent only",
         {{"m", {"a", "b"}}, {"a", {"r"}}, {"r", {}}},
         true,
         {"*0 0s0:0", "*0 0e0:0 0s0:0", "*0 0e0:0"}},
        {"parent never listed", {{"c", {"gone"}}, {"d", {}}}, false, {"*0 0s0:0", "*1 0|0:0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawnRows(c.listed, c.firstParentOnly), c.rows) << c.name;
}

TEST(ZODivCommitGraphDrawer, refusesANullCommit)
{
    ZODivCommitGraphDrawer drawer;
    ErrorPtr error;
    EXPECT_FALSE(drawer.drawGraphForCommit(ZODivCommit(), &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
}

// However long a history whose topics fork a few commits back and merge again, its rows need no
// more lanes than git's own graph of the same commits in the same order: two.
TEST(ZODivCommitGraphDrawer, aHistoryOfBranchesForkedAFewCommitsBackNeedsAsFewLanesAsGitsGraph)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(
        temp.makeRepositoryFromFastImport(makeForkedTopicHistoryStream(3000)));
    // A row of git's graph with a commit shows a "*" or "|" for each lane.
    qsizetype gitLanes = 0;
    for (const QByteArray& row :
         temp.git({"log", "--graph", "--date-order", "--branches", "--format=tformat:@"}, "repo")
             .split('\n')) {
        const QByteArray graph = row.left(row.indexOf('@'));
        if (row.contains('@'))
            gitLanes = std::max<qsizetype>(gitLanes, std::count(graph.begin(), graph.end(), '*') +
                                                         std::count(graph.begin(), graph.end(), '|'));
    }
    ASSERT_EQ(gitLanes, 2);

    ZODivLogOptions options;
    options.sortByDate = true;
    ErrorPtr error;
    const std::optional<QList<ZODivCommit>> commits =
        ZODivCommit::allCommitsForRevisions({"--branches"}, {}, repository, options, &error);
    ASSERT_TRUE(commits) << qPrintable(error->debugDescription());
    ASSERT_EQ(commits->size(), 3000);
    ZODivCommitGraphDrawer drawer;
    qsizetype widestRow = 0;
    qsizetype mostLanesInUse = 0;
    for (const ZODivCommit& commit : *commits) {
        const std::optional<ZODivCommitGraphLines> lines = drawer.drawGraphForCommit(commit, &error);
        ASSERT_TRUE(lines);
        qsizetype width = lines->commitIndex + 1;
        QSet<quint16> lanesBelow;
        for (const ZODivCommitGraphLine& line : lines->commitLines) {
            width = std::max<qsizetype>({width, line.startIndex + 1, line.endIndex + 1});
            if (!line.isEnding)
                lanesBelow.insert(line.endIndex);
        }
        widestRow = std::max(widestRow, width);
        mostLanesInUse = std::max(mostLanesInUse, lanesBelow.size());
    }
    EXPECT_EQ(widestRow, gitLanes);
    EXPECT_EQ(mostLanesInUse, gitLanes);
}
