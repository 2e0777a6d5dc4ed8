#pragma once

#include "VLGitRepositoryOperation.h"

// Removes a local branch's upstream.
class VLGitRemoveBranchTrackingOperation : public VLGitRepositoryOperation {
public:
    VLGitRemoveBranchTrackingOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository, QString refName);

protected:
    void execute() override;

private:
    const QString m_refName;
};
