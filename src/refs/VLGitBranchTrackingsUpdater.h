#pragma once

#include "ZODivBranch.h"

#include <QHash>
#include <memory>

class VLGitBranch;
class VLGitRef;
class VLGitRemoteBranch;
class VLGitRepository;

// Brings branch records' tracked refs in line with the upstreams git reports: refs a branch now
// tracks are appended, refs it no longer tracks removed. Upstream names are looked up in the
// branch records of the update and in the remote branches, each remote's read once.
class VLGitBranchTrackingsUpdater {
public:
    VLGitBranchTrackingsUpdater(std::shared_ptr<VLGitRepository> repository,
                                const QHash<QString, std::shared_ptr<VLGitBranch>>& branchesByFullRefName);

    // True when the branch's tracked refs changed.
    bool updateBranch(VLGitBranch& branch, const ZODivBranch& gitBranch);

private:
    // The record of an upstream name: a local branch, or a remote branch of the tracked remote.
    std::shared_ptr<VLGitRef> trackedRecord(const ZODivBranch& gitBranch, const QString& fullRefName);
    static bool isStillTracked(const VLGitRef& ref, const ZODivBranch& gitBranch);

    const std::shared_ptr<VLGitRepository> m_repository;
    const QHash<QString, std::shared_ptr<VLGitBranch>>& m_branchesByFullRefName;
    // Per remote name: its remote branches by full ref name.
    QHash<QString, QHash<QString, std::shared_ptr<VLGitRemoteBranch>>> m_remoteBranches;
};
