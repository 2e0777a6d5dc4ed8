/*
 * Holds the comment's text until the action runs, then sends it with the pull request and account
 * through the comment manager; the handler given to that call ends the action.
 */
#include "VLServiceCreatePullRequestCommentAction.h"

#include "VLServicePullRequest.h"

VLServiceCreatePullRequestCommentAction::VLServiceCreatePullRequestCommentAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount, QString body)
    : VLServicePullRequestAction(std::move(servicePullRequest), std::move(serviceAccount))
    , m_body(std::move(body))
{
}

void VLServiceCreatePullRequestCommentAction::main()
{
    servicePullRequestCommentManager().createPullRequestComment(*servicePullRequest(), m_body,
                                                                *serviceAccount(), mainQueueEndingHandler());
}
