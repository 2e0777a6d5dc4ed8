/*
 * Reloads an account's profile, then its organisations and the repositories of each scope, through
 * operations run on the shared service queue. Operation ends arrive as callbacks, which hop to the
 * main queue before the account is looked up again by ID in the main context. A profile that fails
 * on a service of several API versions leads to a version probe and one forced retry. Probes are
 * tracked per account under a mutex, so that concurrent callers share one. The list phase counts
 * its scopes in a shared object that calls the caller's handler at the last end.
 */
#include "VLServiceAccountSyncManager.h"

#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceConfig.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceOrganizationManager.h"
#include "VLServiceProbeGitLabServerAPIVersionOperation.h"
#include "VLServiceQueue.h"
#include "VLServiceRepositoryListsAhead.h"
#include "VLServiceRepositoryManager.h"
#include "VLServiceUpdateAccountOperation.h"
#include "VLServiceUpdateOrganizationsOperation.h"
#include "VLServiceUpdatePublicKeysOperation.h"
#include "VLServiceUpdateRepositoriesOperation.h"
#include "VLSharedServiceAccountCredentials.h"

namespace {

// May return null when the factory gives no operation; the callers take that as nothing to do and
// report success, not an error. Forcing works by setting the interval to 0 instead of the
// configured number.
std::shared_ptr<VLServiceUpdateAccountOperation> makeOperation(const VLServiceAccount& account,
                                                               bool forceUpdate)
{
    auto operation = VLServiceUpdateAccountOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account);
    if (operation)
        operation->setUpdateTimeInterval(
            forceUpdate ? 0 : double(VLServiceConfig::sharedConfig().updateTimeInterval.count()));
    return operation;
}

// The account in the changeset when the update changed it.
void postAccountsDidUpdate(const VLServiceUpdateAccountOperation& operation, const ObjectID& accountID)
{
    // An update that changed no attribute posts nothing, so observers are not woken for a reload
    // that found the same data.
    if (operation.changedAttributes().isEmpty())
        return;
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({accountID});
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        changeset);
}

// The end of a sync's scopes: the handler runs once every scope expected has ended, with the
// first error.
class ScopeEnds {
public:
    // Shared by the callbacks of the scopes, which may end on different threads: the count is
    // atomic and the first error is guarded by the mutex. Each scope expected must end exactly
    // once, or the handler runs early or not at all.
    explicit ScopeEnds(VLServiceAccountSyncManager::CompletionHandler completionHandler)
        : m_completionHandler(std::move(completionHandler))
    {
    }
    // Before the scopes counted start.
    void expect(int count) { m_pending += count; }
    void scopeDidEnd(const ErrorPtr& error)
    {
        {
            std::lock_guard lock(m_mutex);
            if (error && !m_firstError)
                m_firstError = error;
        }
        // The error is stored before the count drops, so the call that reaches zero sees the
        // errors of the scopes that ended before it. With 2 expected, the first end leaves 1 and
        // returns; the second leaves 0 and goes on to the handler.
        if (--m_pending > 0 || !m_completionHandler)
            return;
        // Copied out under the lock so that the handler runs with the mutex released.
        ErrorPtr firstError;
        {
            std::lock_guard lock(m_mutex);
            firstError = m_firstError;
        }
        m_completionHandler(firstError);
    }

private:
    VLServiceAccountSyncManager::CompletionHandler m_completionHandler;
    std::atomic<int> m_pending{0};
    std::mutex m_mutex;
    ErrorPtr m_firstError;
};

// The organisations' and groups' repositories, read on the main thread once the organisations are
// in; the organisations' end counts as one scope.
void reloadOrganizationRepositories(const ObjectID& accountID, const std::shared_ptr<ScopeEnds>& ends,
                                    const std::shared_ptr<VLSharedServiceAccountCredentials>& credentials,
                                    const ErrorPtr& organizationsError)
{
    MainQueue::async([accountID, ends, credentials, organizationsError] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            ManagedObjectContext::mainContext()->existingObjectWithID(accountID, nullptr));
        // An account no longer found gives an empty list: nothing is added to the count, and the
        // organisations' own end below still lets the handler run.
        const auto organizations = account ? account->allOrganizations() + account->allAccessibleGroups()
                                           : QList<std::shared_ptr<VLServiceAccount>>();
        // Added while the organisations' scope is still open, so the count cannot touch zero in
        // between. If the account's own list has already ended, 1 is pending; three organisations
        // make it 4, and their three ends plus the one below bring it to 0.
        ends->expect(int(organizations.size()));
        const VLServiceRepositoryManager manager;
        const auto listsAhead = std::make_shared<VLServiceRepositoryListsAhead>();
        for (const auto& organization : organizations)
            manager.reloadRepositoriesForOrganizationAccount(
                *organization, *account, [ends](const ErrorPtr& error) { ends->scopeDidEnd(error); },
                credentials, listsAhead);
        // Started after the loop, once each organisation's reload has been handed the shared
        // object.
        listsAhead->start();
        // Kept for last: ending this scope before the organisations were counted could complete
        // the sync while their repositories were still to be read.
        ends->scopeDidEnd(organizationsError);
    });
}

} // namespace

