#pragma once

#include "VLGitActionValidator.h"

class VLGitBranch;

// Whether a branch can be deleted: an attached branch that is not checked out.
class VLGitDeleteBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitBranch> branch;

    bool validateBefore(ErrorPtr* error) override;
    // git deletes no branch that another worktree has checked out (or is rebasing or bisecting).
    bool validateBranchIsNotCheckedOutElsewhere(ErrorPtr* error) const;
};
