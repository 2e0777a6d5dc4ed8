/*
 * Fetches the tracked patterns through ZODivLFSManager and keeps them for the query's handler.
 */
#include "VLGitLFSTrackingEntriesOperation.h"

VLGitLFSTrackingEntriesOperation::VLGitLFSTrackingEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
{
}

void VLGitLFSTrackingEntriesOperation::execute()
{
    ErrorPtr error;
    // Having no tracked patterns is a valid result; only std::nullopt ends the operation with the
    // error.
    if (const auto entries = ZODivLFSManager(gitRepository()).allTrackingEntries(&error))
        m_trackingEntries = *entries;
    else
        finishWithError(error);
}
