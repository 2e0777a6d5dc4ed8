/*
 * Stores a row's graph as a stretch of a shared list of lines, whether the row brings its own list
 * or borrows a page's, so that both readers work from the same first index and count.
 */
#include "VLHistoryCommitItem.h"

VLHistoryCommitItem::VLHistoryCommitItem(VLGitCommit commit,
                                         const std::optional<ZODivCommitGraphLines>& graphLines)
    : m_commit(std::move(commit))
{
    if (graphLines) {
        // The list holds the block as const, so the lines go in before it is handed over; the
        // first index stays 0.
        auto* block = new GraphLineBlock;
        block->lines = graphLines->commitLines;
        m_graphLines = GraphLineList(block);
        m_lineCount = quint16(graphLines->commitLines.size());
        m_commitIndex = graphLines->commitIndex;
    }
}

VLHistoryCommitItem::VLHistoryCommitItem(VLGitCommit commit, GraphLineList lines, qsizetype firstLine,
                                         qsizetype lineCount, quint16 commitIndex)
    : m_commit(std::move(commit))
    , m_graphLines(std::move(lines))
    , m_firstLine(quint32(firstLine))
    , m_lineCount(quint16(lineCount))
    , m_commitIndex(commitIndex)
{
}

std::optional<ZODivCommitGraphLines> VLHistoryCommitItem::graphLines() const
{
    if (!m_graphLines)
        return std::nullopt;
    return ZODivCommitGraphLines{m_commitIndex, m_graphLines->lines.mid(m_firstLine, m_lineCount)};
}

int VLHistoryCommitItem::graphColumnCount() const
{
    if (!m_graphLines)
        return 0;
    // The commit's own column counts even when no line reaches it: commit index 1 with a line from
    // 0 to 2 gives 3 columns.
    int columns = m_commitIndex + 1;
    for (qsizetype index = m_firstLine; index < qsizetype(m_firstLine) + m_lineCount; ++index) {
        const ZODivCommitGraphLine& line = m_graphLines->lines.at(index);
        columns = std::max({columns, line.startIndex + 1, line.endIndex + 1});
    }
    return columns;
}
