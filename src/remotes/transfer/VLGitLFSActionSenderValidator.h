#pragma once

#include "VLGitActionSenderValidator.h"

#include <memory>

// Decides the window's Git LFS commands for the repository: each needs Git LFS set up in a working
// copy that is not being updated, and its transfers a remote as well. Main thread only.
class VLGitLFSActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLGitLFSActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void registerActions() override;
};
