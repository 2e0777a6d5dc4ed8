#pragma once

#include "VLGitActionSenderValidator.h"

#include <memory>

// Decides the window's stash commands for the repository: Save Stash needs a working copy with a
// commit to stash against, Apply Stash a stash to apply and no unresolved conflict. Main thread only.
class VLStashActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLStashActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void registerActions() override;
};
