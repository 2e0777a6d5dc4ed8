#pragma once

#include "VLGitActionValidator.h"

// The check every Git LFS command of the menus shares: a valid repository with a commit and a
// working copy that is not being updated, with Git LFS set up.
class VLGitLFSActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
};
