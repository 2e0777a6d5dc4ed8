/*
 * Forwards the entries to the manager's staging call and gives it the completion handler that
 * reports the end.
 */
#include "VLGitStageEntriesAction.h"

#include "VLGitWorkingTreeManager.h"

void VLGitStageEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                             const QList<VLGitWorkingTreeEntry>& entries,
                                             CompletionHandler completionHandler)
{
    manager.stageEntries(entries, std::move(completionHandler));
}
