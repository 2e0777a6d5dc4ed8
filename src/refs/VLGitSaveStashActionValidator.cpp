#include "VLGitSaveStashActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

namespace {

bool fail(ErrorPtr* error, const char* message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLGitSaveStashActionValidator", message));
    return false;
}

} // namespace

bool VLGitSaveStashActionValidator::validateBefore(ErrorPtr* error)
{
    // Before the first commit git has nothing to stash against, and it cannot stash an index holding
    // conflicts ("needs merge").
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateRepositoryIsNotEmpty(error) || !validateWorkingCopyHasNoUnresolvedConflicts(error))
        return false;
    const auto& mergeStatus = repository()->workingTree().mergeStatus();
    switch (mergeStatus ? mergeStatus->mergeMode() : VLGitMergeMode::None) {
    case VLGitMergeMode::VLGitMergeModeMerge:
        return fail(error, "A stash cannot hold a merge in progress: git would end the merge and keep "
                           "only its changes. Commit the merge or abort it first.");
    case VLGitMergeMode::VLGitMergeModeCherryPick:
        return fail(error, "A stash cannot hold a cherry-pick in progress: git would end it and keep "
                           "only its changes. Commit the cherry-pick or abort it first.");
    case VLGitMergeMode::VLGitMergeModeRevert:
        return fail(error, "A stash cannot hold a revert in progress: git would end it and keep only "
                           "its changes. Commit the revert or abort it first.");
    default:
        return true;
    }
}
