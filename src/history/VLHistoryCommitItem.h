#pragma once

#include "VLGitCommit.h"
#include "ZODivCommitGraphDrawer.h"

#include <optional>

// One commit row of a history list: the commit, its row of the graph when the list draws one,
// and whether it is ahead of or behind the tracked branch. A cheap value.
class VLHistoryCommitItem {
public:
    VLHistoryCommitItem() = default;
    explicit VLHistoryCommitItem(VLGitCommit commit,
                                 std::optional<ZODivCommitGraphLines> graphLines = std::nullopt)
        : m_commit(std::move(commit))
        , m_graphLines(std::move(graphLines))
    {
    }
    static VLHistoryCommitItem itemWithCommit(const VLGitCommit& commit)
    {
        return VLHistoryCommitItem(commit);
    }

    const VLGitCommit& commit() const { return m_commit; }
    const std::optional<ZODivCommitGraphLines>& graphLines() const { return m_graphLines; }
    bool isAhead() const { return m_ahead; }
    void setAhead(bool ahead) { m_ahead = ahead; }
    bool isBehind() const { return m_behind; }
    void setBehind(bool behind) { m_behind = behind; }

private:
    VLGitCommit m_commit;
    std::optional<ZODivCommitGraphLines> m_graphLines;
    bool m_ahead = false;
    bool m_behind = false;
};
