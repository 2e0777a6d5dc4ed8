/*
 * Picks the member for the repository's service, then runs it: the values the requests need are
 * read from the records up front, pages are collected and merged while others are still coming,
 * and the result is saved in one step. Before the run, the context's block fills the member's own
 * fields through readValues, so the requests need no managed object. During the run each answer
 * goes through didReceivePage to handlePage, which adds to the fetched list and to the merger
 * under the mutex. The merger lives only as long as execute, which must create it before the first
 * request and drop it after the store step.
 */
#include "VLServiceUpdatePullRequestsOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServicePageEntries.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdateAzureDevOpsPullRequestsOperation.h"
#include "VLServiceUpdateBitbucketPullRequestsOperation.h"
#include "VLServiceUpdateGitHubPullRequestsOperation.h"
#include "VLServiceUpdateGitLabPullRequestsOperation.h"
#include "VLServiceUpdateStashPullRequestsOperation.h"

#include <QCoreApplication>

// The service of the repository decides the class, while the account is only handed on by its ID.
// The two may belong together loosely: the account that signs in need not be the owner of the
// repository.
std::shared_ptr<VLServiceUpdatePullRequestsOperation>
VLServiceUpdatePullRequestsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceRepository& serviceRepository,
    const VLServiceAccount& account)
{
    VL_PARAMETER_ASSERT(context, "managedObjectContext");
    const auto service = serviceRepository.service();
    // A repository without a service is looked up as type None instead of being dereferenced.
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceUpdateGitHubPullRequestsOperation>(context, account.objectID(),
                                                                            serviceRepository.objectID());
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceUpdateGitLabPullRequestsOperation>(context, account.objectID(),
                                                                            serviceRepository.objectID());
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketPullRequestsOperation>(context, account.objectID(),
                                                                               serviceRepository.objectID());
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceUpdateStashPullRequestsOperation>(context, account.objectID(),
                                                                           serviceRepository.objectID());
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceUpdateAzureDevOpsPullRequestsOperation>(
            context, account.objectID(), serviceRepository.objectID());
    default:
        return nullptr;
    }
}

QString VLServiceUpdatePullRequestsOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdatePullRequestsOperation", "Update Pull Requests");
}

// Returns a copy taken under the lock, so a caller on another thread never sees a half-written
// value.
std::optional<VLUpdateChangeset> VLServiceUpdatePullRequestsOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

// Checks the records and lets the member copy what it needs. Both happen inside the context's
// block, because managed objects may only be touched there; performAndWait returns after the
// block, so the captured local is still alive when it is set.
bool VLServiceUpdatePullRequestsOperation::validateUpdatePullRequests()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        // Leaving the block early keeps valid at false, which ends the operation before any
        // request.
        if (!account || !account->isInitialized() || !account->isValid())
            return;
        const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
            context.existingObjectWithID(serviceRepositoryID(), nullptr));
        // The owner comes from the repository and is not the account checked above. That one has
        // to be usable for signing in, this one names the place the requests ask about.
        const auto owner = repository ? repository->account() : nullptr;
        valid = owner && readValues(*repository, *owner);
    });
    return valid;
}

void VLServiceUpdatePullRequestsOperation::operationWillExecute()
{
    // The base class goes first, since the check for credentials below relies on what it prepared.
    // Without credentials nothing is read here.
    VLServiceRepositoryOperation::operationWillExecute();
    if (hasServiceAccountCredentials() && !validateUpdatePullRequests())
        finish();
}

void VLServiceUpdatePullRequestsOperation::didReceivePage(qint64 place, AnsweredPage page)
{
    // Copied before the page is moved into the closure: arguments are evaluated in no fixed order,
    // so reading page.paging inside the call could meet a page already emptied.
    const HostingAPIPaging paging = page.paging;
    pageDidArrive(place, paging,
                  [this, page = std::move(page)] { return handlePage(page) == PageOutcome::NextPage; });
}

VLServiceUpdatePullRequestsOperation::PageOutcome
VLServiceUpdatePullRequestsOperation::handlePage(const AnsweredPage& page)
{
    // Removes repeats within this one page only, keeping the first of each identifier. The same
    // pull request on two pages still appears twice in the fetched list.
    const Adapters unique = firstEntryOfEachIdentifier(page.pullRequests, [](const auto& pullRequest) {
        return pullRequest.servicePullRequestIdentifier();
    });
    qsizetype total = 0;
    {
        std::lock_guard lock(m_mutex);
        // A failed page adds nothing, but still goes to the base class below, which has to learn
        // of the error.
        if (!page.error) {
            m_fetchedPullRequests += unique;
            // Merged in the order of asking, so the pages keep the service's order.
            if (m_merger)
                m_merger->mergePage(unique);
        }
        total = m_fetchedPullRequests.size();
    }
    // Called after the lock is released, as the mutex is not recursive and must not be held while
    // the base class works. The total was taken under the lock: pages of 100 and 30 entries report
    // 130.
    const PageOutcome outcome =
        VLServiceRepositoryOperation::didReceivePage(page.error, page.statusCode, unique.size(), page.paging);
    if (outcome == PageOutcome::LastPage)
        appendProgressOutput(
            QCoreApplication::translate("VLServiceUpdatePullRequestsOperation", "Fetched %1 pull requests")
                .arg(total));
    return outcome;
}

void VLServiceUpdatePullRequestsOperation::execute()
{
    {
        std::lock_guard lock(m_mutex);
        // Has to stand before fetchAndStore, because pages may arrive as soon as the first request
        // is out, and the store step uses the merger without a check for null.
        m_merger =
            std::make_unique<VLServicePullRequestsPageMerger>(managedObjectContext(), serviceRepositoryID());
    }
    const bool stored =
        fetchAndStore([this] { performFetchRequest(); },
                      [this](ErrorPtr* error) { return updateWithFetchedPullRequests(error); });
    // Its context and the records it holds go with the run, not with the finished operation, and
    // on another worker: letting a thousand records go took longer than the rest of the run's end,
    // which the completion need not wait for.
    std::shared_ptr<VLServicePullRequestsPageMerger> merger;
    {
        std::lock_guard lock(m_mutex);
        merger = std::move(m_merger);
    }
    // The unique pointer was turned into a shared one so that the closure can be copied; the reset
    // inside the block drops this closure's hold on the merger there.
    VLServiceQueue::sharedQueue().queue().performBlock(
        [merger = std::move(merger)]() mutable { merger.reset(); });
    if (!stored)
        return;
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

bool VLServiceUpdatePullRequestsOperation::updateWithFetchedPullRequests(ErrorPtr* error)
{
    Adapters fetched;
    {
        std::lock_guard lock(m_mutex);
        // Copies the list so that the save, which may take long, runs without the lock.
        fetched = m_fetchedPullRequests;
    }
    // Only execute sets and drops the merger.
    const std::optional<VLUpdateChangeset> changes = m_merger->save(fetched, error);
    // No changeset means the save failed; the error was passed to it to fill, and m_changeset
    // stays as it was.
    if (!changes)
        return false;
    std::lock_guard lock(m_mutex);
    m_changeset = changes;
    return true;
}
