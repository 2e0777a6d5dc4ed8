/*
 * Tests the comment's author only once the shared comment check has passed.
 */
#include "VLPullRequestsEditCommentActionValidator.h"

bool VLPullRequestsEditCommentActionValidator::validateBefore(ErrorPtr* error)
{
    return VLPullRequestsCommentActionValidator::validateBefore(error) && isCommentAuthorConfigured();
}
