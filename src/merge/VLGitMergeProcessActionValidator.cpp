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
    if (m_step != VLGitMergeProcessStep::Abort && m_step != VLGitMergeProcessStep::Continue)
        return validateRepositoryIsNotEmpty(error) && validateWorkingCopyIsNotMerging(error);
    // The reverse of the usual question: here a merge must be in progress.
    if (validateWorkingCopyIsNotMerging(nullptr))
        return fail(error, QStringLiteral("Nothing is being merged."));
    if (m_step == VLGitMergeProcessStep::Abort)
        return true;
    return !repository()->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged) ||
           fail(error, QStringLiteral("Resolve all conflicts before continuing."));
}
