/*
 * Rejects an upstream change through a chain of checks that stops at the first failure and gives
 * its reason through fail.
 */
#include "VLGitSetUpstreamBranchActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"

namespace {

// Returns false in every case, so a check can report and leave in one statement; a null error just
// drops the message.
bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

bool VLGitSetUpstreamBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error))
        return false;
    if (!branch)
        return fail(error, QStringLiteral("No branch given"));
    if (!upstream)
        return fail(error, QStringLiteral("No upstream branch given"));
    // The type must be known before the cast, which checks nothing at run time. A remote branch
    // without a remote passes.
    if (upstream->type() == VLGitRefType::RemoteBranch) {
        const auto remote = std::static_pointer_cast<VLGitRemoteBranch>(upstream)->remote();
        if (remote && remote->isSVNRemote())
            return fail(error, QStringLiteral("Cannot set SVN remote branches as upstream"));
    }
    if (branch->isDetached())
        return fail(error, QStringLiteral("Cannot set upstream for detached HEAD"));
    if (branch->isOrphaned())
        return fail(error, QStringLiteral("Cannot set upstream for orphaned HEAD"));
    // The list may be empty, and last() needs an element. Just the last tracked ref is compared,
    // so choosing an earlier one is allowed.
    const auto tracked = branch->allTrackedRefs();
    // Full names: a branch and a tag, or a local and a remote branch, may share a short name.
    if (!tracked.isEmpty() && tracked.last()->fullRefName() == upstream->fullRefName())
        return fail(error, QStringLiteral("Branch '%1' is already tracking ref '%2'")
                               .arg(branch->refName(), upstream->refName()));
    return true;
}
