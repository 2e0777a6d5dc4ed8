#include "VLGitQuickPushActionValidator.h"

bool VLGitQuickPushActionValidator::validateBefore(ErrorPtr* error)
{
    return VLGitRemoteActionValidator::validateBefore(error) &&
           validateHeadTracksLocalBranchOrRemotes(error) &&
           validateHeadBranchIsTracking(QStringLiteral("Can't quick push detached branches"),
                                        QStringLiteral("Quick push requires tracking"), error);
}
