#pragma once

#include "VLGitRemoteActionValidator.h"

class VLGitBranch;

// Pushing a chosen branch needs one that tracks something, is not the detached HEAD and has a
// commit, and a remote.
class VLGitPushBranchActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    void setBranch(std::shared_ptr<VLGitBranch> branch) { m_branch = std::move(branch); }

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

private:
    std::shared_ptr<VLGitBranch> m_branch;
};
