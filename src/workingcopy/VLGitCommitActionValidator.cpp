#include "VLGitCommitActionValidator.h"

#include "VLGitMergeStatus.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

namespace {

bool fail(ErrorPtr* error, const char* message)
{
    setError(error, VLValidator::makeValidationErrorWithMessage(
                        QCoreApplication::translate("VLGitCommitActionValidator", message)));
    return false;
}

} // namespace

bool VLGitCommitActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateWorkingCopy(error) ||
        !validateWorkingCopyIsNotUpdating(error))
        return false;
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    if (workingTree.lastLoadError())
        return fail(error, "The status of the working copy could not be read");
    const auto& mergeStatus = workingTree.mergeStatus();
    const VLGitMergeMode mode = mergeStatus ? mergeStatus->mergeMode() : VLGitMergeMode::None;
    // A plain commit would take the patch's changes under the user's name and leave git's session.
    if (mode == VLGitMergeMode::VLGitMergeModeApplyPatches)
        return fail(error, "Patches are being applied: continue or abort them");
    const bool hasStagedEntries = workingTree.numberOfStagedWorkingTreeEntries() > 0;
    if (workingTree.isMerging() && workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged))
        return fail(error, "Not all conflicts are resolved");
    // git makes the merge commit even when the resolution leaves HEAD's tree; every other commit,
    // in a rebase or a cherry-pick too, needs something staged.
    if (mode != VLGitMergeMode::VLGitMergeModeMerge && !m_amends && !hasStagedEntries)
        return fail(error, "Nothing staged");
    if (m_amends && !hasStagedEntries && m_commitMessage == m_lastCommitMessage)
        return fail(error, "Nothing to amend");
    // git strips surrounding white space and refuses a message left empty.
    if (m_commitMessage.trimmed().isEmpty())
        return fail(error, "No commit message given");
    return true;
}
