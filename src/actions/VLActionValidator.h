#pragma once

#include "VLActionSenderValidation.h"
#include "VLValidator.h"

// A validator of one command; a sender validator asks it through validate(), which runs the state
// checks alone.
class VLActionValidator : public VLValidator, public VLActionSenderValidation {
public:
    using VLValidator::validate;
    bool validate() override { return validateBefore(nullptr); }
};
