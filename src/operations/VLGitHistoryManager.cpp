#include "VLGitHistoryManager.h"

#include "VLGitLoadContributionsOperation.h"

VLGitHistoryManager::VLGitHistoryManager(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitManager(repository)
{
}

std::shared_ptr<VLGitHistoryManager>
VLGitHistoryManager::managerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitHistoryManager>(repository);
}

std::optional<QList<VLGitContribution>> VLGitHistoryManager::loadContributionsForRevision(
    const QString& revision, const std::optional<QString>& filePath, unsigned limit, ErrorPtr* error)
{
    const auto operation = VLGitLoadContributionsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), revision, filePath, limit);
    if (!runOperation(operation, error))
        return std::nullopt;
    return operation->loadedContributions();
}

void VLGitHistoryManager::loadContributionsForRevision(const QString& revision,
                                                       const std::optional<QString>& filePath, unsigned limit,
                                                       ContributionsHandler completionHandler)
{
    const auto operation = VLGitLoadContributionsOperation::operationWithManagedObjectContext(
        backgroundContext(), repository(), revision, filePath, limit);
    // Weak: the operation owns the completion block that holds this handler.
    const std::weak_ptr<VLGitLoadContributionsOperation> weakOperation = operation;
    enqueueOperation(operation, [weakOperation,
                                 completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        const auto operation = weakOperation.lock();
        if (completionHandler)
            completionHandler(
                operation && !error ? operation->loadedContributions() : QList<VLGitContribution>(), error);
    });
}
