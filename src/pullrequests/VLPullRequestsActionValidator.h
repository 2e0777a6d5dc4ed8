#pragma once

#include "VLGitActionValidator.h"

class VLServiceAccount;
class VLServicePullRequest;

// Base of the validators of commands on one pull request: a valid repository with at least one
// remote linked to a repository of a hosting service.
class VLPullRequestsActionValidator : public VLGitActionValidator {
public:
    VLPullRequestsActionValidator(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                  const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_servicePullRequest; }

    bool validateBefore(ErrorPtr* error) override;

    // An account of this user that can write: one with an authentication method whose token the
    // service has not refused and whose service answered its last update, since a write would only
    // come back refused or unanswered.
    static bool isConfiguredAccount(const std::shared_ptr<VLServiceAccount>& account);

private:
    const std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
};
