#pragma once

#include "VLServiceAccountActionValidator.h"

class VLServiceAccount;

// Create Repository: a valid account that is not offline, which can own a repository.
class VLServiceCreateRepositoryActionValidator : public VLServiceAccountActionValidator {
public:
    using VLServiceAccountActionValidator::VLServiceAccountActionValidator;

    // Whether the service makes repositories in this account: not on a custom Git server, and on
    // Azure DevOps only in a project, never in the user account itself.
    static bool isRepositoryOwner(const VLServiceAccount& account);

    bool validateBefore(ErrorPtr* error) override;
};
