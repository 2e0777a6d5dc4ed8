#pragma once

#include "VLGitActionValidator.h"

class VLGitBranch;
class VLGitRef;

// Whether a branch can track a ref: an attached branch with commits, and a ref it does not track
// yet that is no SVN remote's branch.
class VLGitSetUpstreamBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitBranch> branch;
    std::shared_ptr<VLGitRef> upstream;

    bool validateBefore(ErrorPtr* error) override;
};
