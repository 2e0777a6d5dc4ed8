/*
 * Converts Bitbucket Server comments, which arrive nested, by having the single and the list
 * conversion call each other down the tree. The nesting alone carries the parent, so
 * parentCommentIdentifier stays empty.
 */
#include "StashAPIComment.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLStashAPIUserAdapter.h"

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromBitbucketServerAPIComment(const StashAPIComment& comment)
{
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = comment.commentID;
    info->identifier = QString::number(quint64(comment.commentID));
    info->version = comment.version;
    info->body = comment.body;
    info->createdAt = comment.createdAt;
    info->updatedAt = comment.updatedAt;
    if (comment.author)
        info->user = std::make_shared<VLStashAPIUserAdapter>(*comment.author);
    // The recursion ends at a comment without replies, whose list comes back empty.
    info->setChildComments(commentInfosFromBitbucketServerAPIComments(comment.comments));
    return info;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromBitbucketServerAPIComments(const QList<StashAPIComment>& comments)
{
    Infos infos;
    // The conversion gives an info for each comment, so no null check is needed here.
    for (const StashAPIComment& comment : comments)
        infos.append(commentInfoFromBitbucketServerAPIComment(comment));
    return infos;
}
