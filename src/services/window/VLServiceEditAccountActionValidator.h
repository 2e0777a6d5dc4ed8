#pragma once

#include "VLServiceAccountActionValidator.h"

// Only user accounts have credentials to edit.
class VLServiceEditAccountActionValidator : public VLServiceAccountActionValidator {
public:
    using VLServiceAccountActionValidator::VLServiceAccountActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
