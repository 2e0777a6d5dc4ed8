/*
 * Refreshes the stored organisations of a service account. A factory picks the subclass for the
 * account's API family; execute() then checks whether an update is due, has the subclass fetch
 * through performFetchRequest, and stores the collected list in the managed object context. Pages
 * gather in m_fetchedOrganizations through didReceivePage, and m_mutex guards that list and the
 * changeset.
 */
#include "VLServiceUpdateOrganizationsOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceOrganizationAdapter.h"
#include "VLServiceOrganizationsUpdater.h"
#include "VLServicePageEntries.h"
#include "VLServiceUpdateAzureDevOpsProjectsOperation.h"
#include "VLServiceUpdateBitbucketTeamsOperation.h"
#include "VLServiceUpdateGitHubOrganizationsOperation.h"
#include "VLServiceUpdateGitLabGroupsOperation.h"
#include "VLServiceUpdateStamps.h"
#include "VLServiceUpdateStashProjectsOperation.h"

#include <QCoreApplication>

namespace {

// A free function has no class context of its own, so the class name is given for the translation
// lookup.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLServiceUpdateOrganizationsOperation", text);
}

} // namespace

std::shared_ptr<VLServiceUpdateOrganizationsOperation>
VLServiceUpdateOrganizationsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccount& account)
{
    const auto service = account.service();
    // Families without a case below yield nullptr, so callers must check the result. The
    // operations get the account's object ID and look the account up again in the context.
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceUpdateGitHubOrganizationsOperation>(context, account.objectID());
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceUpdateGitLabGroupsOperation>(context, account.objectID());
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketTeamsOperation>(context, account.objectID());
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceUpdateStashProjectsOperation>(context, account.objectID());
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceUpdateAzureDevOpsProjectsOperation>(context, account.objectID());
    default:
        return nullptr;
    }
}

QString VLServiceUpdateOrganizationsOperation::title() const
{
    return tr("Update Service Account Organizations");
}

// Returns a copy made under the lock; it is empty until a store has completed.
std::optional<VLUpdateChangeset> VLServiceUpdateOrganizationsOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

bool VLServiceUpdateOrganizationsOperation::validateUpdateOrganizations() const
{
    bool update = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        // An account that is missing or fails one of these checks leaves update false, and
        // execute() then skips the fetch.
        if (!account || !account->isInitialized() || !account->isValid() || !account->isUserAccountType())
            return;
        const QDateTime last = VLServiceUpdateStamps::sharedStamps().lastUpdate(
            VLServiceUpdateStamps::Kind::Organizations, serviceAccountID(),
            account->lastOrganizationsUpdateDate());
        // The interval is in seconds. With 3600 and a last update at 12:00:00, the update is due
        // from 13:00:00 on, that moment included. No known last update, or an interval of 0 or
        // less, makes it due at once.
        update = !last.isValid() || m_updateTimeInterval <= 0 ||
                 QDateTime::currentDateTimeUtc() >= last.addMSecs(qint64(m_updateTimeInterval * 1000));
    });
    return update;
}

bool VLServiceUpdateOrganizationsOperation::didReceivePage(const ErrorPtr& error, int statusCode,
                                                           const Adapters& page,
                                                           const HostingAPIPaging& paging)
{
    // Only repeats within this page are dropped: 100 entries with 2 repeats add 98, and 98 is also
    // the count passed to the base class.
    const Adapters unique = firstEntryOfEachIdentifier(
        page, [](const auto& organization) { return organization.serviceOrganizationID(); });
    qsizetype total = 0;
    {
        // The lock covers just the append and the count, so it is not held during the base class
        // call or the progress output.
        std::lock_guard lock(m_mutex);
        if (!error)
            m_fetchedOrganizations += unique;
        total = m_fetchedOrganizations.size();
    }
    const PageOutcome outcome =
        VLServiceAccountOperation::didReceivePage(error, statusCode, unique.size(), paging);
    if (outcome == PageOutcome::LastPage)
        appendProgressOutput(tr("Fetched %1 organizations").arg(total));
    return outcome == PageOutcome::NextPage;
}

void VLServiceUpdateOrganizationsOperation::execute()
{
    if (!validateUpdateOrganizations()) {
        m_skipped = true;
        return;
    }
    // A failed fetch or store returns before the stamp is set, so this run does not delay the next
    // attempt.
    if (!fetchAndStore([this] { performFetchRequest(); },
                       [this](ErrorPtr* error) { return updateWithFetchedServiceOrganizations(error); }))
        return;
    VLServiceUpdateStamps::sharedStamps().setLastUpdate(VLServiceUpdateStamps::Kind::Organizations,
                                                        serviceAccountID());
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

bool VLServiceUpdateOrganizationsOperation::updateWithFetchedServiceOrganizations(ErrorPtr* error)
{
    Adapters fetched;
    {
        // Copying the list lets the lock go before the block below, which takes m_mutex again.
        std::lock_guard lock(m_mutex);
        fetched = m_fetchedOrganizations;
    }
    bool succeeded = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        // An account that is gone or about to be deleted is not an error: nothing is written, no
        // changeset is set and the result stays true.
        if (!account || account->isMarkedForDeletion())
            return;
        VLServiceOrganizationsUpdater updater(account, fetched);
        updater.update();
        // The account's own date moves only when the list changed, whereas execute() also stamps a
        // successful run without changes.
        if (updater.changeset().hasUpdates())
            account->setLastOrganizationsUpdateDate(QDateTime::currentDateTimeUtc());
        // An unchanged list writes nothing.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            succeeded = false;
            return;
        }
        // The changeset is published after the save, so a rolled-back update never shows up in
        // changeset().
        std::lock_guard lock(m_mutex);
        m_changeset = updater.changeset();
    });
    return succeeded;
}

void VLServiceUpdateOrganizationsOperation::operationDidExecute()
{
    VLServiceAccountOperation::operationDidExecute();
    // Cancellation is tested first, so a cancelled operation does not report itself as skipped as
    // well.
    if (isCancelled())
        appendProgressOutput(tr("Cancelled"));
    else if (m_skipped)
        appendProgressOutput(tr("Skipped execution (update threshold not reached)"));
}
