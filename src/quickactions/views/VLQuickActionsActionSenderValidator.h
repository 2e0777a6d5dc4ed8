#pragma once

#include "VLActionSenderValidator.h"

// Enables a main window's Quick Actions always and its Quick Open while the user default allows it.
class VLQuickActionsActionSenderValidator : public VLActionSenderValidator {
protected:
    void registerActions() override;
};
