/*
 * Queues the reload of a pull request's comments and, once it has ended, answers the caller and
 * posts notifications for the changed comments and account.
 */
#include "VLServicePullRequestCommentManager.h"

#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdatePullRequestCommentsOperation.h"

void VLServicePullRequestCommentManager::reloadCommentsWithServicePullRequest(
    const VLServicePullRequest& servicePullRequest, const VLServiceAccount& account,
    CompletionHandler completionHandler) const
{
    const auto operation = VLServiceUpdatePullRequestCommentsOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), servicePullRequest, account);
    // Without an operation there is nothing to queue, so the handler runs before this method
    // returns, with a null error.
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    // The IDs are taken now because the references passed in may be gone when the operation ends.
    const ObjectID repositoryID = operation->serviceRepositoryID();
    const ObjectID accountID = account.objectID();
    // A strong capture would let the handler prolong the operation's life.
    const std::weak_ptr<VLServiceUpdatePullRequestCommentsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, repositoryID, accountID, completionHandler](const ErrorPtr& error) {
            // The caller is answered before the weak pointer is tried, so it hears of the end even
            // if the operation is already gone.
            if (completionHandler)
                completionHandler(error);
            const auto ended = weakOperation.lock();
            if (!ended)
                return;
            auto& notifications = VLServiceNotificationManager::sharedManager();
            // What is posted depends on what changed, not on the error.
            if (const auto changeset = ended->changeset(); changeset && changeset->hasUpdates())
                notifications.postServicePullRequestCommentsDidUpdateNotificationWithServiceRepositoryID(
                    repositoryID, changeset);
            if (!ended->changedAttributes().isEmpty()) {
                VLUpdateChangeset accounts;
                accounts.addUpdatedObjectIDs({accountID});
                notifications.postServiceAccountsDidUpdateNotificationWithChangeset(accounts);
            }
        });
}
