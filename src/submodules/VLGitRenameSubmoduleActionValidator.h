#pragma once

#include "VLGitSubmoduleActionValidator.h"

// A rename: a valid submodule and a new name that no other submodule has; an unchanged or blank
// name is refused without a message.
class VLGitRenameSubmoduleActionValidator : public VLGitSubmoduleActionValidator {
public:
    using VLGitSubmoduleActionValidator::VLGitSubmoduleActionValidator;

    QString destinationName;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
};
