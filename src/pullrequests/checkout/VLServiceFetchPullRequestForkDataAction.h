#pragma once

#include "VLServiceAccountAction.h"

class VLGitRepository;
class VLServicePullRequest;

// Fetches the head branch of a pull request from its fork into the pull request's fork ref
// ("refs/pullrequests/<author>/<branch>") of the local repository, by the fork's clone URL alone,
// forced, so that a head pushed with force arrives too; for the base repository's own branch gone
// from the server, the service's ref of the pull request's head. Without a fork ref name there is nothing to
// fetch into and the action just finishes; a fork without record, account or usable URL fails it.
class VLServiceFetchPullRequestForkDataAction : public VLServiceAccountAction {
public:
    VLServiceFetchPullRequestForkDataAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                            std::shared_ptr<VLServiceAccount> account,
                                            std::shared_ptr<VLGitRepository> repository);

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_servicePullRequest; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

protected:
    void main() override;

private:
    const std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    const std::shared_ptr<VLGitRepository> m_repository;
};
