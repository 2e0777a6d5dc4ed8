#include "Error.h"
#include "ZODivCommit.h"
#include "ZODivCommitGraphDrawer.h"
#include "ZODivError.h"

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
         {"*0 0s0:0", "*1 0|0:0 1s1:1", "*0 0e0:0 1|1:1", "*0 1|1:1 0s1:1", "*1 1e1:1"}},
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
