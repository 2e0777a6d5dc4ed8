/*
 * Carries the text of an answer from the caller to the comment manager; the comment, pull request
 * and account are kept by the base classes until main runs.
 */
#include "VLServiceReplyToPullRequestCommentAction.h"

#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"

VLServiceReplyToPullRequestCommentAction::VLServiceReplyToPullRequestCommentAction(
    std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount, QString body)
    : VLServicePullRequestCommentAction(std::move(servicePullRequestComment), std::move(servicePullRequest),
                                        std::move(serviceAccount))
    , m_body(std::move(body))
{
}

void VLServiceReplyToPullRequestCommentAction::main()
{
    // The pull request, the comment and the account are dereferenced here without a test, so the
    // action must be made with all three.
    servicePullRequestCommentManager().replyToPullRequestComment(*servicePullRequest(),
                                                                 *servicePullRequestComment(), m_body,
                                                                 *serviceAccount(), mainQueueEndingHandler());
}
