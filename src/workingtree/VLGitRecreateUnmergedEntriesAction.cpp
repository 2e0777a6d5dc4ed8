/*
 * Picks the entries whose conflict can be brought back and hands them to the working-tree manager,
 * which reports through the completion handler.
 */
#include "VLGitRecreateUnmergedEntriesAction.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"

// An entry that is still unmerged is refused, as its conflict is still there. For others the
// working tree is asked by file path.
bool VLGitRecreateUnmergedEntriesAction::acceptsEntry(const VLGitWorkingTreeEntry& entry) const
{
    return !entry.isUnmerged() && repository()->workingTree().isResolvedConflictFilePath(entry.filePath());
}

void VLGitRecreateUnmergedEntriesAction::performCommand(VLGitWorkingTreeManager& manager,
                                                        const QList<VLGitWorkingTreeEntry>& entries,
                                                        CompletionHandler completionHandler)
{
    manager.recreateUnmergedEntries(entries, std::move(completionHandler));
}
