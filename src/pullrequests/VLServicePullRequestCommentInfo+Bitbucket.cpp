/*
 * Converts a flat list of Bitbucket comments into trees. Each comment is first converted by
 * itself, keeping only the identifier of its parent, and treeOfCommentInfos then links them all in
 * one go. The linking needs the full list, since a reply may stand before its parent or on another
 * page.
 */
#include "BitbucketAPIComment.h"
#include "VLBitbucketAPIUserAdapter.h"
#include "VLServicePullRequestCommentInfo.h"

#include <QHash>

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromBitbucketAPIComment(const BitbucketAPIComment& comment)
{
    if (comment.type != QLatin1String("pullrequest_comment"))
        return nullptr;
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = comment.commentID;
    info->identifier = QString::number(quint64(comment.commentID));
    if (comment.parentID != 0)
        info->parentCommentIdentifier = QString::number(quint64(comment.parentID));
    // A deleted comment keeps its place in its thread but no text.
    info->body = comment.isDeleted ? QString() : comment.body;
    info->createdAt = comment.createdAt;
    info->updatedAt = comment.updatedAt;
    if (comment.user)
        info->user = std::make_shared<VLBitbucketAPIUserAdapter>(*comment.user);
    return info;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromBitbucketAPIComments(const QList<BitbucketAPIComment>& comments)
{
    Infos infos;
    for (const BitbucketAPIComment& comment : comments)
        if (auto info = commentInfoFromBitbucketAPIComment(comment))
            infos.append(std::move(info));
    return treeOfCommentInfos(infos);
}

// Works in three passes: index the comments by identifier, collect the replies under the parent
// they name, then attach them. The infos passed in are themselves changed, not copied.
VLServicePullRequestCommentInfo::Infos VLServicePullRequestCommentInfo::treeOfCommentInfos(const Infos& comments)
{
    QHash<QString, std::shared_ptr<VLServicePullRequestCommentInfo>> byIdentifier;
    QHash<QString, Infos> replies;
    QList<QString> order;
    for (const auto& comment : comments) {
        // A repeated identifier keeps its first place but its last content: A, B and a second A
        // give the order A, B, with the second A's data.
        if (!byIdentifier.contains(comment->identifier))
            order.append(comment->identifier);
        byIdentifier.insert(comment->identifier, comment);
    }
    for (const QString& identifier : std::as_const(order)) {
        const auto& comment = byIdentifier.value(identifier);
        if (!comment->parentCommentIdentifier.isEmpty())
            replies[comment->parentCommentIdentifier].append(comment);
    }
    Infos tops;
    // For comments 1, 2 (parent 1) and 3 (parent 9, not in the list), 2 goes beneath 1 and the
    // tops are [1, 3]. Comment 3 still names 9 as its parent, but its parentComment() stays null.
    for (const QString& identifier : std::as_const(order)) {
        const auto& comment = byIdentifier.value(identifier);
        comment->setChildComments(replies.value(identifier));
        // A reply whose parent the answer lacks is kept at the top rather than lost.
        if (comment->parentCommentIdentifier.isEmpty() || !byIdentifier.contains(comment->parentCommentIdentifier))
            tops.append(comment);
    }
    return tops;
}
