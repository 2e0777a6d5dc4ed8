/*
 * Runs the working-tree manager's removeStaleIndexLock() as a write operation and reports a
 * failure through finishWithError().
 */
#include "VLGitRemoveStaleIndexLockOperation.h"

#include "ZODivWorkingTreeManager.h"

// The settings are given by position: title, type, write flag, groups. The group list is what
// keeps other operations away while the lock is removed, so shortening it would break that.
VLGitRemoveStaleIndexLockOperation::VLGitRemoveStaleIndexLockOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(
          std::move(managedObjectContext), repository,
          {QStringLiteral("Remove Index Lock"), VLGitRepositoryOperationType::WorkingTree, true,
           defaultGroups() + QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

void VLGitRemoveStaleIndexLockOperation::execute()
{
    ErrorPtr error;
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .removeStaleIndexLock(&error))
        finishWithError(error);
}
