#pragma once

#include "VLServiceAccountActionValidator.h"

// Create Repository: a valid account that is not offline, of a service with a create dialogue.
class VLServiceCreateRepositoryActionValidator : public VLServiceAccountActionValidator {
public:
    using VLServiceAccountActionValidator::VLServiceAccountActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
