#pragma once

#include "VLGitActionValidator.h"

// Enabled for a working copy with a commit while nothing updates it and no merge, rebase,
// cherry-pick or revert is in progress: rewording an older commit is a rebase of its own.
class VLGitEditCommitMessageActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;
    bool validateBefore(ErrorPtr* error) override;
};
