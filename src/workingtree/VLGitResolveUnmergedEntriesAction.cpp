/*
 * Hands the accepted entries and the chosen mode to the working-tree manager, which reports the
 * outcome through the completion handler passed on to it.
 */
#include "VLGitResolveUnmergedEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitResolveUnmergedEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                                       const QList<VLGitWorkingTreeEntry>& entries,
                                                       CompletionHandler completionHandler)
{
    manager.resolveUnmergedEntries(entries, m_mode, std::move(completionHandler));
}
