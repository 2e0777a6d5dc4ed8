/*
 * Brings the stored comments of one pull request in line with a fetched tree. update() indexes the
 * stored records by identifier and marks them all obsolete. A recursive pass then creates, updates
 * or spares records, clearing the mark of those it meets, and whatever is still marked at the end
 * is deleted. The changeset collects the outcome. The lookup exists only once update() has made
 * it, so the other steps that need accounts must run from there.
 */
#include "VLServicePullRequestCommentsUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestLookup.h"

VLServicePullRequestCommentsUpdater::VLServicePullRequestCommentsUpdater(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    VLServicePullRequestCommentInfo::Infos commentInfos)
    : m_servicePullRequest(std::move(servicePullRequest))
    , m_commentInfos(std::move(commentInfos))
{
    VL_PARAMETER_ASSERT(m_servicePullRequest, "servicePullRequest");
}

VLServicePullRequestCommentsUpdater::~VLServicePullRequestCommentsUpdater() = default;

// A deleted comment arrives with an empty body. One reply with text is enough to keep a thread: a
// deleted top with the reply "ok" gives false, and the top is then stored with an empty body.
bool VLServicePullRequestCommentsUpdater::allCommentsDeleted(const VLServicePullRequestCommentInfo& info)
{
    if (!info.body.isEmpty())
        return false;
    for (const auto& child : info.childComments())
        if (!allCommentsDeleted(*child))
            return false;
    return true;
}

std::shared_ptr<VLServiceAccount>
VLServicePullRequestCommentsUpdater::serviceAccount(const VLServicePullRequestCommentInfo& info)
{
    // A comment whose author the answer does not name is kept without one.
    if (!info.user)
        return nullptr;
    // The key is the adapter's address, which stays valid because m_commentInfos holds the
    // adapters. A null account is remembered as well, so a lookup that gave none is not repeated;
    // constFind tells that case from an unknown adapter.
    if (const auto found = m_accountsByAdapter.constFind(info.user.get());
        found != m_accountsByAdapter.cend())
        return *found;
    auto account = m_lookup->fetchOrCreateServiceAccount(*info.user);
    m_accountsByAdapter.insert(info.user.get(), account);
    return account;
}

void VLServicePullRequestCommentsUpdater::update()
{
    const auto author = m_servicePullRequest->user();
    const auto service = author ? author->service() : nullptr;
    // The service is reached through the pull request's author. Without one the method ends before
    // anything is marked, so no stored comment is deleted.
    if (!service)
        return;
    m_lookup = std::make_unique<VLServicePullRequestLookup>(service);
    const QList<std::shared_ptr<VLServicePullRequestComment>> stored = m_servicePullRequest->allComments();
    m_comments.reserve(stored.size());
    for (const auto& comment : stored) {
        m_comments.insert(comment->identifier(), comment);
        // Obsolete until the answer shows otherwise.
        m_obsoleteIDs.insert(comment->objectID());
    }
    VLServicePullRequestCommentInfo::Infos kept;
    // A dropped thread is not visited below, so its stored records keep their mark and are
    // deleted. An empty answer therefore deletes all stored comments.
    for (const auto& info : std::as_const(m_commentInfos))
        if (!allCommentsDeleted(*info))
            kept.append(info);
    createOrUpdateServicePullRequestComments(kept, nullptr);
    ManagedObjectContext& context = *m_servicePullRequest->managedObjectContext();
    // Deletion comes last, so that a reply which moved to another parent is relinked before its
    // old parent goes.
    for (const auto& comment : stored)
        if (m_obsoleteIDs.contains(comment->objectID())) {
            m_changeset.addDeletedObject(*comment);
            context.deleteObject(comment);
        }
}

