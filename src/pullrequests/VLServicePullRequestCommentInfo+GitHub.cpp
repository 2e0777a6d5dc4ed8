/*
 * Converts GitHub comments into a flat list without replies. The single and the list conversion
 * share the helper for all fields but the author. The list conversion adds the author from a
 * table, so that comments by one user point to the same adapter.
 */
#include "GitHubAPIComment.h"
#include "VLGitHubAPIAccountAdapter.h"
#include "VLServicePullRequestCommentInfo.h"

#include <QHash>

namespace {

// The author is left to the caller, as only the list conversion can share adapters.
std::shared_ptr<VLServicePullRequestCommentInfo> commentInfoWithoutAuthor(const GitHubAPIComment& comment)
{
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = comment.commentID;
    info->identifier = QString::number(quint64(comment.commentID));
    info->body = comment.body;
    info->webURLText = comment.htmlURL;
    info->createdAt = comment.createdAt;
    info->updatedAt = comment.updatedAt;
    return info;
}

} // namespace

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromGitHubAPIComment(const GitHubAPIComment& comment)
{
    auto info = commentInfoWithoutAuthor(comment);
    if (comment.user)
        info->user = std::make_shared<VLGitHubAPIAccountAdapter>(*comment.user);
    return info;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromGitHubAPIComments(const QList<GitHubAPIComment>& comments)
{
    Infos infos;
    infos.reserve(comments.size());
    // One adapter per author, whose account the sync then looks up once.
    QHash<qint64, std::shared_ptr<const VLServiceAccountAdapter>> authors;
    for (const GitHubAPIComment& comment : comments) {
        auto info = commentInfoWithoutAuthor(comment);
        if (comment.user) {
            // A user without ID is nobody to share with.
            std::shared_ptr<const VLServiceAccountAdapter> author = authors.value(comment.user->accountID);
            // The lookup gives null for an ID not seen yet, and for 0, which is not inserted
            // below. Authors 5, 5, 0, 0 thus make three adapters. The sharing matters to the
            // comments updater, which remembers accounts by adapter address.
            if (!author) {
                author = std::make_shared<VLGitHubAPIAccountAdapter>(*comment.user);
                if (comment.user->accountID != 0)
                    authors.insert(comment.user->accountID, author);
            }
            info->user = std::move(author);
        }
        infos.append(std::move(info));
    }
    return infos;
}
