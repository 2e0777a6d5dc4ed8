#pragma once

#include "VLGitActionValidator.h"

class VLGitRemote;

// Choosing a remote in the remote selector: any but the one already chosen.
class VLPullRequestsSelectRemoteActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitRemote> remote;
    std::shared_ptr<VLGitRemote> selectedRemote;

    bool validateBefore(ErrorPtr* error) override;
};
