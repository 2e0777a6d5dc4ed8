#pragma once

#include "VLGitActionValidator.h"

class VLGitBranch;

// Whether a branch can take a new name: an attached branch, and a valid name that no other branch
// has and that no other branch uses as a folder.
class VLGitRenameBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitBranch> branch;
    QString theNewRefName;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
};
