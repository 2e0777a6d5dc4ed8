#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A move: a valid submodule and a new path no other submodule has; an unchanged or blank path is
// refused without a message.
class VLGitMoveSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    QString destinationPath;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
};
