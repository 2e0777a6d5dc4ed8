/*
 * Accepts an entry when it is not unmerged, a merge is in progress and the working tree lists its
 * path as a resolved conflict.
 */
#include "VLGitRecreateUnmergedEntriesActionValidator.h"

#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

bool VLGitRecreateUnmergedEntriesActionValidator::acceptsEntry(const VLGitWorkingTreeEntry& entry) const
{
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    return !entry.isUnmerged() && workingTree.isMerging() &&
           workingTree.isResolvedConflictFilePath(entry.filePath());
}
