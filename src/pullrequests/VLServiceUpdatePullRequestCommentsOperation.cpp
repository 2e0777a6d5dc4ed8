/*
 * Fetches the comments of one pull request and merges them into the store. The factory picks the
 * subclass, operationWillExecute() has it copy the values its requests need, and its answers come
 * back through didReceivePage(), which collects their comments. The store step then merges in a
 * private context and saves while holding the shared one, or merges again there when other saves
 * interfered. One mutex guards the collected comments and the changeset, so both can be read while
 * the operation runs.
 */
#include "VLServiceUpdatePullRequestCommentsOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLCoreDataInitializer.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentsUpdater.h"
#include "VLServiceRepository.h"
#include "VLServiceUpdateAzureDevOpsPullRequestCommentsOperation.h"
#include "VLServiceUpdateBitbucketPullRequestCommentsOperation.h"
#include "VLServiceUpdateGitHubPullRequestCommentsOperation.h"
#include "VLServiceUpdateGitLabPullRequestCommentsOperation.h"
#include "VLServiceUpdateStashPullRequestCommentsOperation.h"

#include <QCoreApplication>

// The service is taken from the pull request's author, not from the account or the repository.
// Callers have to expect null, since an API family without a case here yields no operation.
std::shared_ptr<VLServiceUpdatePullRequestCommentsOperation>
VLServiceUpdatePullRequestCommentsOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& servicePullRequest,
    const VLServiceAccount& account)
{
    VL_PARAMETER_ASSERT(context, "managedObjectContext");
    const auto author = servicePullRequest.user();
    const auto service = author ? author->service() : nullptr;
    const auto repository = servicePullRequest.repository();
    if (!repository)
        return nullptr;
    // Only IDs go into the operation, which looks the objects up again inside its context's block;
    // the objects passed here need not outlive the call.
    const ObjectID accountID = account.objectID();
    const ObjectID repositoryID = repository->objectID();
    const ObjectID pullRequestID = servicePullRequest.objectID();
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_shared<VLServiceUpdateGitHubPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceAPIFamily::GitLab:
        return std::make_shared<VLServiceUpdateGitLabPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_shared<VLServiceUpdateAzureDevOpsPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceAPIFamily::Bitbucket:
        return std::make_shared<VLServiceUpdateBitbucketPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    case VLServiceAPIFamily::Stash:
        return std::make_shared<VLServiceUpdateStashPullRequestCommentsOperation>(
            context, accountID, repositoryID, pullRequestID);
    default:
        return nullptr;
    }
}

VLServiceUpdatePullRequestCommentsOperation::VLServiceUpdatePullRequestCommentsOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID)
    : VLServiceRepositoryOperation(std::move(context), serviceAccountID, serviceRepositoryID)
    , m_servicePullRequestID(servicePullRequestID)
{
    VL_PARAMETER_ASSERT(!servicePullRequestID.isNull(), "servicePullRequest");
}

QString VLServiceUpdatePullRequestCommentsOperation::title() const
{
    return QCoreApplication::translate("VLServiceUpdatePullRequestCommentsOperation",
                                       "Update Pull Request Comments");
}

VLServicePullRequestCommentInfo::Infos VLServiceUpdatePullRequestCommentsOperation::commentInfos() const
{
    // Hands out a copy made under the lock, because pages may still be adding to the list.
    std::lock_guard lock(m_mutex);
    return m_commentInfos;
}

std::optional<VLUpdateChangeset> VLServiceUpdatePullRequestCommentsOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

