/*
 * Turns each conflict command on unmerged entries into an operation for the repository. Resolving,
 * restoring and recreating are queued as working-tree changes, while loading conflict info and
 * saving versions are queries whose result goes to the handler. Whatever depends on the two sides
 * of a conflict takes swapsConflictSides() when the operation is built, which ties those methods
 * to the main thread.
 */
#include "VLGitWorkingTreeManager.h"

#include "VLGitLoadMergeConflictInfoOperation.h"

#include "Assert.h"
#include "VLGitRecreateUnmergedEntriesOperation.h"
#include "VLGitRepository.h"
#include "VLGitResolveMergeConflictsOperation.h"
#include "VLGitRestoreMergeConflictsOperation.h"
#include "VLGitSaveMergeConflictVersionsOperation.h"
#include "VLGitWorkingTree.h"

// During a rebase git replays the user's commits onto the other branch, so its "ours" is the
// branch being rebased onto and its "theirs" the user's own commit. True tells the operations that
// the sides are the other way round; any other mode, or no merge status at all, gives false.
bool VLGitWorkingTreeManager::swapsConflictSides() const
{
    VL_ASSERT_MAIN_THREAD();
    const std::optional<VLGitMergeStatus>& mergeStatus = repository()->workingTree().mergeStatus();
    return mergeStatus && (mergeStatus->mergeMode() == VLGitMergeMode::VLGitMergeModeRebase ||
                           mergeStatus->mergeMode() == VLGitMergeMode::VLGitMergeModeInteractiveRebase);
}

void VLGitWorkingTreeManager::resolveUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode,
                                                     CompletionHandler completionHandler)
{
    // Modes run from 1 to 4 inclusive; 0 and 5 both break the precondition.
    VL_PARAMETER_ASSERT(mode >= 1 && mode <= 4, "mode");
    enqueueWorkingTreeChange(std::make_shared<VLGitResolveMergeConflictsOperation>(
                                 backgroundContext(), repository(), entries, mode, swapsConflictSides()),
                             std::move(completionHandler));
}

void VLGitWorkingTreeManager::loadMergeConflictInfoForEntry(const VLGitWorkingTreeEntry& entry,
                                                            MergeConflictInfoHandler completionHandler)
{
    VL_PARAMETER_ASSERT(completionHandler, "completionHandler");
    // The closing true goes with a single entry and is read back through loadedInfo; the list
    // variant below passes false and reads loadedInfos. Flag and getter have to be changed
    // together.
    enqueueQuery(std::make_shared<VLGitLoadMergeConflictInfoOperation>(
                     backgroundContext(), repository(), QList{entry},
                     repository()->workingTree().mergeStatus(), swapsConflictSides(), true),
                 &VLGitLoadMergeConflictInfoOperation::loadedInfo, std::move(completionHandler));
}

void VLGitWorkingTreeManager::loadMergeConflictInfosForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                               MergeConflictInfosHandler completionHandler)
{
    VL_PARAMETER_ASSERT(completionHandler, "completionHandler");
    enqueueQuery(std::make_shared<VLGitLoadMergeConflictInfoOperation>(
                     backgroundContext(), repository(), entries, repository()->workingTree().mergeStatus(),
                     swapsConflictSides(), false),
                 &VLGitLoadMergeConflictInfoOperation::loadedInfos, std::move(completionHandler));
}

void VLGitWorkingTreeManager::restoreUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 mode,
                                                     CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(mode >= 1 && mode <= 4, "mode");
    enqueueWorkingTreeChange(std::make_shared<VLGitRestoreMergeConflictsOperation>(
                                 backgroundContext(), repository(), entries, mode, swapsConflictSides()),
                             std::move(completionHandler));
}

// Queues nothing and answers at once from the entries. It has to use the same mode and side swap
// as restoreUnmergedEntries, or it would promise a version that the restore doesn't look for.
bool VLGitWorkingTreeManager::canRestoreUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                        qint64 mode) const
{
    return VLGitRestoreMergeConflictsOperation::hasVersion(entries, mode, swapsConflictSides());
}

// Blocking variant: it announces the change itself, after a success. A failure returns false with
// the error and posts nothing here.
bool VLGitWorkingTreeManager::recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                      ErrorPtr* error)
{
    if (!runOperation(std::make_shared<VLGitRecreateUnmergedEntriesOperation>(backgroundContext(),
                                                                              repository(), entries),
                      error))
        return false;
    postRepositoryDidChangeWorkingTreeNotification();
    return true;
}

void VLGitWorkingTreeManager::recreateUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                      CompletionHandler completionHandler)
{
    enqueueWorkingTreeChange(
        std::make_shared<VLGitRecreateUnmergedEntriesOperation>(backgroundContext(), repository(), entries),
        std::move(completionHandler));
}

void VLGitWorkingTreeManager::saveUnmergedEntries(const QList<VLGitWorkingTreeEntry>& entries, qint64 version,
                                                  const QUrl& destinationURL,
                                                  SaveUnmergedEntriesHandler completionHandler)
{
    // Just 1 or 2 here, unlike the modes 1 to 4 of resolving and restoring.
    VL_PARAMETER_ASSERT(version == 1 || version == 2, "version");
    VL_PARAMETER_ASSERT(destinationURL.isLocalFile(), "destination");
    enqueueQuery(
        std::make_shared<VLGitSaveMergeConflictVersionsOperation>(
            backgroundContext(), repository(), entries, version, swapsConflictSides(), destinationURL),
        &VLGitSaveMergeConflictVersionsOperation::createdFileURLs, std::move(completionHandler));
}
