/*
 * Writes the state as six numbers with each flag as 0 or 1, so a fine state whose head is
 * untracked reads "1 0 0 0 0 1".
 */
#include "VLPullRequestStatusControllerState.h"

QString VLPullRequestStatusControllerState::description() const
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(type)
        .arg(int(baseBranchMissing))
        .arg(int(headCommitHashMissing))
        .arg(int(headCommitObjectNotFound))
        .arg(int(headCommitHashNotMatching))
        .arg(int(headBranchUntracked));
}
