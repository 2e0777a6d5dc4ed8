#pragma once

#include "VLGitActionSenderValidator.h"

#include <memory>

// Decides the window's branch commands for the repository: a new branch needs a head with a
// commit; publishing a branch and force-pushing one with a lease need what their transfers check.
// Main thread only.
class VLBranchActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLBranchActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void registerActions() override;
};
