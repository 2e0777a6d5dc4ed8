#pragma once

#include "VLGitActionValidator.h"

class VLGitBranch;

// Whether a branch can stop tracking: an attached branch with commits that tracks a ref, not SVN.
class VLGitUnsetUpstreamBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitBranch> branch;

    bool validateBefore(ErrorPtr* error) override;
};
