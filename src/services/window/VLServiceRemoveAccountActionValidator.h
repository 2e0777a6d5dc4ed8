#pragma once

#include "VLServiceAccountActionValidator.h"

// Only user accounts are removed; organisations go with them.
class VLServiceRemoveAccountActionValidator : public VLServiceAccountActionValidator {
public:
    using VLServiceAccountActionValidator::VLServiceAccountActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
