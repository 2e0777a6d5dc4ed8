/*
 * Reloads pull requests by building an operation on the background context and handing it to the
 * services queue. The asynchronous commands share one path, which calls the handler and then posts
 * what changed for the repository and the account. The blocking form runs the operation in place
 * and posts for the repository alone. When no operation can be made, each command ends at once as
 * a success.
 */
#include "VLServicePullRequestManager.h"

#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdatePullRequestOperation.h"
#include "VLServiceUpdatePullRequestsOperation.h"

namespace {

// The account in an accounts changeset when the operation's error changed its flags.
void postAccountsDidUpdate(const VLServiceAccountOperation& operation, const ObjectID& accountID)
{
    // No changed flags means that the account is as it was, so its observers are not disturbed.
    if (operation.changedAttributes().isEmpty())
        return;
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({accountID});
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
}

// The handler first, then the pull requests of the repository when the operation changed some,
// then the account when its error changed the account's flags.
template <class Operation>
void enqueue(const std::shared_ptr<Operation>& operation, const ObjectID& repositoryID,
             const ObjectID& accountID, VLServicePullRequestManager::CompletionHandler completionHandler)
{
    // The callback captures the operation weakly and so does not prolong its life. The IDs are
    // copied, since the records passed in by reference may be gone by the time it runs.
    const std::weak_ptr<Operation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [weakOperation, repositoryID, accountID,
                                                               completionHandler](const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(error);
        // Without the operation there is no changeset or flag to read, so both notifications are
        // left out. The handler has been called by then.
        const auto ended = weakOperation.lock();
        if (!ended)
            return;
        // Not tied to the error: whatever the operation reports as changed is posted even if it
        // ended with a failure.
        if (const auto changeset = ended->changeset(); changeset && changeset->hasUpdates())
            VLServiceNotificationManager::sharedManager()
                .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID, changeset);
        // Also runs after a failure, which is the case that matters here, as it is the error that
        // changes the account's flags.
        postAccountsDidUpdate(*ended, accountID);
    });
}

} // namespace

void VLServicePullRequestManager::reloadWithServiceRepository(const VLServiceRepository& serviceRepository,
                                                              const VLServiceAccount& account,
                                                              CompletionHandler completionHandler) const
{
    const auto operation = VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), serviceRepository, account);
    // A null operation means that there is nothing to load, so the handler hears of success and
    // the queue is not touched.
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    enqueue(operation, serviceRepository.objectID(), account.objectID(), std::move(completionHandler));
}

bool VLServicePullRequestManager::reloadWithServiceRepository(const VLServiceRepository& serviceRepository,
                                                              const VLServiceAccount& account,
                                                              ErrorPtr* error) const
{
    const ObjectID repositoryID = serviceRepository.objectID();
    const auto operation = VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), serviceRepository, account);
    // Nothing to load counts as success, and the caller's error is left untouched.
    if (!operation)
        return true;
    // On failure the method returns before any notification; the error pointer has been handed to
    // the queue for the reason.
    if (!VLServiceQueue::sharedQueue().runOperation(operation, error))
        return false;
    // The operation is held by this method itself, so its changeset can be read directly once the
    // run has ended.
    if (const auto changeset = operation->changeset(); changeset && changeset->hasUpdates())
        VLServiceNotificationManager::sharedManager()
            .postServicePullRequestsDidUpdateNotificationWithServiceRepositoryID(repositoryID, changeset);
    return true;
}

void VLServicePullRequestManager::reloadPullRequest(const VLServicePullRequest& servicePullRequest,
                                                    const VLServiceAccount& account,
                                                    CompletionHandler completionHandler) const
{
    const auto repository = servicePullRequest.repository();
    // A pull request without a repository gives no operation and so takes the same early exit.
    // Past that check the repository is known to be non-null, which the last line relies on.
    const auto operation = repository
                               ? VLServiceUpdatePullRequestOperation::operationWithManagedObjectContext(
                                     VLServiceContextManager::sharedManager().backgroundContext(),
                                     *repository, account, servicePullRequest)
                               : nullptr;
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    // Posted under the repository's ID although only one pull request was loaded, so the same
    // observers hear of it as for the whole list.
    enqueue(operation, repository->objectID(), account.objectID(), std::move(completionHandler));
}
