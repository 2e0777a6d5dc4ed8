/*
 * Sends comment writes for a pull request: create, edit, delete and reply. The four methods share
 * one path: answersGone first deals with a pull request that is gone, then a factory builds the
 * operation on the background context, and run puts it on the queue. The completion handler is
 * passed along that path and is answered either by answersGone or by enqueue.
 */
#include "VLServiceContextManager.h"
#include "VLServiceCreatePullRequestCommentOperation.h"
#include "VLServiceDeletePullRequestCommentOperation.h"
#include "VLServiceEditPullRequestCommentOperation.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestWriteCommands.h"
#include "VLServiceReplyToPullRequestCommentOperation.h"

namespace {

using VLServicePullRequestWriteCommands::answersGone;

// Fixes the announcement to Comments for the writes in this group. With it, enqueue posts a
// comment notification if the changeset has updates, and a reload fetches the comments of the pull
// request instead of the repository's list.
void run(const std::shared_ptr<VLServicePullRequestWriteOperation>& operation,
         VLServicePullRequestCommentManager::CompletionHandler completionHandler)
{
    VLServicePullRequestWriteCommands::enqueue(
        operation, VLServicePullRequestWriteCommands::Announcement::Comments, std::move(completionHandler));
}

std::shared_ptr<ManagedObjectContext> backgroundContext()
{
    return VLServiceContextManager::sharedManager().backgroundContext();
}

} // namespace

void VLServicePullRequestCommentManager::createPullRequestComment(
    const VLServicePullRequest& servicePullRequest, const QString& body, const VLServiceAccount& account,
    CompletionHandler completionHandler) const
{
    // The handler is passed without a move, because it is still needed below when the pull request
    // exists. A true result means answersGone has already called it, so the method must return
    // without calling it again.
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::CreateComment, completionHandler))
        return;
    run(VLServiceCreatePullRequestCommentOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, body, account),
        std::move(completionHandler));
}

void VLServicePullRequestCommentManager::editPullRequestComment(
    const VLServicePullRequest& servicePullRequest,
    const VLServicePullRequestComment& servicePullRequestComment, const QString& body,
    const VLServiceAccount& account, CompletionHandler completionHandler) const
{
    // The verb goes into the error that answersGone builds, so it has to match the operation
    // created below; otherwise the message would speak of another action. What is examined is the
    // pull request, not the comment.
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::EditComment, completionHandler))
        return;
    run(VLServiceEditPullRequestCommentOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, servicePullRequestComment, body, account),
        std::move(completionHandler));
}

void VLServicePullRequestCommentManager::deletePullRequestComment(
    const VLServicePullRequest& servicePullRequest,
    const VLServicePullRequestComment& servicePullRequestComment, const VLServiceAccount& account,
    CompletionHandler completionHandler) const
{
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::DeleteComment, completionHandler))
        return;
    run(VLServiceDeletePullRequestCommentOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, servicePullRequestComment, account),
        std::move(completionHandler));
}

void VLServicePullRequestCommentManager::replyToPullRequestComment(
    const VLServicePullRequest& servicePullRequest,
    const VLServicePullRequestComment& servicePullRequestComment, const QString& body,
    const VLServiceAccount& account, CompletionHandler completionHandler) const
{
    if (answersGone(servicePullRequest, VLServicePullRequestWriteVerb::ReplyToComment, completionHandler))
        return;
    // The comment passed here is the one being answered, and the body is the text of the new
    // reply.
    run(VLServiceReplyToPullRequestCommentOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, servicePullRequestComment, body, account),
        std::move(completionHandler));
}
