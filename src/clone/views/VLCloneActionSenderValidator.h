#pragma once

#include "VLActionSenderValidator.h"

// Enables a main window's clone commands while the model store is open: a clone needs its record.
class VLCloneActionSenderValidator : public VLActionSenderValidator {
protected:
    void registerActions() override;
};
