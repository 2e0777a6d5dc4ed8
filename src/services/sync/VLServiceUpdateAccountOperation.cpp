/*
 * Updates one account's profile: checks whether an update is due, has the service family's
 * subclass fetch the profile, merges it into the record and stamps the time. The subclass's fetch
 * blocks until its answer was taken, and leaves behind a response error or a fetched account for
 * execute to read. The due check and the merge each look the record up by ID inside the context's
 * performAndWait. The stamp comes last, so a run that fails before it does not put off the next
 * one.
 */
#include "VLServiceUpdateAccountOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceAccountUpdater.h"
#include "VLServiceUpdateAzureDevOpsAccountOperation.h"
#include "VLServiceUpdateBeanstalkAccountOperation.h"
#include "VLServiceUpdateBitbucketAccountOperation.h"
#include "VLServiceUpdateGitHubAccountOperation.h"
#include "VLServiceUpdateGitLabAccountOperation.h"
#include "VLServiceUpdateStamps.h"
#include "VLServiceUpdateStashAccountOperation.h"

#include <QCoreApplication>

// Reads the service type from the caller's record, but hands the operation only the object ID,
// from which it finds the record in its own context. An account without a service counts as type
// None.
std::shared_ptr<VLServiceUpdateAccountOperation>
VLServiceUpdateAccountOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccount& account)
{
    const auto service = account.service();
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceUpdateGitHubAccountOperation>(context, account.objectID());
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceUpdateGitLabAccountOperation>(context, account.objectID());
    case VLServiceAPIFamily::Beanstalk:
        return std::make_shared<VLServiceUpdateBeanstalkAccountOperation>(context, account.objectID());
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketAccountOperation>(context, account.objectID());
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceUpdateStashAccountOperation>(context, account.objectID());
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceUpdateAzureDevOpsAccountOperation>(context, account.objectID());
    // Callers have to expect null and must not enqueue it.
    default:
        return nullptr;
    }
}

QString VLServiceUpdateAccountOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdateAccountOperation", "Update Service Account");
}

// The answer may arrive on another thread than the one running execute, hence the lock.
void VLServiceUpdateAccountOperation::setFetchedAccount(
    std::shared_ptr<const VLServiceAccountAdapter> account)
{
    std::lock_guard lock(m_fetchedMutex);
    m_fetchedAccount = std::move(account);
}

// An account that no longer exists is not due, so execute then ends as skipped and without an
// error.
bool VLServiceUpdateAccountOperation::validateUpdateServiceAccount() const
{
    bool update = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account)
            return;
        const QDateTime last = VLServiceUpdateStamps::sharedStamps().lastUpdate(
            VLServiceUpdateStamps::Kind::Account, serviceAccountID(), account->lastAccountUpdateDate());
        // Due from the exact end of the interval: with 300 seconds and a last update at 12:00:00,
        // 12:04:59 is too early and 12:05:00 is not. Without a valid last date the account is
        // always due.
        update = !last.isValid() || m_updateTimeInterval <= 0 ||
                 QDateTime::currentDateTimeUtc() >= last.addMSecs(qint64(m_updateTimeInterval * 1000));
    });
    return update;
}

void VLServiceUpdateAccountOperation::execute()
{
    // The flag lets operationDidExecute tell a skipped run from one that did its work, as neither
    // has an error.
    if (!validateUpdateServiceAccount()) {
        m_skipped = true;
        return;
    }
    performFetchRequest();
    // Checked before the fetched account: a failed request sets none, and the run would otherwise
    // end below without its error.
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    // Only the pointer is copied under the lock, so the merge does not hold it.
    std::shared_ptr<const VLServiceAccountAdapter> fetched;
    {
        std::lock_guard lock(m_fetchedMutex);
        fetched = m_fetchedAccount;
    }
    // Cancelled, or answered with neither error nor account: the run ends without an error and
    // without a stamp.
    if (isCancelled() || !fetched)
        return;
    ErrorPtr error;
    if (!updateWithFetchedServiceAccount(*fetched, &error)) {
        finishWithError(error);
        return;
    }
    // Stamped after an unchanged profile too, since the interval counts from the last successful
    // fetch and not from the last change.
    VLServiceUpdateStamps::sharedStamps().setLastUpdate(VLServiceUpdateStamps::Kind::Account,
                                                        serviceAccountID());
    appendProgressOutput(
        QCoreApplication::translate("VLServiceUpdateAccountOperation", "Updated service account"));
}

bool VLServiceUpdateAccountOperation::updateWithFetchedServiceAccount(const VLServiceAccountAdapter& fetched,
                                                                      ErrorPtr* error)
{
    bool saved = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        // Looked up again, because the record may have been deleted while the request was under
        // way; error is then left to the lookup.
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), error));
        if (!account) {
            saved = false;
            return;
        }
        addChangedAttributes(VLServiceAccountUpdater::updateServiceAccount(*account, fetched));
        // An unchanged profile writes nothing.
        if (context.hasChanges() && !context.save(error)) {
            // Drops the unsaved changes, which would otherwise stay in the context and go out with
            // a later save.
            context.rollback();
            saved = false;
        }
    });
    return saved;
}

// Cancelled is tested first, so a run that was both cancelled and skipped reports only the
// cancellation.
void VLServiceUpdateAccountOperation::operationDidExecute()
{
    VLServiceAccountOperation::operationDidExecute();
    if (isCancelled())
        appendProgressOutput(QCoreApplication::translate("VLServiceUpdateAccountOperation", "Cancelled"));
    else if (m_skipped)
        appendProgressOutput(QCoreApplication::translate("VLServiceUpdateAccountOperation",
                                                         "Skipped execution (update threshold not reached)"));
}