// Looks the stored objects up again by ID and lets the subclass copy from them, all in one block
// on the context. Anything missing gives false; the null error arguments drop the reason.
bool VLServiceUpdatePullRequestCommentsOperation::validateUpdatePullRequestComments()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        if (!account || !account->isInitialized() || !account->isValid())
            return;
        const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
            context.existingObjectWithID(serviceRepositoryID(), nullptr));
        const auto pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, context, nullptr);
        const auto owner = repository ? repository->account() : nullptr;
        // The order of the chain matters: readValues() takes references, so it comes last, when
        // the pointers are known to be set. A missing repository leaves owner null, so testing
        // owner covers both.
        valid = owner && pullRequest && pullRequest->repository() && pullRequest->user() &&
                readValues(*repository, *owner, *pullRequest);
    });
    return valid;
}

// The base class goes first, and its credentials decide whether validation is worth doing. A
// failed validation finishes the operation here without setting an error.
void VLServiceUpdatePullRequestCommentsOperation::operationWillExecute()
{
    VLServiceRepositoryOperation::operationWillExecute();
    if (hasServiceAccountCredentials() && !validateUpdatePullRequestComments())
        finish();
}

void VLServiceUpdatePullRequestCommentsOperation::didReceivePage(qint64 place, AnsweredPage page)
{
    // Copied beforehand because the capture below moves the page, and the order in which arguments
    // are evaluated is not fixed: page.paging read within the call could come from an emptied
    // page. The closure owns the page, so it can wait until the earlier places are handled.
    const HostingAPIPaging paging = page.paging;
    pageDidArrive(place, paging,
                  [this, page = std::move(page)] { return handlePage(page) == PageOutcome::NextPage; });
}

VLServiceUpdatePullRequestCommentsOperation::PageOutcome
VLServiceUpdatePullRequestCommentsOperation::handlePage(const AnsweredPage& page)
{
    qsizetype total = 0;
    {
        // Held for the list alone and released before the base class is called: the mutex is not
        // recursive, so a call back into commentInfos() would otherwise block. A page with an
        // error adds no comments.
        std::lock_guard lock(m_mutex);
        if (!page.error)
            m_commentInfos += page.comments;
        // Counts what has been collected so far, before treeOfCommentInfos() links replies: pages
        // with 100 and 20 comments make 120 in the message of the last page.
        total = m_commentInfos.size();
    }
    // Paged on the answer itself: a page of system notes only is not the end.
    const PageOutcome outcome =
        VLServiceRepositoryOperation::didReceivePage(page.error, page.statusCode, page.entries, page.paging);
    if (outcome == PageOutcome::LastPage)
        appendProgressOutput(QCoreApplication::translate("VLServiceUpdatePullRequestCommentsOperation",
                                                         "Fetched %1 pull request comments")
                                 .arg(total));
    return outcome;
}

void VLServiceUpdatePullRequestCommentsOperation::execute()
{
    // Without success there is no summary. After it, the changeset has been set by the store step
    // that ran last.
    if (!fetchAndStore([this] { performFetchRequest(); },
                       [this](ErrorPtr* error) { return updateWithFetchedComments(error); }))
        return;
    if (const auto changes = changeset())
        appendProgressOutput(changes->shortSummaryString());
}

namespace {

// What the saves of other contexts changed while a conversation was merged apart: whether accounts
// were made or removed (the merge may have made one of them too), and the records they updated or
// deleted.
struct OtherSaves {
    // Guards both fields below: the observer may fill them on the thread of another context's save
    // while the store step reads them.
    std::mutex mutex;
    bool accountsChanged = false;
    QSet<ObjectID> changed;
};

// Accounts are matched by entity rather than by ID, because one newly made elsewhere has an ID
// this merge never read. An empty list gives false.
bool namesAccounts(const QList<ObjectID>& ids)
{
    return std::any_of(ids.cbegin(), ids.cend(),
                       [](const ObjectID& id) { return id.entityName() == VLServiceAccount::entityName(); });
}

} // namespace

