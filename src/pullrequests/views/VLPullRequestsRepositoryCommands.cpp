/*
 * Starts the fork-ref clean-up as an action on the repository these commands belong to.
 */
#include "VLPullRequestsRepositoryCommands.h"

#include "VLGitCleanUpPullRequestForkRefsAction.h"

void VLPullRequestsRepositoryCommands::removeUnusedPullRequestForkRefs()
{
    performActionWithDidPerform(std::make_shared<VLGitCleanUpPullRequestForkRefsAction>(repository()));
}
