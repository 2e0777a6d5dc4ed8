#pragma once

#include "VLServiceAccountActionValidator.h"

// The account's own page must be a web URL (http or https).
class VLServiceOpenAccountInBrowserActionValidator : public VLServiceAccountActionValidator {
public:
    using VLServiceAccountActionValidator::VLServiceAccountActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
