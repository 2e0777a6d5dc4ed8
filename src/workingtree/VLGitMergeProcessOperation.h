#pragma once

#include "VLGitRepositoryOperation.h"

// Base of the operations that start, go on with or end a merge, rebase, cherry-pick or revert:
// writes of the working-tree group. A failure that leaves such a process in progress keeps git's
// failure reason, which names the process, when it is mapped into the program's errors.
class VLGitMergeProcessOperation : public VLGitRepositoryOperation {
public:
    VLGitMergeProcessOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                               const std::shared_ptr<VLGitRepository>& repository);
    ErrorPtr mappedErrorForGitError(const ErrorPtr& gitError) const override;
};
