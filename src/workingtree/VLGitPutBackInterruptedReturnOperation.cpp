/*
 * Runs the merge manager's putBackInterruptedReturn() as a write operation of the repository, with
 * a failure reported through finishWithError().
 */
#include "VLGitPutBackInterruptedReturnOperation.h"

#include "ZODivMergeManager.h"

// Typed as a working-tree operation, not as a merge, though the merge manager does the work. The
// working-tree group comes on top of the default groups.
VLGitPutBackInterruptedReturnOperation::VLGitPutBackInterruptedReturnOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Put Back Interrupted Undo"),
           .type = VLGitRepositoryOperationType::WorkingTree,
           .isWriteOperation = true,
           .groups = defaultGroups() + QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

void VLGitPutBackInterruptedReturnOperation::execute()
{
    ErrorPtr error;
    // A false result is what counts as failure here; the error object itself is not tested.
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository()).putBackInterruptedReturn(&error))
        finishWithError(error);
}
