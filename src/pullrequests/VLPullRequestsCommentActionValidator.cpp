/*
 * Extends the pull request validation to a single comment, taking the pull request from the
 * comment itself.
 */
#include "VLPullRequestsCommentActionValidator.h"

#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"

// Without a comment the base gets a null pull request, which its parameter assertion reports. The
// base is initialized before the member, so the comment is read before it is moved from.
VLPullRequestsCommentActionValidator::VLPullRequestsCommentActionValidator(
    std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLPullRequestsActionValidator(servicePullRequestComment ? servicePullRequestComment->pullRequest() : nullptr,
                                    repository)
    , m_servicePullRequestComment(std::move(servicePullRequestComment))
{
}

// Relies on the constructor's assertion for a comment that is there.
bool VLPullRequestsCommentActionValidator::isCommentAuthorConfigured() const
{
    return isConfiguredAccount(m_servicePullRequestComment->user());
}
