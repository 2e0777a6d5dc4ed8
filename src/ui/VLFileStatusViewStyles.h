#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>

// The colours of the file-status badges, one per status, for the current appearance.
class VLFileStatusViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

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
