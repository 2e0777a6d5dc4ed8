#pragma once

#include "VLGitRepositoryOperation.h"

// Stores on a local branch record which commit its upstream was at before its history was
// rewritten here, for a later push with lease; only while the branch is not behind its upstream.
class VLGitSetBranchLeaseOperation : public VLGitRepositoryOperation {
public:
    VLGitSetBranchLeaseOperation(QString refName, QString leaseCommitHash, QString leaseRefName,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 std::shared_ptr<ManagedObjectContext> managedObjectContext);

protected:
    void execute() override;

private:
    const QString m_refName;
    const QString m_leaseCommitHash;
    const QString m_leaseRefName;
};
