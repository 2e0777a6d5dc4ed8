/*
 * Pairs a stored pull request with the clone its statistics are computed in, and holds both until
 * the action is destroyed.
 */
#pragma once

#include "VLServiceAction.h"
#include "VLServicePullRequestManager.h"

// Declarations are enough here because the members are shared pointers; the source file includes
// the full types.
class VLGitRepository;
class VLServicePullRequest;

// Computes, with git in the clone, the statistics a pull request's service does not give.
class VLServiceUpdateMissingPullRequestInformationAction : public VLServiceAction {
public:
    VLServiceUpdateMissingPullRequestInformationAction(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                                       std::shared_ptr<VLGitRepository> repository);
    ~VLServiceUpdateMissingPullRequestInformationAction() override;

    const std::shared_ptr<VLServicePullRequest>& servicePullRequest() const { return m_servicePullRequest; }
    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

protected:
    void main() override;

private:
    // Shared ownership keeps the pull request and the clone alive while the work runs, even if the
    // caller lets go of them.
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    std::shared_ptr<VLGitRepository> m_repository;
    VLServicePullRequestManager m_servicePullRequestManager;
};
