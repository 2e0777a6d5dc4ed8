/*
 * Gathers the ids of records that nothing refers to any more from the main context and hands them
 * to a delete operation on the services queue. Each timer tick runs the repository pass and then
 * the account pass, and both end in deleteRecords. Each kind has its own atomic flag, raised when
 * a pass starts and lowered when its deletion has ended or there was nothing to delete. A pass
 * that finds its flag raised returns at once.
 */
#include "VLServiceCleanUpController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceContextManager.h"
#include "VLServiceDeleteRecordsOperation.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"

#include <QSet>

namespace {

// A group the user reaches is no member of anything when its parent was not listed; being
// reached keeps it too.
bool isAccountDeletable(const VLServiceAccount& account, const QSet<const VLServiceAccount*>& reachedGroups)
{
    // Every condition has to hold: an unconfigured account with no repositories, members or parent
    // still stays if one pull request record refers to it.
    return !account.isConfigured() && account.allRepositories().isEmpty() && account.allMembers().isEmpty() &&
           !account.parentGroup() && !reachedGroups.contains(&account) && !account.hasPullRequestRecords();
}

bool isRepositoryDeletable(const VLServiceRepository& repository)
{
    // A repository without an owner is kept, since nothing then tells whether its account is
    // configured.
    const auto owner = repository.account();
    return owner && !owner->isConfigured() && repository.allRemotes().isEmpty() &&
           repository.allAccessors().isEmpty() && repository.allPullRequests().isEmpty();
}

// Deletes on the services queue; the flag is cleared and the notification posted once it ended.
void deleteRecords(const QList<ObjectID>& objectIDs, const QString& title, bool accounts,
                   std::atomic<bool>& running)
{
    // No operation means no completion, so the flag has to be lowered here; otherwise every later
    // pass of this kind would return early.
    if (objectIDs.isEmpty()) {
        running = false;
        return;
    }
    auto operation = std::make_shared<VLServiceDeleteRecordsOperation>(
        VLServiceContextManager::sharedManager().backgroundContext(), objectIDs, title);
    // Weak, so that the completion does not keep alive the operation it belongs to. The flag is
    // captured by reference and must outlive the operation; both callers pass a member of the
    // controller.
    const std::weak_ptr<VLServiceDeleteRecordsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, accounts, &running](const ErrorPtr&) {
            // Announced before the clean-up reads as ended, so that whoever sees it end has heard of it.
            if (const auto ended = weakOperation.lock()) {
                auto& notifications = VLServiceNotificationManager::sharedManager();
                if (accounts)
                    notifications.postServiceAccountsDidUpdateNotificationWithChangeset(ended->changeset());
                else
                    notifications.postServiceRepositoriesDidUpdateNotificationWithServiceAccountID(
                        {}, ended->changeset());
            }
            running = false;
        });
}

} // namespace

VLServiceCleanUpController& VLServiceCleanUpController::sharedController()
{
    // Built on the first call, which also starts the timer, so that call should come from the main
    // thread: both passes assert it.
    static VLServiceCleanUpController controller;
    return controller;
}

VLServiceCleanUpController::VLServiceCleanUpController()
{
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        // This pass does not wait for its deletion, so an account that still lists those
        // repositories is kept now and can go at a later tick.
        cleanUpServiceRepositories();
        cleanUpServiceAccounts();
    });
    m_timer.start(DefaultCleanUpInterval);
}

std::chrono::milliseconds VLServiceCleanUpController::cleanUpInterval() const
{
    return m_timer.intervalAsDuration();
}

void VLServiceCleanUpController::updateTimerWithCleanUpInterval(std::chrono::milliseconds interval)
{
    VL_ASSERT_MAIN_THREAD();
    m_timer.start(interval);
}

void VLServiceCleanUpController::cleanUpServiceAccounts()
{
    VL_ASSERT_MAIN_THREAD();
    const auto context = ManagedObjectContext::mainContext();
    // The context is tested first, so that a missing one leaves the flag down. The exchange
    // returns the old value: false lets this pass go on, true means another is still running.
    if (!context || m_cleaningAccounts.exchange(true))
        return;
    QList<ObjectID> deletable;
    if (const auto services = VLService::fetchAllServices(*context, nullptr)) {
        // Filled over all services before any account is judged, because a group may be reached
        // from an account that comes later in the loops. Groups are compared by address.
        QSet<const VLServiceAccount*> reachedGroups;
        for (const auto& service : *services)
            for (const auto& account : service->allAccounts())
                for (const auto& group : account->allAccessibleGroups())
                    reachedGroups.insert(group.get());
        for (const auto& service : *services)
            for (const auto& account : service->allAccounts())
                if (isAccountDeletable(*account, reachedGroups))
                    deletable.append(account->objectID());
    }
    // Called even when the fetch failed or found nothing, since deleteRecords is what lowers the
    // flag.
    deleteRecords(deletable, QStringLiteral("Delete Service Accounts"), true, m_cleaningAccounts);
}

void VLServiceCleanUpController::cleanUpServiceRepositories()
{
    VL_ASSERT_MAIN_THREAD();
    const auto context = ManagedObjectContext::mainContext();
    if (!context || m_cleaningRepositories.exchange(true))
        return;
    QList<ObjectID> deletable;
    if (const auto services = VLService::fetchAllServices(*context, nullptr))
        for (const auto& service : *services)
            for (const auto& account : service->allAccounts())
                if (!account->isConfigured())
                    for (const auto& repository : account->allRepositories())
                        if (isRepositoryDeletable(*repository))
                            deletable.append(repository->objectID());
    deleteRecords(deletable, QStringLiteral("Delete Service Repositories Locally"), false,
                  m_cleaningRepositories);
}
