#pragma once

#include "ForcePushStatus.h"

#include <QString>

// The texts of the force-push dialogue.
class ForcePushDialogueViewHelper {
public:
    static QString aheadCommitsStatusTextForCount(qint64 count);
    static QString behindCommitsStatusTextForCount(qint64 count);
    // Empty for none.
    static QString statusTextForStatus(ForcePushStatus status, qint64 newerRemoteCommitCount);
};
