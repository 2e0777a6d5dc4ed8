#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QIcon>

// The working copy's colours and images for the current appearance.
class VLWorkingCopyViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QColor unmergedItemRowBackgroundColor;
    QIcon branchIcon;
    QIcon mergeIcon;
    QIcon rebaseIcon;
};
