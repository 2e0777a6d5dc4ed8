#pragma once

#include "VLAbstractViewStyles.h"

#include <QColor>
#include <QFont>
#include <QIcon>

// The getting-started window's list of steps (VLViewStyles::styles<VLGettingStartedViewStyles>()).
class VLGettingStartedViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QFont sidebarFont;
    QColor sidebarTextColor;
    QColor sidebarBackgroundColor;
    QColor sidebarGridColor;
    double sidebarGridWidth = 0;
    // One image per step, in the order of the steps.
    QIcon gitConfigImage;
    QIcon serviceAccountsImage;
    QIcon addRepoImage;
    QIcon readyToGoImage;
};
