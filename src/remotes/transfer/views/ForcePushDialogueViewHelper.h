#pragma once

#include "ForcePushStatus.h"

#include <QIcon>
#include <QString>

// The texts and the status icon of the force-push dialogue.
class ForcePushDialogueViewHelper {
public:
    static QString aheadCommitsStatusTextForCount(qint64 count);
    // The commits lost, then those the branch already has copies of, which the push replaces by them.
    static QString behindCommitsStatusTextForCount(qint64 count, qint64 alreadyInBranchCount);
    // Empty for none.
    static QString statusTextForStatus(ForcePushStatus status, qint64 newerRemoteCommitCount);
    // A check mark for a safe push, a warning sign for a risky one; none where nothing is judged.
    static QIcon statusImageForStatus(ForcePushStatus status);
};
