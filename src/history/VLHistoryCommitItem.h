#pragma once

#include "VLGitCommit.h"
#include "ZODivCommitGraphDrawer.h"

#include <QSharedData>
#include <memory>
#include <optional>

// One commit row of a history list: the commit, its row of the graph when the list draws one,
// and whether it is ahead of or behind the tracked branch. A cheap value of 32 bytes: the graph
// rows of a page share one list of lines, each row naming its stretch of it.
class VLHistoryCommitItem {
public:
    struct GraphLineBlock : QSharedData {
        QList<ZODivCommitGraphLine> lines;
    };
    using GraphLineList = QExplicitlySharedDataPointer<const GraphLineBlock>;

    VLHistoryCommitItem() = default;
    explicit VLHistoryCommitItem(VLGitCommit commit,
                                 const std::optional<ZODivCommitGraphLines>& graphLines = std::nullopt);
    // A row whose graph is `lineCount` lines of `lines` from `firstLine`.
    VLHistoryCommitItem(VLGitCommit commit, GraphLineList lines, qsizetype firstLine, qsizetype lineCount,
                        quint16 commitIndex);
    static VLHistoryCommitItem itemWithCommit(const VLGitCommit& commit) { return VLHistoryCommitItem(commit); }

    const VLGitCommit& commit() const { return m_commit; }
    // Made when asked; none when the list draws no graph.
    std::optional<ZODivCommitGraphLines> graphLines() const;
    bool hasGraph() const { return m_graphLines != nullptr; }
    // The columns the row's graph takes; 0 without graph.
    int graphColumnCount() const;
    bool isAhead() const { return m_ahead; }
    void setAhead(bool ahead) { m_ahead = ahead; }
    bool isBehind() const { return m_behind; }
    void setBehind(bool behind) { m_behind = behind; }

    // Two items are one when their commits have one hash.
    friend bool operator==(const VLHistoryCommitItem& a, const VLHistoryCommitItem& b)
    {
        return a.m_commit.gitCommit().commitHashBytes() == b.m_commit.gitCommit().commitHashBytes();
    }

private:
    VLGitCommit m_commit;
    GraphLineList m_graphLines;
    quint32 m_firstLine : 30 = 0;
    quint32 m_ahead : 1 = false;
    quint32 m_behind : 1 = false;
    quint16 m_lineCount = 0;
    quint16 m_commitIndex = 0;
};

// Handles and counts only: lists of rows move them as bytes when they grow.
Q_DECLARE_TYPEINFO(VLHistoryCommitItem, Q_RELOCATABLE_TYPE);
