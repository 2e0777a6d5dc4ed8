/*
 * Chooses the operation for an account's service family and does the work the families share:
 * gathering the pages of a repository list and storing them. A family's startFetchRequest asks for
 * pages, and their answers pass through didReceivePage or didReceiveNumberedPage into takePage,
 * which gathers them and notices the end of the list. execute waits for that end, then saves the
 * page merger's work or, without a usable one, merges the whole list. m_askedForList keeps
 * askAhead and execute from both asking for the list. m_mutex guards the fetched pages, the
 * changeset, the end callback and the handing over of the page merger.
 */
#include "VLServiceUpdateRepositoriesOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"
#include "VLServiceRepositoriesPageMerger.h"
#include "VLServiceRepositoryAdapter.h"
#include "VLServiceUpdateAzureDevOpsRepositoriesOperation.h"
#include "VLServiceUpdateBeanstalkRepositoriesOperation.h"
#include "VLServiceUpdateBitbucketRepositoriesOperation.h"
#include "VLServiceUpdateGitHubRepositoriesOperation.h"
#include "VLServiceUpdateGitLabRepositoriesOperation.h"
#include "VLServiceUpdateStashRepositoriesOperation.h"

#include <QCoreApplication>

// Returns null for a family that has no case here, so the caller must check the result before
// enqueuing it.
std::shared_ptr<VLServiceUpdateRepositoriesOperation>
VLServiceUpdateRepositoriesOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccount& account,
    const VLServiceAccount* organization)
{
    // A null ID stands for the account's own list; the later steps test isNull to tell the two
    // scopes apart.
    const ObjectID organizationID = organization ? organization->objectID() : ObjectID();
    const auto service = account.service();
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceUpdateGitHubRepositoriesOperation>(context, account.objectID(),
                                                                            organizationID);
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceUpdateGitLabRepositoriesOperation>(context, account.objectID(),
                                                                            organizationID);
    case VLServiceAPIFamily::Beanstalk:
        return std::make_shared<VLServiceUpdateBeanstalkRepositoriesOperation>(context, account.objectID(),
                                                                               organizationID);
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketRepositoriesOperation>(context, account.objectID(),
                                                                               organizationID);
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceUpdateStashRepositoriesOperation>(context, account.objectID(),
                                                                           organizationID);
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceUpdateAzureDevOpsRepositoriesOperation>(context, account.objectID(),
                                                                                 organizationID);
    default:
        return nullptr;
    }
}

VLServiceUpdateRepositoriesOperation::VLServiceUpdateRepositoriesOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& organizationAccountID)
    : VLServiceAccountOperation(std::move(context), serviceAccountID)
    , m_organizationAccountID(organizationAccountID)
{
}

// Defined here because the header only forward-declares VLServiceRepositoriesPageMerger, and the
// unique_ptr members need the complete type to delete it.
VLServiceUpdateRepositoriesOperation::~VLServiceUpdateRepositoriesOperation() = default;

QString VLServiceUpdateRepositoriesOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdateRepositoriesOperation",
                                       "Update Service Account Repositories");
}

std::optional<VLUpdateChangeset> VLServiceUpdateRepositoriesOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLServiceUpdateRepositoriesOperation::setMergeDependency(std::shared_ptr<KDOperation> operation)
{
    m_mergeDependency = std::move(operation);
}

bool VLServiceUpdateRepositoriesOperation::prepareToAskAhead(const VLServiceAccount& account,
                                                             const VLServiceAccount* organization)
{
    // An organisation ID without its record is refused: readValues would get a null organisation,
    // which means the account's own list.
    if (!account.isInitialized() || !account.isValid() ||
        (!m_organizationAccountID.isNull() && !organization))
        return false;
    // On a refusal here m_readValuesAhead stays false, so validateUpdateRepositories reads the
    // values itself when the operation runs.
    if (!takeSharedServiceAccountCredentialsAlreadyRead())
        return false;
    readValues(account, organization);
    m_readValuesAhead = true;
    return listsScope();
}

bool VLServiceUpdateRepositoriesOperation::askAhead(std::function<void()> listDidEnd)
{
    // The exchange stands last so that a refused call leaves the flag clear and execute can still
    // ask. Of two calls at the same time, one sees false and goes on, the other sees true and
    // returns.
    if (!m_readValuesAhead || isCancelled() || m_askedForList.exchange(true))
        return false;
    {
        // The callback is stored before the request starts, since an answer may arrive on another
        // thread before startFetchRequest returns.
        std::lock_guard lock(m_mutex);
        m_listDidEnd = std::move(listDidEnd);
    }
    startFetchRequest();
    return true;
}

