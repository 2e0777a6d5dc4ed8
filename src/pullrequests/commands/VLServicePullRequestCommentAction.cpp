/*
 * Ties an action to one comment, and finds the pull request of a comment by climbing from reply to
 * parent.
 */
#include "VLServicePullRequestCommentAction.h"

#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"

VLServicePullRequestCommentAction::VLServicePullRequestCommentAction(
    std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment,
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount)
    : VLServicePullRequestAction(std::move(servicePullRequest), std::move(serviceAccount))
    , m_servicePullRequestComment(std::move(servicePullRequestComment))
{
}

VLServicePullRequestCommentAction::~VLServicePullRequestCommentAction() = default;

std::shared_ptr<VLServicePullRequest>
VLServicePullRequestCommentAction::pullRequestForComment(const VLServicePullRequestComment& comment)
{
    // The comment's own link wins; the parents are looked at only when it has none.
    if (auto pullRequest = comment.pullRequest())
        return pullRequest;
    // Bounded by the thread's depth; a loop in stored data ends it too.
    auto current = comment.parentComment();
    // For a reply to a reply where only the first comment has the link, the first round finds
    // nothing and the second returns it. A null parent ends the climb.
    for (int depth = 0; current && depth < 1000; ++depth) {
        if (auto pullRequest = current->pullRequest())
            return pullRequest;
        current = current->parentComment();
    }
    return nullptr;
}
