#include "GitHubAPIComment.h"
#include "VLGitHubAPIAccountAdapter.h"
#include "VLServicePullRequestAdapter.h"
#include "VLServicePullRequestCommentInfo.h"

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromGitHubAPIComment(const GitHubAPIComment& comment)
{
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = comment.commentID;
    info->identifier = QString::number(quint64(comment.commentID));
    info->body = comment.body;
    info->webURL = VLServicePullRequestAdapter::webURLFromString(comment.htmlURL);
    info->createdAt = comment.createdAt;
    info->updatedAt = comment.updatedAt;
    if (comment.user)
        info->user = std::make_shared<VLGitHubAPIAccountAdapter>(*comment.user);
    return info;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromGitHubAPIComments(const QList<GitHubAPIComment>& comments)
{
    Infos infos;
    for (const GitHubAPIComment& comment : comments)
        infos.append(commentInfoFromGitHubAPIComment(comment));
    return infos;
}
