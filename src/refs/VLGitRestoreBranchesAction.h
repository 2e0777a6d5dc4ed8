#pragma once

#include "VLGitAction.h"
#include "VLGitBranchInfo.h"
#include "VLGitBranchSettings.h"
#include "VLGitTrackedRemoteBranchTransfers.h"

#include <QList>
#include <QStringList>

// Brings deleted branches back from their snapshots, at their commits and with their upstreams;
// a branch of the same name made meanwhile stays as it is, and the action fails saying so. A single
// branch whose tracked remote branch was deleted with it is published there again and tracks it.
class VLGitRestoreBranchesAction : public VLGitAction {
public:
    VLGitRestoreBranchesAction(
        const std::shared_ptr<VLGitRepository>& repository, QList<VLGitBranchInfo> branchInfos,
        std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch> remoteBranch = {},
        VLGitBranchSettings branchSettings = {});

    const QList<VLGitBranchInfo>& branchInfos() const { return m_branchInfos; }
    // Those that came back, once it ended: a failure may have restored some.
    const QStringList& restoredBranchNames() const { return m_restoredBranchNames; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    bool publishesRemoteBranch() const;
    void actionDidRestoreLocalBranches();
    void actionDidPublishBranch();

    const QList<VLGitBranchInfo> m_branchInfos;
    const std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch> m_remoteBranch;
    const VLGitBranchSettings m_branchSettings;
    QStringList m_restoredBranchNames;
};
