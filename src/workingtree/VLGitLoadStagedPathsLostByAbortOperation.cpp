/*
 * Asks the merge manager for the paths within execute() and keeps them in m_filePaths. No lock
 * guards that list, so it is to be read only once the operation has finished.
 */
#include "VLGitLoadStagedPathsLostByAbortOperation.h"

#include "ZODivMergeManager.h"

VLGitLoadStagedPathsLostByAbortOperation::VLGitLoadStagedPathsLostByAbortOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Load Staged Paths Lost by Abort"),
                                .type = VLGitRepositoryOperationType::WorkingTree,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

void VLGitLoadStagedPathsLostByAbortOperation::execute()
{
    ErrorPtr error;
    const std::optional<QList<QByteArray>> paths =
        ZODivMergeManager::mergeManagerWithRepository(gitRepository()).stagedPathsLostByAbort(&error);
    // None is a failure and is passed on with its error; an empty list is a success.
    if (!paths)
        return finishWithError(error);
    m_filePaths = *paths;
}
