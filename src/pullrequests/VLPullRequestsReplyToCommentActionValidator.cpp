#include "VLPullRequestsReplyToCommentActionValidator.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

bool VLPullRequestsReplyToCommentActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLPullRequestsCommentActionValidator::validateBefore(error))
        return false;
    // Anyone's comment is answered, on behalf of the user's own account for the repository (the
    // one the reply's dialogue names), as a new comment is: most answers go to a reviewer.
    const auto repository = servicePullRequest()->repository();
    if (!repository || !isConfiguredAccount(repository->configuredAccount()))
        return false;
    const auto author = servicePullRequest()->user();
    const auto service = author ? author->service() : nullptr;
    return service && isAnswerable(*service, *servicePullRequestComment());
}

bool VLPullRequestsReplyToCommentActionValidator::isAnswerable(const VLService& service,
                                                               const VLServicePullRequestComment& comment)
{
    // A service of threads takes an answer to a thread's first comment.
    return service.supportsPullRequestCommentReplies() ||
           (service.supportsPullRequestCommentThreads() && !comment.parentComment());
}
