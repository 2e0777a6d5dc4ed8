#include "VLGitBranchManager.h"

#include "VLGitCreateBranchOperation.h"
#include "VLGitDeleteBranchAtCommitOperation.h"
#include "VLGitUpdateBranchesOperation.h"

VLGitBranchManager::VLGitBranchManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitBranchManager>
VLGitBranchManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitBranchManager>(repository);
}

void VLGitBranchManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation =
        VLGitUpdateBranchesOperation::operationWithManagedObjectContext(backgroundContext(), repository());
    // Held strongly: a reload announces its outcome even when its caller let the manager go.
    const auto self = std::static_pointer_cast<VLGitBranchManager>(shared_from_this());
    enqueueOperation(operation, [self, operation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        self->postRepositoryDidUpdateBranchesNotificationWithChangeset(operation->changeset());
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitBranchManager::createBranchWithName(const QString& name, const QString& startRevision, unsigned options,
                                              CreateBranchCompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitCreateBranchOperation>(
        backgroundContext(), repository(), name, startRevision, (options & CreateBranchOptionTrack) != 0);
    enqueueCommand(
        operation, [](VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); },
        [operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (completionHandler)
                completionHandler(error ? QString() : operation->createdCommitHash(), error);
        });
}

void VLGitBranchManager::deleteBranchWithName(const QString& name, const QString& atCommitHash,
                                              CompletionHandler completionHandler)
{
    enqueueCommand(std::make_shared<VLGitDeleteBranchAtCommitOperation>(backgroundContext(), repository(), name,
                                                                        atCommitHash),
                   [](VLGitManager& manager) { manager.postRepositoryDidChangeNotification(); },
                   std::move(completionHandler));
}
