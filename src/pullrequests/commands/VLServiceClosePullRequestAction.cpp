/*
 * Forwards the close to the pull request manager, whose completion handler ends the action.
 */
#include "VLServiceClosePullRequestAction.h"

#include "VLServicePullRequest.h"

void VLServiceClosePullRequestAction::main()
{
    servicePullRequestManager().closePullRequest(*servicePullRequest(), *serviceAccount(),
                                                 mainQueueEndingHandler());
}
