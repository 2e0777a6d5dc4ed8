/*
 * Lets a quick push through only if the head branch is attached, tracks something and has a
 * default push target. The last condition is separate because a tracking branch can still have no
 * preferred target.
 */
#include "VLGitQuickPushActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitPushTarget.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

bool VLGitQuickPushActionValidator::validateBefore(ErrorPtr* error)
{
    if (!(VLGitRemoteActionValidator::validateBefore(error) &&
          validateHeadTracksLocalBranchOrRemotes(error) &&
          validateHeadBranchIsTracking(QStringLiteral("Can't quick push detached branches"),
                                       QStringLiteral("Quick push requires tracking"), error)))
        return false;
    // A terminal's `git push` would refuse too ("simple" and an upstream of another name).
    if (VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(*repository()))
        return true;
    // The head branch can be dereferenced for the message because the tracking check above fails
    // without one.
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(
            QStringLiteral(
                "Git's push settings (push.default) give “%1” no branch to push to. Choose one with Push…")
                .arg(repository()->headBranch()->refName()));
    return false;
}
