#pragma once

#include "VLGitAction.h"
#include "VLGitBranchInfo.h"
#include "VLGitBranchSettings.h"
#include "VLGitTrackedRemoteBranchTransfers.h"

#include <QStringList>

class VLGitDeleteBranchesAction;

class VLGitDeleteBranchesActionDelegate {
public:
    virtual ~VLGitDeleteBranchesActionDelegate() = default;
    // Git refused the branches named in branchRefNamesWithUnmergedChanges; the answer is
    // forceDeleteBranchesWithUnmergedChanges or cancel.
    virtual void actionWantsForceDeleteBranches(VLGitDeleteBranchesAction& action) = 0;
};

// Deletes local branches; the checked-out and detached ones are left out. Without force, branches
// that are not fully merged are deleted only after the delegate confirmed it. Asked to, it then
// deletes on its remote the remote branch that a single deleted branch tracks; the local branch
// stays deleted when that fails. Keeps the snapshots of exactly what went, for their undo.
class VLGitDeleteBranchesAction : public VLGitAction {
public:
    VLGitDeleteBranchesAction(const std::shared_ptr<VLGitRepository>& repository, QStringList branchRefNames);

    const QStringList& branchRefNames() const { return m_branchRefNames; }
    bool forcesDeletion() const { return m_forcesDeletion; }
    void setForcesDeletion(bool forces) { m_forcesDeletion = forces; }
    bool deletesTrackedBranch() const { return m_deletesTrackedBranch; }
    void setDeletesTrackedBranch(bool deletes) { m_deletesTrackedBranch = deletes; }
    void setDelegate(const std::weak_ptr<VLGitDeleteBranchesActionDelegate>& delegate)
    {
        m_delegate = delegate;
    }
    const QStringList& branchRefNamesWithUnmergedChanges() const
    {
        return m_branchRefNamesWithUnmergedChanges;
    }
    // The branches deleted, in the order git deleted them.
    const QList<VLGitBranchInfo>& deletedBranchInfos() const { return m_deletedBranchInfos; }
    // Their settings, for an undo that brings them back too, an upstream whose ref is gone included.
    const VLGitBranchSettings& deletedBranchSettings() const { return m_deletedBranchSettings; }
    // The tracked remote branch, once deleted on its remote.
    const std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch>& deletedRemoteBranch() const
    {
        return m_deletedRemoteBranch;
    }
    bool isAborted() const { return m_aborted; }

    void forceDeleteBranchesWithUnmergedChanges();
    void cancel();

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    void deleteBranches(const QStringList& refNames, bool force);
    void actionDidDeleteBranches(const QStringList& deletedRefNames,
                                 const VLGitBranchSettings& branchSettings, const ErrorPtr& error);
    void deleteTrackedRemoteBranch();
    // The error naming the branches deleted and those not, when several were to go.
    ErrorPtr errorNamingTheBranchesLeft(const ErrorPtr& error) const;

    const QStringList m_branchRefNames;
    bool m_forcesDeletion = false;
    bool m_deletesTrackedBranch = false;
    bool m_aborted = false;
    std::weak_ptr<VLGitDeleteBranchesActionDelegate> m_delegate;
    QStringList m_branchRefNamesWithUnmergedChanges;
    // Git's words on branches it refused for another reason than unmerged changes.
    ErrorPtr m_refusalBesideTheUnmerged;
    // Snapshots of the branches to delete, taken from the records before anything went.
    QList<VLGitBranchInfo> m_branchInfos;
    QList<VLGitBranchInfo> m_deletedBranchInfos;
    VLGitBranchSettings m_deletedBranchSettings;
    std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch> m_trackedRemoteBranch;
    std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch> m_deletedRemoteBranch;
};
