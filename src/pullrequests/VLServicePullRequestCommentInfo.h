#pragma once

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <memory>

class VLServiceAccountAdapter;
struct AzureDevOpsAPIPullRequestComment;
struct AzureDevOpsAPIPullRequestCommentThread;
struct BitbucketAPIComment;
struct GitHubAPIComment;
struct StashAPIComment;
struct GitLabAPINote;

// One fetched comment, converted from a service's comment, with its replies beneath it. The
// comment sync copies a tree of these into the store; nothing of it is stored by itself.
class VLServicePullRequestCommentInfo {
public:
    using Infos = QList<std::shared_ptr<VLServicePullRequestCommentInfo>>;

    qint64 numericID = 0;
    qint64 version = -1;
    QString identifier;
    // Where the service names the comment this one answers.
    QString parentCommentIdentifier;
    QString body;
    // The comment's page as the service wrote it.
    QString webURLText;
    QDateTime createdAt;
    QDateTime updatedAt;
    std::shared_ptr<const VLServiceAccountAdapter> user;

    const Infos& childComments() const { return m_childComments; }
    void setChildComments(Infos childComments);
    // The comment this one hangs under; null for a top comment.
    const VLServicePullRequestCommentInfo* parentComment() const { return m_parentComment; }

    // The conversation of the pull request: every comment, in order, at the top.
    static Infos commentInfosFromGitHubAPIComments(const QList<GitHubAPIComment>& comments);
    static std::shared_ptr<VLServicePullRequestCommentInfo>
    commentInfoFromGitHubAPIComment(const GitHubAPIComment& comment);
    // Notes the server wrote itself give none.
    static Infos commentInfosFromGitLabAPIComments(const QList<GitLabAPINote>& notes);
    static std::shared_ptr<VLServicePullRequestCommentInfo>
    commentInfoFromGitLabAPIComment(const GitLabAPINote& note);

    // Linked by the parents they name, over every comment given at once (all pages of a
    // conversation); only conversation comments ("pullrequest_comment") count.
    static Infos commentInfosFromBitbucketAPIComments(const QList<BitbucketAPIComment>& comments);
    static std::shared_ptr<VLServicePullRequestCommentInfo>
    commentInfoFromBitbucketAPIComment(const BitbucketAPIComment& comment);
    // Already nested, replies beneath the comments they answer; every comment keeps its version.
    static Infos commentInfosFromBitbucketServerAPIComments(const QList<StashAPIComment>& comments);
    static std::shared_ptr<VLServicePullRequestCommentInfo>
    commentInfoFromBitbucketServerAPIComment(const StashAPIComment& comment);
    // The comments that name no parent, the others beneath the ones they name, in the given order.
    static Infos treeOfCommentInfos(const Infos& comments);
    // A thread is one top comment with every later one beneath it; only what a person wrote
    // ("text") counts, so a thread of the service's own notes gives none.
    static Infos commentInfosFromAzureDevOpsAPIPullRequestCommentThreads(
        const QList<AzureDevOpsAPIPullRequestCommentThread>& threads);
    static std::shared_ptr<VLServicePullRequestCommentInfo>
    commentInfoFromAzureDevOpsAPIPullRequestCommentThread(
        const AzureDevOpsAPIPullRequestCommentThread& thread);
    // Identified by the thread's and the comment's IDs.
    static std::shared_ptr<VLServicePullRequestCommentInfo>
    commentInfoFromAzureDevOpsAPIPullRequestComment(const AzureDevOpsAPIPullRequestComment& comment,
                                                    const QString& threadIdentifier);

private:
    Infos m_childComments;
    const VLServicePullRequestCommentInfo* m_parentComment = nullptr;
};
