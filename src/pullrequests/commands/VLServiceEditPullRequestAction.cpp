/*
 * Holds the update info until the action runs, then hands it with the pull request and account to
 * the pull request manager, whose completion handler ends the action.
 */
#include "VLServiceEditPullRequestAction.h"

#include "VLServicePullRequest.h"

VLServiceEditPullRequestAction::VLServiceEditPullRequestAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest,
    std::shared_ptr<VLServiceAccount> serviceAccount, VLServicePullRequestUpdateInfo updateInfo)
    : VLServicePullRequestAction(std::move(servicePullRequest), std::move(serviceAccount))
    , m_updateInfo(std::move(updateInfo))
{
}

void VLServiceEditPullRequestAction::main()
{
    servicePullRequestManager().editPullRequest(*servicePullRequest(), *serviceAccount(), m_updateInfo,
                                                mainQueueEndingHandler());
}
