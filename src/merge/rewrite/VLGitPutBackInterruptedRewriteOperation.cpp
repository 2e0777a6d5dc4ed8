/*
 * Runs the merge manager's put-back as a write operation of the rebase type. The working tree
 * group is added to the default groups, which widens what it is kept apart from.
 */
#include "VLGitPutBackInterruptedRewriteOperation.h"

#include "ZODivMergeManager.h"

VLGitPutBackInterruptedRewriteOperation::VLGitPutBackInterruptedRewriteOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {.title = QStringLiteral("Put Back Interrupted Rewrite"),
           .type = VLGitRepositoryOperationType::Rebase,
           .isWriteOperation = true,
           .groups = defaultGroups() + QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

void VLGitPutBackInterruptedRewriteOperation::execute()
{
    ErrorPtr error;
    // The error is reported only when the manager returns false; success needs no further call.
    if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository()).putBackInterruptedRewrite(&error))
        finishWithError(error);
}
