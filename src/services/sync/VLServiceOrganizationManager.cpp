/*
 * Builds an update operation for the account, gives it the update interval and puts it on the
 * shared queue. One overload enqueues it and tells a completion handler, the other runs it and
 * returns the outcome. Both publish the operation's changeset through the notification manager,
 * and both treat an account that gets no operation as done without error.
 */
#include "VLServiceOrganizationManager.h"

#include "VLServiceAccount.h"
#include "VLServiceConfig.h"
#include "VLServiceContextManager.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceUpdateOrganizationsOperation.h"
#include "VLSharedServiceAccountCredentials.h"

namespace {

std::shared_ptr<VLServiceUpdateOrganizationsOperation> makeOperation(const VLServiceAccount& account,
                                                                     bool forceUpdate)
{
    auto operation = VLServiceUpdateOrganizationsOperation::operationWithManagedObjectContext(
        VLServiceContextManager::sharedManager().backgroundContext(), account);
    // With an interval of 0 a forced reload does not wait for the configured time to pass. A null
    // operation goes back as it is, for the callers to handle.
    if (operation)
        operation->setUpdateTimeInterval(
            forceUpdate ? 0 : double(VLServiceConfig::sharedConfig().updateTimeInterval.count()));
    return operation;
}

} // namespace

VLServiceOrganizationManager::VLServiceOrganizationManager(const VLServiceAccount& account)
    : m_account(account)
{
}

std::shared_ptr<KDOperation> VLServiceOrganizationManager::reloadWithForceUpdate(
    bool forceUpdate, CompletionHandler completionHandler,
    std::shared_ptr<VLSharedServiceAccountCredentials> sharedCredentials) const
{
    const auto operation = makeOperation(m_account, forceUpdate);
    // Nothing to reload counts as success: the handler runs with a null error before this method
    // returns, so callers must be ready for it that early.
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return nullptr;
    }
    operation->setSharedServiceAccountCredentials(std::move(sharedCredentials));
    const std::weak_ptr<VLServiceUpdateOrganizationsOperation> weakOperation = operation;
    VLServiceQueue::sharedQueue().enqueueOperation(
        operation, [weakOperation, completionHandler](const ErrorPtr& error) {
            // Announced before the end is told, so that whoever hears of the end has heard of it.
            if (const auto ended = weakOperation.lock())
                VLServiceNotificationManager::sharedManager()
                    .postServiceAccountsDidUpdateNotificationWithChangeset(ended->changeset());
            if (completionHandler)
                completionHandler(error);
        });
    return operation;
}

bool VLServiceOrganizationManager::reloadWithForceUpdate(bool forceUpdate, ErrorPtr* error) const
{
    const auto operation = makeOperation(m_account, forceUpdate);
    if (!operation)
        return true;
    // A failed run ends here with nothing announced; the changeset is read only after success.
    if (!VLServiceQueue::sharedQueue().runOperation(operation, error))
        return false;
    VLServiceNotificationManager::sharedManager().postServiceAccountsDidUpdateNotificationWithChangeset(
        operation->changeset());
    return true;
}
