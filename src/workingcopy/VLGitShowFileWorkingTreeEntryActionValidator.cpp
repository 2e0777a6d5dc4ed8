#include "VLGitShowFileWorkingTreeEntryActionValidator.h"

#include "VLGitBlameWorkingTreeEntryActionValidator.h"

bool VLGitShowFileWorkingTreeEntryActionValidator::validateBefore(ErrorPtr* error)
{
    // A new file shows as it is on disk, though it has no history to blame.
    const auto& entry = m_workingTreeEntry;
    if (entry && (entry->isAdded() || entry->isUntracked()) && entry->isOnDisk() && !entry->isDirectory() &&
        !entry->isSubmodule())
        return VLGitActionValidator::validateBefore(error);
    VLGitBlameWorkingTreeEntryActionValidator blame(repository());
    blame.setWorkingTreeEntry(m_workingTreeEntry);
    return blame.validateBefore(error);
}
