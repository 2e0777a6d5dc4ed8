#pragma once

#include "VLGitActionValidator.h"

// Publishing needs a configured service account to create the repository with.
class VLGitPublishRepositoryActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
