#pragma once

#include "VLGitActionSenderValidator.h"

#include <memory>

// Decides the window's tag commands for the repository: a new tag needs a commit to stand on,
// publishing one a remote to send it to. Main thread only.
class VLTagActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLTagActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

protected:
    void registerActions() override;
};