// Merges first and checks for conflicts afterwards. The first merge notes the IDs it read; then,
// with the shared context held, these are compared with the IDs other contexts saved meanwhile. If
// comment 7 is in both sets, the first result is dropped and the merge repeated; if the others
// touched only comment 9, which was not read, the first result is saved.
bool VLServiceUpdatePullRequestCommentsOperation::updateWithFetchedComments(ErrorPtr* error)
{
    // Built once, so that a repeated merge starts from the same fetched comments.
    const VLServicePullRequestCommentInfo::Infos infos = treeOfCommentInfos(commentInfos());
    const std::shared_ptr<ManagedObjectContext> background = managedObjectContext();
    // Merged in a context of its own, beside other conversations' merges, rather than one after the
    // other on the shared background context; only the check and the save hold that one.
    const auto context =
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("UpdatePullRequestComments"));
    // Watched before the first read, so that no save after it goes unseen.
    const auto others = std::make_shared<OtherSaves>();
    const ObserverToken saves = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [others, own = context.get()](const Notification& notification) {
            // The save of the private context is no foreign change. The bare pointer is only
            // compared, never followed, so the observer does not keep that context alive.
            if (notification.sender == own)
                return;
            const auto info = notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                                  .value<ContextDidSaveInfo>();
            std::lock_guard lock(others->mutex);
            // Once true, it stays true over later notifications. An account that was merely
            // updated lands in the changed set instead, where it forces no second merge, as the
            // IDs read are those of the pull request and its comments.
            others->accountsChanged =
                others->accountsChanged || namesAccounts(info.inserted) || namesAccounts(info.deleted);
            for (const ObjectID& id : info.updated)
                others->changed.insert(id);
            for (const ObjectID& id : info.deleted)
                others->changed.insert(id);
        });
    // Serves both contexts: the private one with a set to fill, the shared one with null, since
    // nothing is compared after the second merge. No changeset means that the pull request was not
    // found.
    const auto merge = [&](ManagedObjectContext& into,
                           QSet<ObjectID>* read) -> std::optional<VLUpdateChangeset> {
        const auto pullRequest =
            VLServicePullRequest::servicePullRequestWithID(m_servicePullRequestID, into, error);
        if (!pullRequest)
            return std::nullopt;
        // Noted before the updater runs, so that the set holds the comments as the merge found
        // them.
        if (read) {
            read->insert(pullRequest->objectID());
            for (const auto& comment : pullRequest->allComments())
                read->insert(comment->objectID());
        }
        VLServicePullRequestCommentsUpdater updater(pullRequest, infos);
        updater.update();
        return updater.changeset();
    };
    // Publishes the changeset only when the save succeeded or there was nothing to save. The
    // rollback matters most on the shared context, where leftover changes would go out with the
    // next writer's save.
    const auto save = [&](ManagedObjectContext& merged, const std::optional<VLUpdateChangeset>& changes) {
        if (!changes)
            return false;
        if (merged.hasChanges() && !merged.save(error)) {
            merged.rollback();
            return false;
        }
        std::lock_guard lock(m_mutex);
        m_changeset = changes;
        return true;
    };
    QSet<ObjectID> read;
    std::optional<VLUpdateChangeset> changes;
    context->performAndWait([&] { changes = merge(*context, &read); });
    // The pull request was not found, so the shared context need not be held at all.
    if (!changes)
        return false;
    bool succeeded = false;
    // The shared context is held from the check to the save: its writers save within their block, so
    // none comes in between.
    background->performAndWait([&] {
        bool mergeAgain = false;
        {
            // Released before either save: a save of the shared context notifies the observer
            // above too, and that locks this same mutex.
            std::lock_guard lock(others->mutex);
            mergeAgain = others->accountsChanged || others->changed.intersects(read);
        }
        if (!mergeAgain) {
            // The private context is entered from within the shared one's block, so the shared one
            // stays held until this save is done.
            context->performAndWait([&] { succeeded = save(*context, changes); });
            return;
        }
        // Another context changed what the merge read, or made accounts it may have made too: merged
        // again over what the store holds now.
        succeeded = save(*background, merge(*background, nullptr));
    });
    return succeeded;
}
