#include "VLGitTagManager.h"

#include "VLGitUpdateTagsOperation.h"

VLGitTagManager::VLGitTagManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitTagManager>
VLGitTagManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitTagManager>(repository);
}

void VLGitTagManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateTagsOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitTagManager>(shared_from_this());
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        self->postRepositoryDidUpdateTagsNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}
