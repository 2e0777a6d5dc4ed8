/*
 * Asks ZODivLFSManager for the files Git LFS stores and keeps the list for the getter.
 */
#include "VLGitLFSTrackedFilesOperation.h"

VLGitLFSTrackedFilesOperation::VLGitLFSTrackedFilesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Git LFS Files"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
{
}

void VLGitLFSTrackedFilesOperation::execute()
{
    ErrorPtr error;
    // An empty list is a success: only a missing optional counts as failure, and m_trackedFiles
    // then stays empty.
    if (const auto files = ZODivLFSManager(gitRepository()).allTrackedFiles(&error))
        m_trackedFiles = *files;
    else
        finishWithError(error);
}
