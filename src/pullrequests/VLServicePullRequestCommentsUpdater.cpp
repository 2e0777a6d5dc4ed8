#include "VLServicePullRequestCommentsUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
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

bool VLServicePullRequestCommentsUpdater::allCommentsDeleted(const VLServicePullRequestCommentInfo& info)
{
    if (!info.body.isEmpty())
        return false;
    for (const auto& child : info.childComments())
        if (!allCommentsDeleted(*child))
            return false;
    return true;
}

std::shared_ptr<VLServicePullRequestComment>
VLServicePullRequestCommentsUpdater::findCommentWithIdentifier(const QString& identifier) const
{
    if (const auto found = m_commentsByID.value(identifier))
        return found;
    return m_storedComments.value(identifier);
}

void VLServicePullRequestCommentsUpdater::update()
{
    const auto author = m_servicePullRequest->user();
    const auto service = author ? author->service() : nullptr;
    if (!service)
        return;
    m_lookup = std::make_unique<VLServicePullRequestLookup>(service);
    const QList<std::shared_ptr<VLServicePullRequestComment>> stored = m_servicePullRequest->allComments();
    for (const auto& comment : stored) {
        m_storedComments.insert(comment->identifier(), comment);
        m_obsoleteIDs.insert(comment->objectID());
    }
    VLServicePullRequestCommentInfo::Infos kept;
    for (const auto& info : std::as_const(m_commentInfos))
        if (!allCommentsDeleted(*info))
            kept.append(info);
    createOrUpdateServicePullRequestComments(kept, nullptr);
    ManagedObjectContext& context = *m_servicePullRequest->managedObjectContext();
    for (const auto& comment : stored)
        if (m_obsoleteIDs.contains(comment->objectID())) {
            m_changeset.addDeletedObject(*comment);
            context.deleteObject(comment);
        }
}

void VLServicePullRequestCommentsUpdater::keepStoredThread(const VLServicePullRequestCommentInfo& info)
{
    if (const auto comment = findCommentWithIdentifier(info.identifier))
        m_obsoleteIDs.remove(comment->objectID());
    for (const auto& child : info.childComments())
        keepStoredThread(*child);
}

void VLServicePullRequestCommentsUpdater::createOrUpdateServicePullRequestComments(
    const VLServicePullRequestCommentInfo::Infos& infos,
    const std::shared_ptr<VLServicePullRequestComment>& parent)
{
    ManagedObjectContext& context = *m_servicePullRequest->managedObjectContext();
    for (const auto& info : infos) {
        auto comment = findCommentWithIdentifier(info->identifier);
        if (comment && comment->updatedAt().isValid() && info->updatedAt.isValid() &&
            comment->updatedAt() > info->updatedAt) {
            keepStoredThread(*info);
            continue;
        }
        if (!comment) {
            comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
                info->identifier, info->version, info->createdAt, context);
            m_servicePullRequest->addToMany(QStringLiteral("comments"), comment);
        }
        m_commentsByID.insert(info->identifier, comment);
        createOrUpdateServicePullRequestComments(info->childComments(), comment);
        updateServicePullRequestComment(*comment, *info, parent);
        if (comment->isInserted())
            m_changeset.addInsertedObject(*comment);
        else if (comment->hasChanges())
            m_changeset.addUpdatedObject(*comment);
        m_obsoleteIDs.remove(comment->objectID());
    }
}

void VLServicePullRequestCommentsUpdater::updateServicePullRequestComment(
    VLServicePullRequestComment& comment, const VLServicePullRequestCommentInfo& info,
    const std::shared_ptr<VLServicePullRequestComment>& parent)
{
    // The setters write only what differs.
    comment.setBody(info.body);
    comment.setWebURL(info.webURL);
    comment.setUpdatedAt(info.updatedAt);
    comment.setVersion(info.version);
    // A comment whose author the answer does not name is kept without one.
    const auto user = info.user ? m_lookup->fetchOrCreateServiceAccount(*info.user) : nullptr;
    if (user != comment.user())
        comment.setUser(user);
    if (parent != comment.parentComment())
        comment.setParentComment(parent);
}
