/*
 * Collects the paths whose conflicts are to be recreated and passes them to the manager in one
 * call, so the selection is complete before any conflict is recreated.
 */
#include "VLGitRecreateUnmergedEntriesOperation.h"

#include "Error.h"
#include "ZODivWorkingTreeManager.h"

QString VLGitRecreateUnmergedEntriesOperation::title() const
{
    return QStringLiteral("Recreate Unmerged Entries");
}

void VLGitRecreateUnmergedEntriesOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    ErrorPtr error;
    // Entries loaded after their conflict was resolved count when git kept that conflict.
    std::optional<QHash<QByteArray, std::array<QString, 3>>> resolvedFilePaths;
    QList<QByteArray> unmergedPaths;
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        // Taken without a lookup, so a list of unmerged entries alone does not load the stage
        // hashes.
        if (entry.isUnmerged()) {
            unmergedPaths.append(entry.filePath());
            continue;
        }
        // Loaded at the first entry that is not unmerged, then reused: an engaged optional counts
        // as loaded even when its hash is empty. On failure the operation ends before
        // recreateConflictsOfFiles() is called.
        if (!resolvedFilePaths && !(resolvedFilePaths = manager.resolvedConflictStageHashes(&error))) {
            finishWithError(error);
            return;
        }
        if (resolvedFilePaths->contains(entry.filePath()))
            unmergedPaths.append(entry.filePath());
    }
    if (!manager.recreateConflictsOfFiles(unmergedPaths, &error))
        finishWithError(error);
}
