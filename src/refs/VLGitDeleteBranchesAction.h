#pragma once

#include "VLGitAction.h"
#include "VLGitBranchInfo.h"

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
// that are not fully merged are deleted only after the delegate confirmed it. Keeps the snapshots
// of exactly the branches that went, for their undo.
class VLGitDeleteBranchesAction : public VLGitAction {
public:
    VLGitDeleteBranchesAction(const std::shared_ptr<VLGitRepository>& repository, QStringList branchRefNames);

    const QStringList& branchRefNames() const { return m_branchRefNames; }
    bool forcesDeletion() const { return m_forcesDeletion; }
    void setForcesDeletion(bool forces) { m_forcesDeletion = forces; }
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
    bool isAborted() const { return m_aborted; }

    void forceDeleteBranchesWithUnmergedChanges();
    void cancel();

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    void deleteBranches(const QStringList& refNames, bool force);
    void actionDidDeleteBranches(const QStringList& deletedRefNames, const ErrorPtr& error);

    const QStringList m_branchRefNames;
    bool m_forcesDeletion = false;
    bool m_aborted = false;
    std::weak_ptr<VLGitDeleteBranchesActionDelegate> m_delegate;
    QStringList m_branchRefNamesWithUnmergedChanges;
    // Snapshots of the branches to delete, taken from the records before anything went.
    QList<VLGitBranchInfo> m_branchInfos;
    QList<VLGitBranchInfo> m_deletedBranchInfos;
};
