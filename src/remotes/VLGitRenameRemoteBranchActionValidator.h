#pragma once

#include "VLGitActionValidator.h"

class VLGitRemoteBranch;

// Whether a branch can take a new name on its remote: a branch of a Git remote (git-svn would
// commit to the server instead) and a branch name git takes that the remote has no branch of.
class VLGitRenameRemoteBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitRemoteBranch> remoteBranch;
    // Without the remote's name; surrounding white space does not count.
    QString theNewRefName;

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;
};
