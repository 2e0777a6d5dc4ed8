#include "VLPullRequestsReplyToCommentActionValidator.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

bool VLPullRequestsReplyToCommentActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLPullRequestsCommentActionValidator::validateBefore(error) || !isCommentAuthorConfigured())
        return false;
    const auto author = servicePullRequest()->user();
    const auto service = author ? author->service() : nullptr;
    return service && service->supportsPullRequestCommentReplies();
}
