#include "GitLabAPINote.h"
#include "VLGitLabAPIUserAdapter.h"
#include "VLServicePullRequestCommentInfo.h"

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromGitLabAPIComment(const GitLabAPINote& note)
{
    if (note.isSystem)
        return nullptr;
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = note.commentID;
    info->identifier = QString::number(quint64(note.commentID));
    info->body = note.body;
    info->createdAt = note.createdAt;
    info->updatedAt = note.updatedAt;
    if (note.author)
        info->user = std::make_shared<VLGitLabAPIUserAdapter>(*note.author);
    return info;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromGitLabAPIComments(const QList<GitLabAPINote>& notes)
{
    Infos infos;
    for (const GitLabAPINote& note : notes)
        if (auto info = commentInfoFromGitLabAPIComment(note))
            infos.append(std::move(info));
    return infos;
}
