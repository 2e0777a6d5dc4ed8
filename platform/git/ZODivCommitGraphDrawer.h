#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivCommit;

// One stretch of a lane within one row: from column `startIndex` at the row's top to column
// `endIndex` at its bottom. A line that starts leaves the row's commit (its top is the commit's
// dot); a line that ends arrives at it (its bottom is the dot).
// Eight bytes, as a long history keeps several for each row.
struct ZODivCommitGraphLine {
    quint64 lineID : 30 = 0; // the same for every stretch of one lane, so that a lane keeps its colour
    quint64 startIndex : 16 = 0;
    quint64 endIndex : 16 = 0;
    quint64 isStarting : 1 = false;
    quint64 isEnding : 1 = false;

    friend bool operator==(const ZODivCommitGraphLine&, const ZODivCommitGraphLine&) = default;
};

// What one row of the graph shows: the commit's column and every line crossing the row.
struct ZODivCommitGraphLines {
    quint16 commitIndex = 0;
    QList<ZODivCommitGraphLine> commitLines;

    friend bool operator==(const ZODivCommitGraphLines&, const ZODivCommitGraphLines&) = default;
};

// Lays out the lanes of a commit list row by row, in the order the commits are given (children
// before parents, as `git log` lists them), keeping the lanes open between calls so that later
// pages continue the graph. Every parent edge is drawn; a lane waits in its column until its
// commit comes, so a parent that is never listed leaves its lane open. A commit's first parent
// keeps its column, and a new lane takes the leftmost free column, so the graph is never wider
// than the most lanes it had open at once; free columns at the right are dropped. Not
// thread-safe: one list feeds one drawer, one row at a time.
class ZODivCommitGraphDrawer {
public:
    // Only the first parent of each commit gets a lane.
    void setDrawsFirstParentOnly(bool drawsFirstParentOnly) { m_drawsFirstParentOnly = drawsFirstParentOnly; }
    bool drawsFirstParentOnly() const { return m_drawsFirstParentOnly; }

    // InvalidArgument for a null commit, or when the graph would pass 65,535 columns.
    std::optional<ZODivCommitGraphLines> drawGraphForCommit(const ZODivCommit& commit, ErrorPtr* error);

private:
    struct Lane {
        QByteArray commitHash; // the commit this column waits for, as bytes; empty: free
        quint32 lineID = 0;
    };
    qsizetype freeColumn();

    QList<Lane> m_lanes;
    quint32 m_nextLineID = 0;
    bool m_drawsFirstParentOnly = false;
};