// Clears the marks of a whole thread without writing to it. The caller does not descend into such
// a thread, so the stored replies would otherwise be deleted. Replies not stored yet are not
// created here.
void VLServicePullRequestCommentsUpdater::keepStoredThread(const VLServicePullRequestCommentInfo& info)
{
    if (const auto comment = m_comments.value(info.identifier))
        m_obsoleteIDs.remove(comment->objectID());
    for (const auto& child : info.childComments())
        keepStoredThread(*child);
}

void VLServicePullRequestCommentsUpdater::createOrUpdateServicePullRequestComments(
    const VLServicePullRequestCommentInfo::Infos& infos,
    const std::shared_ptr<VLServicePullRequestComment>& parent)
{
    for (const auto& info : infos) {
        auto comment = m_comments.value(info->identifier);
        if (!comment) {
            // The record must exist before its replies are handled, as they are given it as their
            // parent.
            comment = insertServicePullRequestComment(*info, parent);
            createOrUpdateServicePullRequestComments(info->childComments(), comment);
            m_changeset.addInsertedObject(*comment);
            continue;
        }
        // The store can be ahead of the answer: a comment stored with an update time of 10:05 is
        // not overwritten by one fetched with 10:02. Equal times, or an invalid time on either
        // side, go on to the update.
        if (comment->updatedAt().isValid() && info->updatedAt.isValid() &&
            comment->updatedAt() > info->updatedAt) {
            keepStoredThread(*info);
            continue;
        }
        createOrUpdateServicePullRequestComments(info->childComments(), comment);
        updateServicePullRequestComment(*comment, *info, parent);
        // A comment that occurs twice in one answer is found here the second time, still unsaved.
        // It stays reported as inserted, since those who are told do not know it yet.
        if (comment->isInserted())
            m_changeset.addInsertedObject(*comment);
        else if (comment->hasChanges())
            m_changeset.addUpdatedObject(*comment);
        // For a record created during this run there is no mark, and the removal does nothing.
        m_obsoleteIDs.remove(comment->objectID());
    }
}

std::shared_ptr<VLServicePullRequestComment>
VLServicePullRequestCommentsUpdater::insertServicePullRequestComment(
    const VLServicePullRequestCommentInfo& info, const std::shared_ptr<VLServicePullRequestComment>& parent)
{
    ManagedObjectContext& context = *m_servicePullRequest->managedObjectContext();
    auto comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
        info.identifier, info.version, info.createdAt, context);
    // As an update writes them, so that the next load of the same answer finds nothing changed;
    // a new record has no author or parent to compare with.
    comment->setBody(info.body);
    comment->setWebURLString(VLServicePullRequestAdapter::webURLStringFromString(info.webURLText));
    comment->setUpdatedAt(info.updatedAt);
    if (const auto user = serviceAccount(info))
        comment->setUser(user);
    if (parent)
        comment->setParentComment(parent);
    m_servicePullRequest->addToMany(QStringLiteral("comments"), comment);
    // Indexed at once, so that the same identifier later in the answer updates this record instead
    // of creating a second one.
    m_comments.insert(info.identifier, comment);
    return comment;
}

void VLServicePullRequestCommentsUpdater::updateServicePullRequestComment(
    VLServicePullRequestComment& comment, const VLServicePullRequestCommentInfo& info,
    const std::shared_ptr<VLServicePullRequestComment>& parent)
{
    // The setters write only what differs.
    comment.setBody(info.body);
    // The address stored is the text the service wrote last time, read and encoded: the same text
    // again needs neither.
    if (info.webURLText.isEmpty() || info.webURLText != comment.webURLString())
        comment.setWebURLString(VLServicePullRequestAdapter::webURLStringFromString(info.webURLText));
    comment.setUpdatedAt(info.updatedAt);
    comment.setVersion(info.version);
    // An answer without an author clears the stored one, as null differs from it.
    const auto user = serviceAccount(info);
    if (user != comment.user())
        comment.setUser(user);
    // A null parent belongs to a top comment, so a former reply that now comes at the top loses
    // its old link.
    if (parent != comment.parentComment())
        comment.setParentComment(parent);
}
