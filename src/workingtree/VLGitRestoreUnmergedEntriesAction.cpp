/*
 * Hands the accepted entries and the chosen version to the working-tree manager, which reports the
 * outcome through the completion handler passed on to it.
 */
#include "VLGitRestoreUnmergedEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitRestoreUnmergedEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                                       const QList<VLGitWorkingTreeEntry>& entries,
                                                       CompletionHandler completionHandler)
{
    manager.restoreUnmergedEntries(entries, m_mode, std::move(completionHandler));
}
