#pragma once

#include "VLServiceAccountActionValidator.h"

// Only user accounts have a profile of their own to fetch.
class VLServiceReloadAccountActionValidator : public VLServiceAccountActionValidator {
public:
    using VLServiceAccountActionValidator::VLServiceAccountActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
