#pragma once

#include "VLGitActionValidator.h"

class VLGitRef;

// Creating a pull request from a branch: a remote branch of a remote linked to a service
// repository, or a local branch that tracks one.
class VLPullRequestsCreatePullRequestFromBranchActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitRef> ref;

    bool validateBefore(ErrorPtr* error) override;
};
