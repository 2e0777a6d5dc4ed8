/*
 * Clears the assume-unchanged bit of entries by way of performAssumeUnchangedAction().
 */
#include "VLGitRepositoryController.h"

void VLGitRepositoryController::unsetAssumeUnchangedBitForEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    performAssumeUnchangedAction(entries, false, true);
}
