#pragma once

#include "VLGitActionValidator.h"

// Whether the working copy can move to a revision: a valid repository with a working copy that is
// not being updated nor holding unresolved conflicts, and a revision that is not where HEAD already is.
class VLGitCheckoutActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    QString revision;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
    // git checks a branch out in one worktree at a time: one checked out in another is refused
    // before any question about the local changes, with what the user can do instead.
    bool validateBranchIsNotCheckedOutElsewhere(ErrorPtr* error) const;
};
