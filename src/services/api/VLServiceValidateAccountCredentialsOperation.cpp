#include "VLServiceValidateAccountCredentialsOperation.h"

#include "VLServiceAccountCredentials.h"
#include "VLServiceContextManager.h"
#include "VLServiceQueue.h"
#include "VLServiceValidateGitHubAccountCredentialsOperation.h"

std::shared_ptr<VLServiceValidateAccountCredentialsOperation>
VLServiceValidateAccountCredentialsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccountCredentials& credentials)
{
    switch (credentials.serviceType) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return std::make_shared<VLServiceValidateGitHubAccountCredentialsOperation>(context, credentials);
    default:
        return nullptr;
    }
}

std::shared_ptr<VLServiceValidateAccountCredentialsOperation>
VLServiceValidateAccountCredentialsOperation::validateCredentials(
    const VLServiceAccountCredentials& credentials, CompletionHandler completionHandler)
{
    const auto operation = operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), credentials);
    if (!operation)
        return nullptr;
    const std::weak_ptr<VLServiceValidateAccountCredentialsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            if (!completionHandler)
                return;
            // An operation that is gone tells nothing: not valid.
            const auto operation = weakOperation.lock();
            completionHandler(operation && operation->isValid() && !error, error);
        });
    return operation;
}
