#pragma once

#include "VLGitRemoteBranchInfo.h"
#include "VLGitRemoteOperation.h"

// Deletes a branch on its remote, or renames it there: one atomic push that creates the new
// branch at the commit the remote-tracking branch names and deletes the old one, leased on both,
// so that a branch another clone moved since the last fetch, or a new name someone took, refuses
// the whole rename instead of losing their commits. A deletion is leased on that commit too: a
// branch someone pushed to since stays, and the push says it moved. A rename takes the local
// branches that tracked the old name along to the new one.
class VLGitPushRemoteBranchOperation : public VLGitRemoteOperation {
public:
    // No new name deletes the branch.
    VLGitPushRemoteBranchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   VLGitRemoteBranchInfo remoteBranchInfo, QString theNewRefName = {});

    // The commit the deletion is leased on instead of the one last fetched (a merged pull
    // request's head, say).
    void setLeaseCommitHash(const QString& commitHash) { m_leaseCommitHash = commitHash; }

    VLGitRemoteOperationType remoteOperationType() const override;
    QString refSpec() const override;

protected:
    void execute() override;

private:
    void moveUpstreamsToTheNewName();

    const VLGitRemoteBranchInfo m_remoteBranchInfo;
    const QString m_theNewRefName;
    QString m_leaseCommitHash;
};
