/*
 * Adds the author check to the shared comment check, which runs first.
 */
#include "VLPullRequestsDeleteCommentActionValidator.h"

bool VLPullRequestsDeleteCommentActionValidator::validateBefore(ErrorPtr* error)
{
    return VLPullRequestsCommentActionValidator::validateBefore(error) && isCommentAuthorConfigured();
}
