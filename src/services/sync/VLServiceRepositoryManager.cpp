/*
 * Turns requests to reload repositories into operations on the shared services queue, each working
 * on the shared background context. List reloads build an update operation, give it what it
 * depends on, and announce its changeset once it ends and before the caller hears of it. A single
 * repository goes through a separate fetch operation instead; reloading a stored repository builds
 * the fetch info from the record and then takes that same path. Where the factory gives no
 * operation, the request ends at once without an error.
 */
#include "VLServiceRepositoryManager.h"

#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceFetchRepositoryOperation.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryListsAhead.h"
#include "VLServiceUpdateRepositoriesOperation.h"
#include "VLSharedServiceAccountCredentials.h"

namespace {

// Ties the end of a list update to its notification and its handler. notifiedID is the account the
// notification names, which for an organisation's list is the organisation and not the user
// account that asks.
void enqueue(const std::shared_ptr<VLServiceUpdateRepositoriesOperation>& operation,
             const ObjectID& notifiedID, VLServiceRepositoryManager::CompletionHandler completionHandler,
             std::shared_ptr<VLSharedServiceAccountCredentials> sharedCredentials)
{
    // Without an operation there is nothing to fetch: the handler runs here, on the caller's
    // thread and before this function returns.
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    // Set before enqueueing, because a worker may start the operation as soon as the queue has it.
    operation->setSharedServiceAccountCredentials(std::move(sharedCredentials));
    // Held weakly, since a strong pointer would let the operation keep itself alive if its handler
    // is stored with it.
    const std::weak_ptr<VLServiceUpdateRepositoriesOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, notifiedID, completionHandler](const ErrorPtr& error) {
            // Null if the operation is already gone; the handler is still called then, only the
            // announcement and the release are left out.
            const auto ended = weakOperation.lock();
            // Announced before the end is told, so that whoever hears of the end has heard of it.
            if (ended)
                VLServiceNotificationManager::sharedManager()
                    .postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(notifiedID,
                                                                                      ended->changeset());
            if (completionHandler)
                completionHandler(error);
            // On the worker, while the main thread takes in what was announced.
            if (ended)
                ended->releasePageMerge();
        });
}

} // namespace

void VLServiceRepositoryManager::reloadWithServiceAccount(
    const VLServiceAccount& account, CompletionHandler completionHandler,
    std::shared_ptr<VLSharedServiceAccountCredentials> sharedCredentials,
    std::shared_ptr<KDOperation> organizationsUpdate) const
{
    const auto operation = VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account);
    // Must be in place before the operation is enqueued, or it could reach its merge without
    // knowing what to wait for.
    if (operation)
        operation->setMergeDependency(std::move(organizationsUpdate));
    enqueue(operation, account.objectID(), std::move(completionHandler), std::move(sharedCredentials));
}

// The variant that reports by its result. False comes only from a failed run, with nothing
// announced; an account without an operation counts as success.
bool VLServiceRepositoryManager::reloadWithServiceAccount(const VLServiceAccount& account,
                                                          ErrorPtr* error) const
{
    const auto operation = VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account);
    if (!operation)
        return true;
    if (!VLServiceQueue::sharedQueue().runOperation(operation, error))
        return false;
    VLServiceNotificationManager::sharedManager()
        .postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(account.objectID(),
                                                                          operation->changeset());
    return true;
}

void VLServiceRepositoryManager::reloadRepositoriesForOrganizationAccount(
    const VLServiceAccount& organization, const VLServiceAccount& account,
    CompletionHandler completionHandler, std::shared_ptr<VLSharedServiceAccountCredentials> sharedCredentials,
    const std::shared_ptr<VLServiceRepositoryListsAhead>& listsAhead) const
{
    const auto operation = VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account, &organization);
    // Only an operation that could be prepared joins the lists ahead. It is enqueued below in
    // either case, so one that is not prepared still gets its turn on the queue.
    if (operation && listsAhead) {
        // Copied and not moved, as enqueue below takes the same pointer; it has to be set before
        // the preparation, which comes ahead of enqueue.
        operation->setSharedServiceAccountCredentials(sharedCredentials);
        if (operation->prepareToAskAhead(account, &organization))
            listsAhead->addOperation(operation);
    }
    enqueue(operation, organization.objectID(), std::move(completionHandler), std::move(sharedCredentials));
}

void VLServiceRepositoryManager::fetchRepositoryWithServiceAccount(
    const VLServiceAccount& account, const VLServiceRepositoryFetchInfo& fetchInfo,
    FetchCompletionHandler completionHandler) const
{
    const auto operation = VLServiceFetchRepositoryOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account, fetchInfo);
    // A null ID together with a null error means that nothing was fetched, which a caller can tell
    // from a failure by the error.
    if (!operation) {
        if (completionHandler)
            completionHandler({}, nullptr);
        return;
    }
    const std::weak_ptr<VLServiceFetchRepositoryOperation> weakOperation = operation;
    // Copied out now, because the account is only a reference and may be gone when the handler
    // runs.
    const ObjectID accountID = account.objectID();
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [weakOperation, accountID,
                                                               completionHandler](const ErrorPtr& error) {
        const auto ended = weakOperation.lock();
        // An ID counts only after a run without error. Otherwise it stays null, which also holds
        // back the notification below.
        const ObjectID repositoryID = ended && !error ? ended->serviceRepositoryID() : ObjectID();
        if (!repositoryID.isNull())
            VLServiceNotificationManager::sharedManager()
                .postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(accountID, std::nullopt);
        if (completionHandler)
            completionHandler(repositoryID, error);
    });
}

void VLServiceRepositoryManager::reloadRepository(const VLServiceRepository& repository,
                                                  CompletionHandler completionHandler) const
{
    const auto owner = repository.account();
    // An organisation owns it, a configured user asks for it.
    const auto asking = repository.configuredAccount();
    // A missing owner or service gives the type None. The code after the check uses owner without
    // testing it, and so relies on None not belonging to the GitHub family.
    const auto service = owner ? owner->service() : nullptr;
    const VLServiceType type = service ? service->type() : VLServiceType::None;
    if (!asking || apiFamily(type) != VLServiceAPIFamily::GitHub) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    // The remote's ID and URL stay empty, as the request starts from a record. A repository
    // "tools" owned by the organisation "acme" gives the username "acme", the name "tools" and a
    // true organisation flag.
    VLServiceRepositoryFetchInfo info;
    info.serviceAccountID = asking->objectID();
    info.repositoryUsername = owner->username();
    info.repositoryName = repository.name();
    info.organizationRepository = owner->type() == VLServiceAccountType::Organization;
    // The asking account is passed on, so the notification names it and not the owner. The
    // repository ID is dropped, as this handler takes only an error.
    fetchRepositoryWithServiceAccount(*asking, info,
                                      [completionHandler](const ObjectID&, const ErrorPtr& error) {
                                          if (completionHandler)
                                              completionHandler(error);
                                      });
}
