/*
 * Chains two loads: main asks for the pull request, and its completion, brought to the main queue
 * by onMainQueue, asks for the comments. An error in the first load ends the action before the
 * second.
 */
#include "VLServiceReloadPullRequestAction.h"

#include "Assert.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

// The null test has to come first, as the others dereference the pointer.
bool VLServiceReloadPullRequestAction::isGone() const
{
    const auto& pullRequest = servicePullRequest();
    return !pullRequest || pullRequest->isDeleted() || !pullRequest->managedObjectContext() ||
           !pullRequest->repository();
}

void VLServiceReloadPullRequestAction::main()
{
    if (isGone()) {
        actionDidFinish();
        return;
    }
    servicePullRequestManager().reloadPullRequest(
        *servicePullRequest(), *serviceAccount(),
        onMainQueue(&VLServiceReloadPullRequestAction::actionDidFinishLoadingPullRequest));
}

void VLServiceReloadPullRequestAction::actionDidFinishLoadingPullRequest()
{
    VL_ASSERT_MAIN_THREAD();
    // Asked again because the store can change while the load runs.
    if (isGone()) {
        actionDidFinish();
        return;
    }
    servicePullRequestCommentManager().reloadCommentsWithServicePullRequest(*servicePullRequest(), *serviceAccount(),
                                                                             mainQueueEndingHandler());
}
