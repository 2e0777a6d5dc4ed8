#include "VLGitShowFileWorkingTreeEntryActionValidator.h"

#include "VLGitBlameWorkingTreeEntryActionValidator.h"

bool VLGitShowFileWorkingTreeEntryActionValidator::validateBefore(ErrorPtr* error)
{
    // A file shows at a revision exactly when it can be blamed there.
    VLGitBlameWorkingTreeEntryActionValidator blame(repository());
    blame.setWorkingTreeEntry(m_workingTreeEntry);
    return blame.validateBefore(error);
}
