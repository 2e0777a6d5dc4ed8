#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivBranch.h"

#include <memory>

class VLGitBranch;
class VLGitRef;
class VLGitRepository;

// Brings one branch record's tracked refs in line with the upstream git reports: refs it now
// tracks are appended (insertions), refs it no longer tracks removed (deletions).
class VLGitBranchTrackingsUpdater {
public:
    VLGitBranchTrackingsUpdater(std::shared_ptr<VLGitRepository> repository,
                                std::shared_ptr<VLGitBranch> branch, ZODivBranch gitBranch);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    // The upstream is a branch of this repository (git's remote ".").
    bool isLocalUpstream() const;
    // The record of an upstream name: a local branch, or a remote branch of the tracked remote.
    std::shared_ptr<VLGitRef> trackedRecord(const QString& fullRefName) const;
    bool isStillTracked(const VLGitRef& ref) const;

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitBranch> m_branch;
    const ZODivBranch m_gitBranch;
    VLUpdateChangeset m_changeset;
};
