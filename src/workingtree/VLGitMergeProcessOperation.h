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
    // The mapped error of a failure that left the process in progress, with the process's account
    // of where it stands as its reason, after the app's own reason where that one is kept.
    static ErrorPtr withReasonOfStop(const ErrorPtr& mapped, const QString& stopReason, bool keepsOwnReason);
    // The mapped error of a commit a rewrite could not sign, which the Git layer undid at once: the
    // app's reason for the signing failure, then the undo's account of where everything is.
    static ErrorPtr withReasonOfUndoneSigningFailure(const ErrorPtr& mapped, const ErrorPtr& gitError);
};
