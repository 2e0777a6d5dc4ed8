#pragma once

#include "VLGitRepositoryOperation.h"

// Clears the lease values of a local branch record.
class VLGitRemoveBranchLeaseOperation : public VLGitRepositoryOperation {
public:
    VLGitRemoveBranchLeaseOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString refName);

protected:
    void execute() override;

private:
    const QString m_refName;
};
