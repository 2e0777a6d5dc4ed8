/*
 * The author is read only after the base check passes, since that read dereferences the pull
 * request.
 */
#include "VLPullRequestsEditPullRequestBodyActionValidator.h"

#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

bool VLPullRequestsEditPullRequestBodyActionValidator::validateBefore(ErrorPtr* error)
{
    return VLPullRequestsActionValidator::validateBefore(error) && isConfiguredAccount(servicePullRequest()->user());
}