VLServiceAccountSyncManager& VLServiceAccountSyncManager::sharedManager()
{
    static VLServiceAccountSyncManager manager;
    return manager;
}

// Common path of the asynchronous profile updates. The handler also receives the credentials the
// operation asked with, so that a following list phase can reuse them.
void VLServiceAccountSyncManager::updateServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                                       AccountUpdateHandler handler)
{
    const auto operation = makeOperation(account, forceUpdate);
    // With no operation the handler runs at once, on the caller's thread, with no error and no
    // credentials; a full reload then goes on to the lists.
    if (!operation) {
        if (handler)
            handler(nullptr, std::nullopt);
        return;
    }
    // A weak pointer keeps the completion from holding its own operation alive. The ID is copied
    // because the account is only a reference, which may be gone when the completion runs.
    const std::weak_ptr<VLServiceUpdateAccountOperation> weakOperation = operation;
    const ObjectID accountID = account.objectID();
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, accountID, handler](const ErrorPtr& error) {
            const auto ended = weakOperation.lock();
            // Announced before the end is told, so that whoever hears of the end has heard of it.
            if (ended)
                postAccountsDidUpdate(*ended, accountID);
            if (handler)
                handler(error, ended ? ended->askedServiceAccountCredentials() : std::nullopt);
        });
}

void VLServiceAccountSyncManager::reloadServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                                       CompletionHandler completionHandler) const
{
    updateServiceAccount(
        account, forceUpdate,
        [completionHandler](const ErrorPtr& error, const std::optional<VLServiceAccountCredentials>&) {
            if (completionHandler)
                completionHandler(error);
        });
}

// Blocking variant: returns once the operation has run, and announces changed attributes whether
// or not it succeeded. With no operation it returns true and leaves the error argument untouched.
bool VLServiceAccountSyncManager::reloadServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                                       ErrorPtr* error) const
{
    const auto operation = makeOperation(account, forceUpdate);
    if (!operation)
        return true;
    const bool succeeded = VLServiceQueue::sharedQueue().runOperation(operation, error);
    postAccountsDidUpdate(*operation, account.objectID());
    return succeeded;
}

// Decides under the lock between three cases: join a running probe, reuse the result of one that
// ended recently enough, or register a new one. The operation is made beforehand and is simply
// dropped in the first two cases.
void VLServiceAccountSyncManager::probeServiceAPIVersion(const VLServiceAccount& account,
                                                         quint64 probesEndedBefore,
                                                         CompletionHandler completionHandler) const
{
    const auto operation = VLServiceProbeGitLabServerAPIVersionOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account);
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    const ObjectID accountID = account.objectID();
    {
        std::unique_lock lock(m_probesMutex);
        if (const auto latest = m_probes.find(accountID); latest != m_probes.end()) {
            if (latest->endNumber == 0) {
                if (completionHandler)
                    latest->waiting.append(std::move(completionHandler));
                return;
            }
            // Ended since the caller's request was made: the version it found is stored already.
            if (latest->endNumber > probesEndedBefore) {
                // Example: a caller that noted a count of 4 accepts a probe numbered 5, but one
                // numbered 4 had ended before its request and is run again. The error is copied
                // and the lock released first, since the handler may call back into this manager
                // and the mutex is not recursive.
                const ErrorPtr error = latest->error;
                lock.unlock();
                if (completionHandler)
                    completionHandler(error);
                return;
            }
        }
        Probe& probe = m_probes[accountID];
        // Resetting puts the end number back to 0, which marks the probe as running. This happens
        // before the operation is enqueued, so a caller arriving in between joins it and does not
        // start a second one.
        probe = Probe();
        if (completionHandler)
            probe.waiting.append(std::move(completionHandler));
    }
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [this, accountID](const ErrorPtr& error) { probeDidEnd(accountID, error); });
}

void VLServiceAccountSyncManager::probeDidEnd(const ObjectID& accountID, const ErrorPtr& error) const
{
    QList<CompletionHandler> waiting;
    {
        const std::lock_guard lock(m_probesMutex);
        Probe& probe = m_probes[accountID];
        // Incremented before use, so the first end gets 1 and 0 stays reserved for a running
        // probe.
        probe.endNumber = ++m_endedProbeCount;
        probe.error = error;
        // Taking the handlers out under the lock lets them run without it. A handler may then
        // start a new probe of the same account, which resets this entry, without disturbing the
        // loop below.
        waiting.swap(probe.waiting);
    }
    for (const CompletionHandler& handler : waiting)
        handler(error);
}

quint64 VLServiceAccountSyncManager::endedProbeCount() const
{
    const std::lock_guard lock(m_probesMutex);
    return m_endedProbeCount;
}

