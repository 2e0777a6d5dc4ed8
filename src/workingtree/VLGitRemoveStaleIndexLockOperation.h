#pragma once

#include "VLGitRepositoryOperation.h"

// Removes the index.lock a git ended abruptly left behind. In every group, so that it runs alone:
// no operation of the repository, which could hold the lock itself, runs beside it.
class VLGitRemoveStaleIndexLockOperation : public VLGitRepositoryOperation {
public:
    VLGitRemoveStaleIndexLockOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                       const std::shared_ptr<VLGitRepository>& repository);

protected:
    void execute() override;
};
