#include "ZODivCommitGraphDrawer.h"

#include "Error.h"
#include "ZODivCommit.h"
#include "ZODivError.h"

#include <limits>

namespace {
constexpr qsizetype MaximumColumns = std::numeric_limits<quint16>::max();
}

qsizetype ZODivCommitGraphDrawer::freeColumn()
{
    for (qsizetype column = 0; column < m_lanes.size(); ++column) {
        if (m_lanes[column].commitHash.isEmpty())
            return column;
    }
    m_lanes.append(Lane());
    return m_lanes.size() - 1;
}

std::optional<ZODivCommitGraphLines> ZODivCommitGraphDrawer::drawGraphForCommit(const ZODivCommit& commit,
                                                                                ErrorPtr* error)
{
    const qsizetype parentCount =
        m_drawsFirstParentOnly ? std::min<qsizetype>(commit.parentCount(), 1) : commit.parentCount();
    if (commit.isNull() || m_lanes.size() + parentCount >= MaximumColumns) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                             {{QString::fromLatin1(ZODivRevisionErrorKey), commit.commitHash()}}));
        return std::nullopt;
    }
    const QByteArrayView hash = commit.commitHashBytes();
    auto waitingColumn = [this](QByteArrayView waitedFor) -> qsizetype {
        for (qsizetype column = 0; column < m_lanes.size(); ++column) {
            if (QByteArrayView(m_lanes[column].commitHash) == waitedFor)
                return column;
        }
        return -1;
    };

    // The commit sits in the leftmost lane that waits for it; a tip, which nothing waits for,
    // opens a lane in the first free column.
    qsizetype commitColumn = waitingColumn(hash);
    const bool isTip = commitColumn < 0;
    if (isTip) {
        commitColumn = freeColumn();
        m_lanes[commitColumn] = {hash.toByteArray(), m_nextLineID++};
    }
    const quint32 commitLineID = m_lanes[commitColumn].lineID;
    ZODivCommitGraphLines row;
    row.commitIndex = quint16(commitColumn);

    // Above the dot: every lane that waits for this commit ends there, the others pass.
    for (qsizetype column = 0; column < m_lanes.size(); ++column) {
        Lane& lane = m_lanes[column];
        if (lane.commitHash.isEmpty())
            continue;
        if (QByteArrayView(lane.commitHash) != hash) {
            row.commitLines.append({lane.lineID, quint16(column), quint16(column), false, false});
            continue;
        }
        if (!(isTip && column == commitColumn))
            row.commitLines.append({lane.lineID, quint16(column), quint16(commitColumn), false, true});
        lane = Lane();
    }

    // Below the dot: an edge to each parent. The first parent continues the commit's own lane,
    // unless a lane to its left already waits for it: a branch that forked from it joins there. A
    // lane to its right that waits for it (a branch forked from it) stays apart until the parent
    // comes, so that the commit's line keeps its column. Another parent joins the lane that waits
    // for it, or opens one in the leftmost free column.
    for (qsizetype index = 0; index < parentCount; ++index) {
        const QByteArrayView parent = commit.parentCommitHashBytes(index);
        qsizetype column = waitingColumn(parent);
        quint32 lineID = 0;
        if (index == 0 && (column < 0 || column > commitColumn)) {
            column = commitColumn;
            lineID = commitLineID;
            m_lanes[column] = {parent.toByteArray(), lineID};
        } else if (column >= 0) {
            lineID = m_lanes[column].lineID;
        } else {
            column = freeColumn();
            lineID = m_nextLineID++;
            m_lanes[column] = {parent.toByteArray(), lineID};
        }
        row.commitLines.append({lineID, quint16(commitColumn), quint16(column), true, false});
    }
    while (!m_lanes.isEmpty() && m_lanes.last().commitHash.isEmpty())
        m_lanes.removeLast();
    return row;
}
