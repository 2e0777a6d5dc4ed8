/*
 * Runs two requests in a row: the deletion, then a reload of the comments that starts only when
 * the deletion succeeded. A failed deletion ends the action without a reload.
 */
#include "VLServiceDeletePullRequestCommentAction.h"

#include "MainQueue.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"

void VLServiceDeletePullRequestCommentAction::main()
{
    // Weak, so that a pending request doesn't keep the action alive.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    servicePullRequestCommentManager().deletePullRequestComment(
        *servicePullRequest(), *servicePullRequestComment(), *serviceAccount(),
        [weakSelf](const ErrorPtr& error) {
            MainQueue::async([weakSelf, error] {
                const auto self =
                    std::static_pointer_cast<VLServiceDeletePullRequestCommentAction>(weakSelf.lock());
                // The action may be gone when the reply reaches the main queue; then nothing is
                // reloaded or reported.
                if (!self)
                    return;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidDeleteComment();
            });
        });
}

void VLServiceDeletePullRequestCommentAction::actionDidDeleteComment()
{
    servicePullRequestCommentManager().reloadCommentsWithServicePullRequest(
        *servicePullRequest(), *serviceAccount(), mainQueueEndingHandler());
}
