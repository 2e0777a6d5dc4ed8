/*
 * Joins the checks with &&, so the first failure stops the rest and supplies the message; the
 * state of the working copy is tested before and after the head branch.
 */
#include "VLGitQuickPullActionValidator.h"

bool VLGitQuickPullActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) && validateWorkingCopy(error) &&
           validateHeadTracksLocalBranchOrRemotes(error) &&
           validateHeadBranchIsTracking(QStringLiteral("Can't quick pull detached branches"),
                                        QStringLiteral("Quick pull requires tracking"), error) &&
           validateWorkingCopyIsNotUpdating(error) && validateWorkingCopyHasNoUnresolvedConflicts(error);
}
