/*
 * Passes only when the base check does and a selected, undeleted remote has Configured
 * availability; the null test precedes each dereference.
 */
#include "VLPullRequestsCreatePullRequestActionValidator.h"

#include "VLGitRemote.h"
#include "VLPullRequestAvailability.h"

bool VLPullRequestsCreatePullRequestActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitActionValidator::validateBefore(error) && selectedRemote && !selectedRemote->isDeleted() &&
           VLPullRequestAvailability::pullRequestAvailability(*selectedRemote) ==
               VLPullRequestAvailabilityStatus::Configured;
}
