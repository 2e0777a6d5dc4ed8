/*
 * Converts GitLab notes into a flat list of comments, leaving out system notes. The helper decides
 * whether a note counts and fills all but the author, so both callers must check its result for
 * null. The list conversion shares one adapter among the notes of one user.
 */
#include "GitLabAPINote.h"
#include "VLGitLabAPIUserAdapter.h"
#include "VLServicePullRequestCommentInfo.h"

#include <QHash>

namespace {

// All but the author; none for a note the server wrote itself.
std::shared_ptr<VLServicePullRequestCommentInfo> commentInfoWithoutAuthor(const GitLabAPINote& note)
{
    if (note.isSystem)
        return nullptr;
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = note.commentID;
    info->identifier = QString::number(quint64(note.commentID));
    info->body = note.body;
    info->createdAt = note.createdAt;
    info->updatedAt = note.updatedAt;
    return info;
}

} // namespace

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromGitLabAPIComment(const GitLabAPINote& note)
{
    auto info = commentInfoWithoutAuthor(note);
    // The check of info comes first: a system note can have an author too, but there is no info to
    // put it on.
    if (info && note.author)
        info->user = std::make_shared<VLGitLabAPIUserAdapter>(*note.author);
    return info;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromGitLabAPIComments(const QList<GitLabAPINote>& notes)
{
    Infos infos;
    // An upper bound, as system notes add nothing to the list.
    infos.reserve(notes.size());
    // One adapter per author, whose account the sync then looks up once.
    QHash<qint64, std::shared_ptr<const VLServiceAccountAdapter>> authors;
    for (const GitLabAPINote& note : notes) {
        auto info = commentInfoWithoutAuthor(note);
        if (!info)
            continue;
        if (note.author) {
            // A user without ID is nobody to share with.
            std::shared_ptr<const VLServiceAccountAdapter> author = authors.value(note.author->userID);
            // Null here means either a first note by this user or an ID of 0. The latter is not
            // put in the table, since unrelated users without an ID would otherwise be merged into
            // one.
            if (!author) {
                author = std::make_shared<VLGitLabAPIUserAdapter>(*note.author);
                if (note.author->userID != 0)
                    authors.insert(note.author->userID, author);
            }
            info->user = std::move(author);
        }
        infos.append(std::move(info));
    }
    return infos;
}