void VLServiceAccountSyncManager::cancelReloadsOfServiceAccounts(const QList<ObjectID>& accountIDs)
{
    for (const auto& operation : VLServiceQueue::sharedQueue().registeredOperations()) {
        // Null for an operation that is not an account operation. The casts below then give null
        // too, so the ID is not read through a null pointer.
        const auto* reload = dynamic_cast<const VLServiceAccountOperation*>(operation.get());
        const bool reads = dynamic_cast<const VLServiceUpdateAccountOperation*>(reload) ||
                           dynamic_cast<const VLServiceUpdateOrganizationsOperation*>(reload) ||
                           dynamic_cast<const VLServiceUpdateRepositoriesOperation*>(reload) ||
                           dynamic_cast<const VLServiceUpdatePublicKeysOperation*>(reload) ||
                           dynamic_cast<const VLServiceProbeGitLabServerAPIVersionOperation*>(reload);
        if (reads && accountIDs.contains(reload->serviceAccountID()))
            operation->cancel();
    }
}

void VLServiceAccountSyncManager::reloadAllOfServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                                            CompletionHandler completionHandler) const
{
    const ObjectID accountID = account.objectID();
    const bool probes = account.service() && account.service()->supportsMultipleAPIVersions();
    // Read before the update starts, so that a probe ending while the profile request is under way
    // counts as newer than the request and is reused.
    const quint64 probesEndedBefore = endedProbeCount();
    updateServiceAccount(
        account, forceUpdate,
        [accountID, forceUpdate, probes, probesEndedBefore, completionHandler](
            const ErrorPtr& error, const std::optional<VLServiceAccountCredentials>& askedWith) {
            if (!error) {
                reloadOrganizationsAndRepositories(accountID, forceUpdate, completionHandler, askedWith);
                return;
            }
            // An account the service refused is not asked again for its lists.
            if (!probes) {
                if (completionHandler)
                    completionHandler(error);
                return;
            }
            // The completion may run on a worker thread, while the main context's objects are read
            // on the main thread.
            MainQueue::async([accountID, forceUpdate, probesEndedBefore, error, completionHandler] {
                const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
                    ManagedObjectContext::mainContext()->existingObjectWithID(accountID, nullptr));
                if (!account) {
                    if (completionHandler)
                        completionHandler(error);
                    return;
                }
                const auto& manager = sharedManager();
                manager.probeServiceAPIVersion(
                    *account, probesEndedBefore,
                    [accountID, forceUpdate, error, completionHandler](const ErrorPtr& probed) {
                        // When the probe fails as well, the caller gets the profile's original
                        // error, not the probe's.
                        if (probed) {
                            if (completionHandler)
                                completionHandler(error);
                            return;
                        }
                        MainQueue::async([accountID, forceUpdate, completionHandler] {
                            const auto again = std::dynamic_pointer_cast<VLServiceAccount>(
                                ManagedObjectContext::mainContext()->existingObjectWithID(accountID,
                                                                                          nullptr));
                            if (!again) {
                                if (completionHandler)
                                    completionHandler(nullptr);
                                return;
                            }
                            // Forced whatever the caller chose, so that the interval cannot skip
                            // the retry. Its handler does not probe again, which limits a reload
                            // to one retry.
                            updateServiceAccount(
                                *again, true,
                                [accountID, forceUpdate, completionHandler](
                                    const ErrorPtr& retried,
                                    const std::optional<VLServiceAccountCredentials>& askedWith) {
                                    if (retried) {
                                        if (completionHandler)
                                            completionHandler(retried);
                                        return;
                                    }
                                    // The lists follow the caller's own choice of forcing, not the
                                    // forced retry's.
                                    reloadOrganizationsAndRepositories(accountID, forceUpdate,
                                                                       completionHandler, askedWith);
                                });
                        });
                    });
            });
        });
}

void VLServiceAccountSyncManager::reloadOrganizationsAndRepositories(
    const ObjectID& accountID, bool forceUpdate, CompletionHandler completionHandler,
    std::optional<VLServiceAccountCredentials> askedWith)
{
    MainQueue::async([accountID, forceUpdate, completionHandler, askedWith = std::move(askedWith)] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            ManagedObjectContext::mainContext()->existingObjectWithID(accountID, nullptr));
        // An account gone by now leaves nothing to list, so the reload ends without an error.
        if (!account) {
            if (completionHandler)
                completionHandler(nullptr);
            return;
        }
        // Made after the account's own update, which may have changed what the record gives (its
        // API version probed, its name): every scope of the sync asks with what this one gives.
        const auto credentials = std::make_shared<VLSharedServiceAccountCredentials>(accountID, askedWith);
        // Held by the callbacks of the scopes, so it lives until the last of them is released.
        const auto ends = std::make_shared<ScopeEnds>(completionHandler);
        // The organisations and the account's own list, which needs no organisation to be asked
        // for: the longest list starts at once and merges once the organisations are in.
        ends->expect(2);
        const auto organizationsUpdate = VLServiceOrganizationManager(*account).reloadWithForceUpdate(
            forceUpdate,
            [accountID, ends, credentials](const ErrorPtr& error) {
                reloadOrganizationRepositories(accountID, ends, credentials, error);
            },
            credentials);
        // The second of the two scopes. It gets the organisations' update started above, which is
        // why that call comes first.
        VLServiceRepositoryManager().reloadWithServiceAccount(
            *account, [ends](const ErrorPtr& error) { ends->scopeDidEnd(error); }, credentials,
            organizationsUpdate);
    });
}
