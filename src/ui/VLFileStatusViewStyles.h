#pragma once

#include "VLAbstractViewStyles.h"
#include "VLGitEnumerations.h"

#include <QColor>
#include <QFont>

// The colours of the file-status badges, one per status, for the current appearance.
class VLFileStatusViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;
    // The colour of the status (its badge's background, its word in a file list); invalid for a
    // status without one.
    QColor colorForFileStatus(VLGitFileStatus status) const;

    QFont font;
    QColor textColor;
    QColor untrackedBackgroundColor;
    QColor ignoredBackgroundColor;
    QColor addedBackgroundColor;
    QColor copiedBackgroundColor;
    QColor modifiedBackgroundColor;
    QColor renamedBackgroundColor;
    QColor changedBackgroundColor; // type changed
    QColor deletedBackgroundColor;
    QColor unmergedBackgroundColor;
    QColor dirtySubmoduleBackgroundColor;
};
