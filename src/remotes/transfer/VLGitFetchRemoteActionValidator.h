/*
 * Declares a validator that extends the general remote checks for the fetch command.
 */
#pragma once

#include "VLGitRemoteActionValidator.h"

// Fetching needs a remote.
class VLGitFetchRemoteActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
