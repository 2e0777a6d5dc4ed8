#pragma once

#include "VLGitCommit.h"

#include <QList>
#include <QString>

// The History view as its Touch Bar sees it: where to scroll, and what is selected.
class VLRepositoryHistoryTouchBarControllerDelegate {
public:
    virtual ~VLRepositoryHistoryTouchBarControllerDelegate() = default;
    virtual void scrollToRevision(const QString& revision) = 0;
    // In list order.
    virtual QList<VLGitCommit> selectedCommitsForTouchBar() const = 0;
};
