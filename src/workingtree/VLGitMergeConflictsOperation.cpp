/*
 * Keeps the mode and side swap for operations on conflicts, and tells from an entry's unmerged
 * status which index stages it has. The stages asked for are git's own, so the swap plays no part
 * in that answer.
 */
#include "VLGitMergeConflictsOperation.h"

VLGitMergeConflictsOperation::VLGitMergeConflictsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitWorkingTreeEntry> workingTreeEntries,
    qint64 mode, bool swapsSides)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository,
                                       std::move(workingTreeEntries))
    , m_mode(mode)
    , m_swapsSides(swapsSides)
{
}

bool VLGitMergeConflictsOperation::hasStage(const VLGitWorkingTreeEntry& entry, unsigned stage)
{
    // Git stores no stage for a version that does not exist: added by us has stage 2 alone,
    // deleted by us has 1 and 3, both added has 2 and 3. Whether the entry is unmerged at all is
    // not checked here, so ask only for entries that are.
    switch (stage) {
    case 1:
        return !entry.isUnmergedStatusBothAdded() && !entry.isUnmergedStatusAddedByUs() &&
               !entry.isUnmergedStatusAddedByThem();
    case 2:
        return !entry.isUnmergedStatusDeletedByUs() && !entry.isUnmergedStatusBothDeleted() &&
               !entry.isUnmergedStatusAddedByThem();
    case 3:
        return !entry.isUnmergedStatusDeletedByThem() && !entry.isUnmergedStatusBothDeleted() &&
               !entry.isUnmergedStatusAddedByUs();
    default:
        return false;
    }
}

QList<QByteArray> VLGitMergeConflictsOperation::unmergedFilePaths() const
{
    QList<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isUnmerged())
            paths.append(entry.filePath());
    }
    return paths;
}
