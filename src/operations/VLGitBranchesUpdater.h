#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivBranch.h"

#include <QList>
#include <memory>

class VLGitBranch;
class VLGitRepository;

// Matches the repository's branch records to the branches git lists: creates, updates and destroys
// records, writing only values that differ, and records what changed.
class VLGitBranchesUpdater {
public:
    VLGitBranchesUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivBranch> gitBranches);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    void updateBranch(VLGitBranch& branch, const ZODivBranch& gitBranch);
    void noteChanged(const VLGitBranch& branch);

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivBranch> m_gitBranches;
    VLUpdateChangeset m_changeset;
};
