#include "VLServicePullRequestManager.h"

#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdatePullRequestsOperation.h"

namespace {

// The account in an accounts changeset when the operation's error changed its flags.
void postAccountsDidUpdate(const VLServiceAccountOperation& operation, const ObjectID& accountID)
{
    if (operation.changedAttributes().isEmpty())
        return;
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({accountID});
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
}

} // namespace

void VLServicePullRequestManager::reloadWithServiceRepository(const VLServiceRepository& serviceRepository,
                                                              const VLServiceAccount& account,
                                                              CompletionHandler completionHandler) const
{
    const ObjectID repositoryID = serviceRepository.objectID();
    const ObjectID accountID = account.objectID();
    const auto operation = VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), serviceRepository, account);
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    const std::weak_ptr<VLServiceUpdatePullRequestsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [weakOperation, repositoryID, accountID,
                                                               completionHandler](const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(error);
        const auto ended = weakOperation.lock();
        if (!ended)
            return;
        if (const auto changeset = ended->changeset(); changeset && changeset->hasUpdates())
            VLServiceNotificationManager::sharedManager()
                .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID, changeset);
        postAccountsDidUpdate(*ended, accountID);
    });
}

bool VLServicePullRequestManager::reloadWithServiceRepository(const VLServiceRepository& serviceRepository,
                                                              const VLServiceAccount& account,
                                                              ErrorPtr* error) const
{
    const ObjectID repositoryID = serviceRepository.objectID();
    const auto operation = VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), serviceRepository, account);
    if (!operation)
        return true;
    if (!VLServiceQueue::sharedQueue().runOperation(operation, error))
        return false;
    if (const auto changeset = operation->changeset(); changeset && changeset->hasUpdates())
        VLServiceNotificationManager::sharedManager()
            .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID, changeset);
    return true;
}
