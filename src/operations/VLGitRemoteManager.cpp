/*
 * Runs the update of the remote records on the repository's queue and announces its outcome before
 * replying to the caller.
 */
#include "VLGitRemoteManager.h"

#include "VLGitUpdateRemotesOperation.h"

VLGitRemoteManager::VLGitRemoteManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitRemoteManager>
VLGitRemoteManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitRemoteManager>(repository);
}

void VLGitRemoteManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateRemotesOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitRemoteManager>(shared_from_this());
    // The lambda holds the operation too, because the changeset is read from it after it has
    // ended. On failure that optional is empty and is posted all the same, so observers hear of
    // the attempt.
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        self->postRepositoryDidUpdateRemotesNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}
