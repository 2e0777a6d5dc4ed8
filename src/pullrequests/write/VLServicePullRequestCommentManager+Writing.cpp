#include "VLServiceContextManager.h"
#include "VLServiceCreatePullRequestCommentOperation.h"
#include "VLServiceDeletePullRequestCommentOperation.h"
#include "VLServiceEditPullRequestCommentOperation.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestCommentManager.h"
#include "VLServicePullRequestWriteCommands.h"
#include "VLServiceReplyToPullRequestCommentOperation.h"

namespace {

// A service without the verb answers at once, without error, and posts nothing.
template <class Operation>
void run(const std::shared_ptr<Operation>& operation,
         VLServicePullRequestCommentManager::CompletionHandler completionHandler)
{
    if (!operation) {
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    VLServicePullRequestWriteCommands::enqueue(
        operation, VLServicePullRequestWriteCommands::Announcement::Comments, std::move(completionHandler));
}

// A pull request whose repository is gone cannot be written: said, rather than a quiet success.
bool isGone(const VLServicePullRequest& pullRequest, VLServicePullRequestWriteVerb verb,
            const VLServicePullRequestCommentManager::CompletionHandler& completionHandler)
{
    if (pullRequest.repository() && !pullRequest.isDeleted())
        return false;
    VLServicePullRequestWriteInfo info;
    info.verb = verb;
    info.servicePullRequestNumber = VLServicePullRequestWriteOperation::displayNumber(pullRequest);
    if (completionHandler)
        completionHandler(VLServicePullRequestWriteOperation::nothingSentError(
            info, VLServicePullRequestWriteOperation::pullRequestGoneReason()));
    return true;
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
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::CreateComment, completionHandler))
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
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::EditComment, completionHandler))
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
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::DeleteComment, completionHandler))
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
    if (isGone(servicePullRequest, VLServicePullRequestWriteVerb::ReplyToComment, completionHandler))
        return;
    run(VLServiceReplyToPullRequestCommentOperation::operationWithManagedObjectContext(
            backgroundContext(), servicePullRequest, servicePullRequestComment, body, account),
        std::move(completionHandler));
}
