#pragma once

#include "Error.h"

// One check of a value that a dialogue or form holds.
class VLUserInputValidation {
public:
    virtual ~VLUserInputValidation() = default;
    virtual bool validate(ErrorPtr* error) = 0;
};
