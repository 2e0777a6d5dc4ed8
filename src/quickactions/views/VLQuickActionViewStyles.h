#pragma once

#include "VLAbstractViewStyles.h"

#include <QIcon>

// The images of the palette's rows, from the desktop's icon theme with the application's own
// images where the theme has none (VLViewStyles::styles<VLQuickActionViewStyles>()).
class VLQuickActionViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QIcon workingCopyImage;
    QIcon historyImage;
    QIcon stashesImage;
    QIcon pullRequestsImage;
    QIcon reflogImage;
    QIcon settingsImage;
    QIcon branchImage;
    QIcon remoteBranchImage;
    QIcon tagImage;
    QIcon stashImage;
    QIcon submoduleImage;
    QIcon remoteImage;
    QIcon treeEntryImage;
    QIcon commitImage;
    QIcon userProfileImage;
    QIcon themeImage;
};
