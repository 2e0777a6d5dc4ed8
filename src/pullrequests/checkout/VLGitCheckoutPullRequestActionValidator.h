#pragma once

#include "VLGitActionValidator.h"

class VLServicePullRequest;

// Whether a pull request can be checked out: a repository with a working copy that is not being
// updated, a head branch there is something of to check out (the fork's, or here a local branch of
// its name or its remote branch), and no local branch tracking it that either carries unpushed
// commits or is already HEAD at the head commit.
class VLGitCheckoutPullRequestActionValidator : public VLGitActionValidator {
public:
    VLGitCheckoutPullRequestActionValidator(std::shared_ptr<VLServicePullRequest> pullRequest,
                                            const std::shared_ptr<VLGitRepository>& repository);

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

private:
    const std::shared_ptr<VLServicePullRequest> m_pullRequest;
};
