#pragma once

#include "VLAbstractViewStyles.h"

#include <QIcon>

// The two row images of quick open (VLViewStyles::styles<VLQuickOpenViewStyles>()).
class VLQuickOpenViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    QIcon bookmarkImage;
    QIcon localRepositoryImage;
};
