#pragma once

#include "VLGitActionValidator.h"

class VLGitRemoteBranch;

// Whether a branch can be deleted on its remote: a repository with remotes and a branch of a Git
// remote (git-svn cannot delete a branch of its server).
class VLGitDeleteRemoteBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitRemoteBranch> remoteBranch;

    bool validateBefore(ErrorPtr* error) override;
};
