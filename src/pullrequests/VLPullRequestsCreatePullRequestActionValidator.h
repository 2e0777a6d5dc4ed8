#pragma once

#include "VLGitActionValidator.h"

class VLGitRemote;

// Creating a pull request on the selected remote: its service repository takes pull requests and
// its account can be used now.
class VLPullRequestsCreatePullRequestActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitRemote> selectedRemote;

    bool validateBefore(ErrorPtr* error) override;
};
