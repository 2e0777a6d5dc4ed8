#include "VLGitCheckoutActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

bool VLGitCheckoutActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error) || !validateWorkingCopyHasNoUnresolvedConflicts(error))
        return false;
    if (revision.isEmpty())
        return true;
    return validateRefNameIsNotHEADRefName(revision, error) &&
           validateRevisionIsNotHEADRevision(revision, error);
}

bool VLGitCheckoutActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error))
        return false;
    if (revision.isEmpty()) {
        if (error)
            *error = makeValidationErrorWithMessage(QStringLiteral("No revision given"));
        return false;
    }
    return true;
}

bool VLGitCheckoutActionValidator::validateWorkingCopyHasNoUnresolvedConflicts(ErrorPtr* error) const
{
    // git refuses to switch over an index with conflict stages, and cannot stash one either, so the
    // auto-stash would only lead to "needs merge".
    if (!repository()->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged))
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(
            QStringLiteral("Working copy has unresolved conflicts. Resolve them or abort the merge first."));
    return false;
}