// Both takePage and operationDidFinish come here. Taking the callback out under the lock makes it
// run at most once, and calling it outside the lock lets it use methods such as changeset, which
// take the same mutex.
void VLServiceUpdateRepositoriesOperation::listDidEnd()
{
    std::function<void()> didEnd;
    {
        std::lock_guard lock(m_mutex);
        didEnd = std::exchange(m_listDidEnd, nullptr);
    }
    if (didEnd)
        didEnd();
}

void VLServiceUpdateRepositoriesOperation::operationDidFinish()
{
    VLServiceAccountOperation::operationDidFinish();
    // Covers a run that finishes without an ending page; if takePage has already told the end,
    // this does nothing.
    listDidEnd();
}

// Checks that the account, and the organisation if one was named, can still be found, and on the
// way reads the values the requests need. The records are used only inside performAndWait.
bool VLServiceUpdateRepositoriesOperation::validateUpdateRepositories()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || !account->isInitialized() || !account->isValid())
            return;
        std::shared_ptr<VLServiceAccount> organization;
        if (!m_organizationAccountID.isNull()) {
            organization = std::dynamic_pointer_cast<VLServiceAccount>(
                context.existingObjectWithID(m_organizationAccountID, nullptr));
            if (!organization)
                return;
        }
        // Values read ahead may be in use by a list asked for meanwhile; the record gives the same.
        if (!m_readValuesAhead)
            readValues(*account, organization.get());
        valid = true;
    });
    return valid;
}

void VLServiceUpdateRepositoriesOperation::operationWillExecute()
{
    VLServiceAccountOperation::operationWillExecute();
    if (hasServiceAccountCredentials() && !validateUpdateRepositories()) {
        // askAhead may already have a request on its way, so it is cancelled before the operation
        // finishes.
        cancelRequest();
        finish();
    }
}

namespace {

// Works on the page alone and needs no lock, so the answering thread does this work before taking
// the mutex. Identifiers repeated within one page are reduced to their first entry: 7, 9, 7
// becomes 7, 9. Repeats across two pages are not seen here.
VLServiceRepositoriesUpdater::PreparedRepositories
preparedPage(const ErrorPtr& error, const VLServiceUpdateRepositoriesOperation::Adapters& page)
{
    if (error)
        return {};
    return VLServiceRepositoriesUpdater::prepare(firstEntryOfEachIdentifier(
        page, [](const auto& repository) { return repository.serviceRepositoryID(); }));
}

} // namespace

bool VLServiceUpdateRepositoriesOperation::didReceivePage(const ErrorPtr& error, int statusCode,
                                                          const Adapters& page,
                                                          const HostingAPIPaging& paging)
{
    return takePage(error, statusCode, preparedPage(error, page), paging);
}

void VLServiceUpdateRepositoriesOperation::didReceiveNumberedPage(qint64 place, const ErrorPtr& error,
                                                                  int statusCode, const Adapters& page,
                                                                  const HostingAPIPaging& paging)
{
    // The page is prepared while the lambda is being built, so only takePage waits for its turn:
    // page 3 arriving before page 2 is prepared at once but taken after it. The lambda moves its
    // prepared page out, so it can deliver it only once.
    pageDidArrive(place, paging,
                  [this, error, statusCode, prepared = preparedPage(error, page), paging]() mutable {
                      return takePage(error, statusCode, std::move(prepared), paging);
                  });
}

bool VLServiceUpdateRepositoriesOperation::takePage(const ErrorPtr& error, int statusCode,
                                                    VLServiceRepositoriesUpdater::PreparedRepositories page,
                                                    const HostingAPIPaging& paging)
{
    // Read before the move below empties the page.
    const qsizetype count = page.size();
    qsizetype total = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!error) {
            // Taken in the list's order, so merged in it.
            if (m_pageMerger)
                m_pageMerger->mergePage(page);
            m_fetchedRepositories += std::move(page);
        }
        total = m_fetchedRepositories.size();
    }
    // Called after the page is gathered, because an ending outcome lets execute go on to merge
    // m_fetchedRepositories, and outside the lock, which execute needs as well.
    const PageOutcome outcome = VLServiceAccountOperation::didReceivePage(error, statusCode, count, paging);
    if (outcome == PageOutcome::LastPage)
        appendProgressOutput(
            QCoreApplication::translate("VLServiceUpdateRepositoriesOperation", "Fetched %1 repositories")
                .arg(total));
    // An outcome other than NextPage, a failure included, ends the list, so whoever asked ahead is
    // told in those cases too.
    if (outcome != PageOutcome::NextPage)
        listDidEnd();
    return outcome == PageOutcome::NextPage;
}

