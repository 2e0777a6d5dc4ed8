/*
 * Runs the merge manager's putBackInterruptedMerge() as a write operation of the repository, with
 * a failure reported through finishWithError().
 */
#include "VLGitPutBackInterruptedMergeOperation.h"

#include "ZODivMergeManager.h"

// The working-tree group is added to the default groups and does not replace them, so the
// operation belongs to both.
VLGitPutBackInterruptedMergeOperation::VLGitPutBackInterruptedMergeOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Put Back Interrupted Merge"),
           .type = VLGitRepositoryOperationType::Merge,
           .isWriteOperation = true,
           .groups = defaultGroups() + QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

void VLGitPutBackInterruptedMergeOperation::execute()
{
    ErrorPtr error;
    // The error is passed on when the call returns false; a true result ends execute() without a
    // further report.
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository()).putBackInterruptedMerge(true, &error))
        finishWithError(error);
}
