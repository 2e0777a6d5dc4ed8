/*
 * Converts Azure DevOps comment threads into trees of two levels. Each thread is walked once: its
 * first text comment becomes the top and the later ones its replies. A comment's identifier joins
 * the thread's ID with its own, so both conversions need the thread's identifier.
 */
#include "AzureDevOpsAPIPullRequestCommentThread.h"
#include "VLAzureDevOpsAPIUserAdapter.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentInfo.h"

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromAzureDevOpsAPIPullRequestComment(
    const AzureDevOpsAPIPullRequestComment& comment, const QString& threadIdentifier)
{
    // The thread conversion skips these nulls, so the top comment is the first one with text type,
    // not necessarily the first entry of the thread.
    if (comment.commentType != QLatin1String("text"))
        return nullptr;
    auto info = std::make_shared<VLServicePullRequestCommentInfo>();
    info->numericID = comment.commentID;
    // Comment IDs start again in each thread: comment 1 of thread 12 and comment 1 of thread 15
    // would share an identifier without the thread's part.
    info->identifier = VLServicePullRequestComment::commentIDForThreadID(
        threadIdentifier, QString::number(quint64(comment.commentID)));
    // A parent ID of 0 stands for no parent. The parent's identifier is built just as the parent's
    // own is, so the two compare equal.
    if (comment.parentCommentID != 0)
        info->parentCommentIdentifier = VLServicePullRequestComment::commentIDForThreadID(
            threadIdentifier, QString::number(quint64(comment.parentCommentID)));
    // A deleted comment keeps its place but no text, so a thread of deleted ones is dropped.
    info->body = comment.isDeleted ? QString() : comment.content;
    info->createdAt = comment.createdAt;
    info->updatedAt = comment.updatedAt;
    if (comment.author)
        info->user = std::make_shared<VLAzureDevOpsAPIUserAdapter>(*comment.author);
    return info;
}

std::shared_ptr<VLServicePullRequestCommentInfo>
VLServicePullRequestCommentInfo::commentInfoFromAzureDevOpsAPIPullRequestCommentThread(
    const AzureDevOpsAPIPullRequestCommentThread& thread)
{
    const QString threadIdentifier = QString::number(quint64(thread.threadID));
    std::shared_ptr<VLServicePullRequestCommentInfo> top;
    Infos replies;
    for (const AzureDevOpsAPIPullRequestComment& comment : thread.comments) {
        auto info = commentInfoFromAzureDevOpsAPIPullRequestComment(comment, threadIdentifier);
        if (!info)
            continue;
        // Two levels: every later comment of the thread hangs under its first, whatever it answers.
        if (!top)
            top = std::move(info);
        else
            replies.append(std::move(info));
    }
    // With a system comment 1 followed by text comments 2 and 3, the top is 2 and the replies are
    // [3]. Without a text comment, top is still null and null is returned.
    if (top)
        top->setChildComments(std::move(replies));
    return top;
}

VLServicePullRequestCommentInfo::Infos
VLServicePullRequestCommentInfo::commentInfosFromAzureDevOpsAPIPullRequestCommentThreads(
    const QList<AzureDevOpsAPIPullRequestCommentThread>& threads)
{
    Infos infos;
    for (const AzureDevOpsAPIPullRequestCommentThread& thread : threads)
        if (auto info = commentInfoFromAzureDevOpsAPIPullRequestCommentThread(thread))
            infos.append(std::move(info));
    return infos;
}
