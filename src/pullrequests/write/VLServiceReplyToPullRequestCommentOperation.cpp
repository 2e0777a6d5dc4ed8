/*
 * Sends a reply to an existing comment and files the answer in the store under the right parent.
 * The factory refuses a service that keeps no replies and reduces the objects it is given to their
 * IDs. The constructor hands these to the base operation under the reply verb and keeps only the
 * text. The request then goes out through the service's writer, and its result is matched with the
 * stored records.
 */
#include "VLServiceReplyToPullRequestCommentOperation.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServicePullRequestCommentInfo.h"
#include "VLServiceRepository.h"

std::shared_ptr<VLServiceReplyToPullRequestCommentOperation>
VLServiceReplyToPullRequestCommentOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServicePullRequest& pullRequest,
    const VLServicePullRequestComment& comment, const QString& body, const VLServiceAccount& account)
{
    // The repository and its service can each be missing, so each is tested before the next step
    // uses it; null here means no operation can be made.
    const auto repository = pullRequest.repository();
    const auto service = repository ? repository->service() : nullptr;
    if (!service || !serviceTypeWrites(service->type(), VLServicePullRequestWriteVerb::ReplyToComment))
        return nullptr;
    // Only object IDs go into the operation, not the objects, so the records have to be looked up
    // again when the answer is stored.
    return std::make_shared<VLServiceReplyToPullRequestCommentOperation>(
        context, account.objectID(), repository->objectID(), pullRequest.objectID(), comment.objectID(),
        body);
}

VLServiceReplyToPullRequestCommentOperation::VLServiceReplyToPullRequestCommentOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& serviceRepositoryID, const ObjectID& servicePullRequestID,
    const ObjectID& servicePullRequestCommentID, QString body)
    : VLServicePullRequestWriteOperation(std::move(context), VLServicePullRequestWriteVerb::ReplyToComment,
                                         serviceAccountID, serviceRepositoryID, servicePullRequestID,
                                         servicePullRequestCommentID)
    , m_body(std::move(body))
{
}

std::shared_ptr<HostingAPIRequest> VLServiceReplyToPullRequestCommentOperation::startWriteRequest(
    const VLServicePullRequestWriter& writer, const VLServicePullRequestWriteTarget& target,
    VLServicePullRequestWriter::Completion completion)
{
    // The target carries the ID of the comment being answered. The text is passed by reference and
    // stays in the operation, while the completion is handed over for good.
    return writer.replyToComment(target, m_body, std::move(completion));
}

bool VLServiceReplyToPullRequestCommentOperation::applyResult(const VLServicePullRequestWriteResult& result,
                                                              const Records& records,
                                                              VLUpdateChangeset& changeset, ErrorPtr*)
{
    // All three are needed: the pull request and comment records to file under, and a returned
    // comment to file. If one is missing, nothing is stored, and the error argument stays
    // untouched.
    if (!records.pullRequest || !records.comment || !result.comment)
        return false;
    // A thread is two levels deep: a reply to a reply goes under the thread's first comment, where
    // the next load of the conversation puts it too.
    const auto parent = !records.comment->threadID().isEmpty() && records.comment->parentComment()
                            ? records.comment->parentComment()
                            : records.comment;
    // Say B is a reply to A. With a thread ID on B, an answer to B is stored under A; without one
    // it is stored under B itself. An answer to A, which has no parent, is stored under A.
    storeCommentInfo(*result.comment, records, parent, changeset);
    return true;
}
