#pragma once

#include "VLGitActionSenderValidator.h"

#include <memory>

// Decides the window's branch commands for the repository: a new branch needs a head with a
// commit; publishing a branch needs what its transfer checks; a force push with a lease needs the
// item's branch (else the head branch) to track a remote branch.
// Main thread only.
class VLBranchActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLBranchActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void registerActions() override;
};