void VLServiceUpdateRepositoriesOperation::execute()
{
    // Nothing is asked or merged for such a scope, and the changeset stays empty.
    if (!listsScope())
        return;
    // A list merged after another update could not start merging before it has ended, and one
    // asked ahead has pages the merge never saw.
    if (!m_mergeDependency && m_organizationAccountID.isNull() && !m_askedForList)
        m_pageMerger =
            std::make_unique<VLServiceRepositoriesPageMerger>(managedObjectContext(), serviceAccountID());
    // Defined after the page merger is in place: takePage looks at m_pageMerger as soon as a page
    // comes, and a merger made later would have missed pages. If the list was asked ahead, the
    // exchange returns true and this only waits.
    const auto fetch = [this] {
        if (!m_askedForList.exchange(true))
            startFetchRequest();
        waitUntilLoaded();
    };
    const bool stored =
        fetchAndStore(fetch, [this](ErrorPtr* error) { return updateWithFetchedRepositories(error); });
    // A list that failed leaves its merge unsaved; an answer still on its way merges nothing.
    {
        std::lock_guard lock(m_mutex);
        m_endedPageMerger = std::move(m_pageMerger);
    }
    if (!stored)
        return;
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

// The merger is moved out under the lock and destroyed after it, so that no other thread waits on
// the mutex while its records are freed. A second call finds null and does nothing.
void VLServiceUpdateRepositoriesOperation::releasePageMerge()
{
    std::unique_ptr<VLServiceRepositoriesPageMerger> merger;
    {
        std::lock_guard lock(m_mutex);
        merger = std::move(m_endedPageMerger);
    }
    merger.reset();
}

bool VLServiceUpdateRepositoriesOperation::updateWithFetchedRepositories(ErrorPtr* error)
{
    // Enqueued before this one, it has started already: the wait cannot hold up its own start.
    if (m_mergeDependency) {
        m_mergeDependency->waitUntilFinished();
        m_mergeDependency.reset();
        // Being cancelled during the wait is not an error: true is returned, nothing is merged and
        // the changeset stays empty.
        if (isCancelled())
            return true;
    }
    // Saved and Failed settle the run here. Overtaken falls through to a merge of the whole list,
    // which is possible because takePage also keeps in m_fetchedRepositories the pages it gave to
    // the merger.
    if (m_pageMerger) {
        switch (m_pageMerger->save(error)) {
        case VLServiceRepositoriesPageMerger::Outcome::Saved: {
            std::lock_guard lock(m_mutex);
            m_changeset = m_pageMerger->changeset();
            return true;
        }
        case VLServiceRepositoriesPageMerger::Outcome::Failed:
            return false;
        case VLServiceRepositoriesPageMerger::Outcome::Overtaken:
            break;
        }
    }
    return mergeWholeList(error);
}

bool VLServiceUpdateRepositoriesOperation::mergeWholeList(ErrorPtr* error)
{
    VLServiceRepositoriesUpdater::PreparedRepositories prepared;
    {
        std::lock_guard lock(m_mutex);
        // Moved rather than copied, so the gathered list is used up and this method can merge a
        // fetch only once.
        prepared = std::move(m_fetchedRepositories);
    }
    bool succeeded = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || account->isMarkedForDeletion())
            return;
        std::shared_ptr<VLServiceAccount> organization;
        if (!m_organizationAccountID.isNull()) {
            organization = std::dynamic_pointer_cast<VLServiceAccount>(
                context.existingObjectWithID(m_organizationAccountID, nullptr));
            // Checked again because the organisation may have gone during the fetch. Going on with
            // a null one would hand the updater an organisation's list as if it were the account's
            // own.
            if (!organization || organization->isMarkedForDeletion())
                return;
        }
        // A shared copy: the fetched pages are freed after the context is let go, not while every
        // other operation waits on it.
        VLServiceRepositoriesUpdater updater(account, organization, prepared);
        // A merger is present here only after its save was overtaken.
        if (m_pageMerger)
            updater.keepRepositoriesMadeElsewhere(m_pageMerger->repositoriesMadeElsewhere());
        updater.update();
        // An unchanged list writes nothing.
        if (context.hasChanges() && !context.save(error)) {
            // Leaves none of the failed merge in the context for a later save to pick up.
            context.rollback();
            succeeded = false;
            return;
        }
        // Published only after the save, so a reader never sees changes that were not stored.
        std::lock_guard lock(m_mutex);
        m_changeset = updater.changeset();
    });
    return succeeded;
}
