/*
 * Sorts the ref by its dynamic type: a remote branch is judged by its own remote, a local branch
 * by the refs it tracks. A missing ref or one of another kind is refused.
 */
#include "VLPullRequestsCreatePullRequestFromBranchActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"

#include <algorithm>

namespace {

bool isLinkedRemoteBranch(const std::shared_ptr<VLGitRef>& ref)
{
    const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(ref);
    const auto remote = remoteBranch ? remoteBranch->remote() : nullptr;
    return remote && remote->serviceRepository();
}

} // namespace

bool VLPullRequestsCreatePullRequestFromBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !ref)
        return false;
    if (std::dynamic_pointer_cast<VLGitRemoteBranch>(ref))
        return isLinkedRemoteBranch(ref);
    if (std::dynamic_pointer_cast<VLGitBranch>(ref)) {
        const auto tracked = ref->allTrackedRefs();
        // One linked tracked branch is enough; a branch that tracks nothing gives an empty list,
        // so the answer is false.
        return std::any_of(tracked.begin(), tracked.end(), isLinkedRemoteBranch);
    }
    return false;
}
