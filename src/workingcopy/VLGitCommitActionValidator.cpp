#include "VLGitCommitActionValidator.h"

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
    const bool isMerging = workingTree.isMerging();
    const bool hasStagedEntries = workingTree.numberOfStagedWorkingTreeEntries() > 0;
    if (isMerging && workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged))
        return fail(error, "Not all conflicts are resolved");
    if (!isMerging && !m_amends && !hasStagedEntries)
        return fail(error, "Nothing staged");
    if (m_amends && !hasStagedEntries && m_commitMessage == m_lastCommitMessage)
        return fail(error, "Nothing to amend");
    if (m_commitMessage.isEmpty())
        return fail(error, "No commit message given");
    if (isMerging && !workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Changed))
        return fail(error, "Nothing to commit");
    return true;
}
