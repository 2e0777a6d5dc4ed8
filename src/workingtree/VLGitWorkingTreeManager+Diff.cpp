/*
 * Loads diffs, patches and entry data, each through a query that hands the operation's result to
 * the handler. The public methods for diffs and patches come in pairs that differ in one flag:
 * false compares the working tree with the index, true the index with the base. A shared private
 * method turns that flag into the comparison of its operation.
 */
#include "VLGitWorkingTreeManager.h"

#include "Assert.h"
#include "VLGitDiffOptions.h"
#include "VLGitLoadStagedPathsLostByAbortOperation.h"
#include "VLGitLoadWorkingTreeDiffOperation.h"
#include "VLGitLoadWorkingTreeEntryDataOperation.h"
#include "VLGitLoadWorkingTreePatchOperation.h"

void VLGitWorkingTreeManager::diffByComparingWorkingTreeToIndexForEntry(
    const VLGitWorkingTreeEntry& entry, const std::shared_ptr<const VLGitDiffOptions>& options,
    DiffHandler completionHandler)
{
    enqueueDiffLoad(entry, false, options, std::move(completionHandler));
}

void VLGitWorkingTreeManager::diffByComparingIndexToBaseForEntry(
    const VLGitWorkingTreeEntry& entry, const std::shared_ptr<const VLGitDiffOptions>& options,
    DiffHandler completionHandler)
{
    enqueueDiffLoad(entry, true, options, std::move(completionHandler));
}

void VLGitWorkingTreeManager::enqueueDiffLoad(const VLGitWorkingTreeEntry& entry, bool isStaged,
                                              const std::shared_ptr<const VLGitDiffOptions>& options,
                                              DiffHandler completionHandler)
{
    // The operation finds the file by this path, so an entry without one can't be diffed.
    VL_PARAMETER_ASSERT(!entry.filePath().isEmpty(), "entry");
    // A file deleted in the index but kept on disk is new to the index, as an untracked one is.
    const bool isOnlyOnDisk = entry.stagedStatus() == VLGitFileStatus::Deleted && entry.hasUnstagedChanges();
    // The original path goes along for a rename alone; otherwise it is empty. The flag after it
    // marks a file the index doesn't hold, which matters for the unstaged comparison only. Take a
    // file staged as deleted that still has unstaged changes: isOnlyOnDisk is true, so the
    // unstaged diff passes true, while the staged diff of the same entry passes false and shows
    // the deletion.
    const auto operation = std::make_shared<VLGitLoadWorkingTreeDiffOperation>(
        backgroundContext(), repository(),
        isStaged ? VLGitLoadWorkingTreeDiffOperation::Comparison::IndexToBase
                 : VLGitLoadWorkingTreeDiffOperation::Comparison::WorkingTreeToIndex,
        entry.filePath(), entry.isRenamed() ? entry.originalFilePath() : QByteArray(),
        !isStaged && (entry.isUntracked() || isOnlyOnDisk), options);
    // The member pointer names the getter that enqueueQuery reads the result from, so it must
    // belong to the operation queued with it.
    enqueueQuery(operation, &VLGitLoadWorkingTreeDiffOperation::loadedDiff, std::move(completionHandler));
}

void VLGitWorkingTreeManager::patchByComparingWorkingTreeToIndexForEntries(
    const std::optional<QList<VLGitWorkingTreeEntry>>& entries,
    const std::shared_ptr<const VLGitDiffOptions>& options, PatchHandler completionHandler)
{
    enqueuePatchLoad(false, entries, options, std::move(completionHandler));
}

void VLGitWorkingTreeManager::patchByComparingIndexToBaseForEntries(
    const std::optional<QList<VLGitWorkingTreeEntry>>& entries,
    const std::shared_ptr<const VLGitDiffOptions>& options, PatchHandler completionHandler)
{
    enqueuePatchLoad(true, entries, options, std::move(completionHandler));
}

// The optional is handed on as it came, so the operation can still tell an unset list from an
// empty one. Unlike a diff, a patch makes no distinction here for untracked or renamed entries.
void VLGitWorkingTreeManager::enqueuePatchLoad(bool isStaged,
                                               const std::optional<QList<VLGitWorkingTreeEntry>>& entries,
                                               const std::shared_ptr<const VLGitDiffOptions>& options,
                                               PatchHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitLoadWorkingTreePatchOperation>(
        backgroundContext(), repository(),
        isStaged ? VLGitLoadWorkingTreePatchOperation::Comparison::IndexToBase
                 : VLGitLoadWorkingTreePatchOperation::Comparison::WorkingTreeToIndex,
        entries, options);
    enqueueQuery(operation, &VLGitLoadWorkingTreePatchOperation::loadedPatch, std::move(completionHandler));
}

void VLGitWorkingTreeManager::dataForEntry(const VLGitWorkingTreeEntry& entry, DataHandler completionHandler)
{
    enqueueQuery(
        std::make_shared<VLGitLoadWorkingTreeEntryDataOperation>(backgroundContext(), repository(), entry),
        &VLGitLoadWorkingTreeEntryDataOperation::workingTreeEntryData, std::move(completionHandler));
}

// Takes no entries: the operation is given the repository alone and reports the paths as its
// result.
void VLGitWorkingTreeManager::stagedPathsLostByAbort(FilePathsHandler completionHandler)
{
    enqueueQuery(std::make_shared<VLGitLoadStagedPathsLostByAbortOperation>(backgroundContext(), repository()),
                 &VLGitLoadStagedPathsLostByAbortOperation::filePaths, std::move(completionHandler));
}
