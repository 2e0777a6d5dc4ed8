/*
 * Narrows the shared pull-request check to the user's own pull requests with both repositories
 * present.
 */
#include "VLPullRequestsEditPullRequestActionValidator.h"

#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

bool VLPullRequestsEditPullRequestActionValidator::validateBefore(ErrorPtr* error)
{
    // The base check stays first, because the right-hand side dereferences the pull request.
    if (!VLPullRequestsActionValidator::validateBefore(error) || !isConfiguredAccount(servicePullRequest()->user()))
        return false;
    const auto head = servicePullRequest()->branch();
    const auto base = servicePullRequest()->baseBranch();
    return head && head->repository() && base && base->repository();
}
