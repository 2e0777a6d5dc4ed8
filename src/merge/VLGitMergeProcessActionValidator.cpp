#include "VLGitMergeProcessActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

VLGitMergeProcessActionValidator::VLGitMergeProcessActionValidator(
    const std::shared_ptr<VLGitRepository>& repository, VLGitMergeProcessStep step)
    : VLGitActionValidator(repository)
    , m_step(step)
{
}

bool VLGitMergeProcessActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error))
        return false;
    if (m_step != VLGitMergeProcessStep::Abort && m_step != VLGitMergeProcessStep::Continue &&
        m_step != VLGitMergeProcessStep::Skip)
        return validateRepositoryIsNotEmpty(error) && validateWorkingCopyIsNotMerging(error);
    // The reverse of the usual question: here a merge must be in progress.
    if (validateWorkingCopyIsNotMerging(nullptr))
        return fail(error, QStringLiteral("Nothing is being merged."));
    if (m_step == VLGitMergeProcessStep::Abort)
        return true;
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    const VLGitMergeMode mode = workingTree.mergeStatus()->mergeMode();
    // git skips a commit of a cherry-pick or revert only while it is stopped on it (not once the
    // user committed it by hand), and any patch of a series; a rebase is left to Continue.
    const bool hasStepToSkip =
        mode == VLGitMergeMode::VLGitMergeModeApplyPatches ||
        ((mode == VLGitMergeMode::VLGitMergeModeCherryPick || mode == VLGitMergeMode::VLGitMergeModeRevert) &&
         workingTree.mergeStatus()->mergedRevision());
    if (m_step == VLGitMergeProcessStep::Skip)
        return hasStepToSkip || fail(error, QStringLiteral("There is no commit to skip."));
    // Stopped before it checked out the new base, git's continue would pick the commits onto the
    // branch itself.
    if (workingTree.mergeStatus()->isBeforeCheckoutOfNewBase())
        return fail(error, QStringLiteral("The rebase has not started: abort it, then rebase again."));
    if (workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged))
        return fail(error, QStringLiteral("Resolve all conflicts before continuing."));
    // git's continue refuses a commit or patch that the resolution left empty.
    return !hasStepToSkip || workingTree.numberOfStagedWorkingTreeEntries() > 0 ||
           fail(error, QStringLiteral("Nothing is left to commit of this step: skip it."));
}
