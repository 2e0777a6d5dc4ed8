#include "VLServiceFetchPullRequestForkDataAction.h"

#include "Assert.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteTransferManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestForkSource.h"

VLServiceFetchPullRequestForkDataAction::VLServiceFetchPullRequestForkDataAction(
    std::shared_ptr<VLServicePullRequest> servicePullRequest, std::shared_ptr<VLServiceAccount> account,
    std::shared_ptr<VLGitRepository> repository)
    : VLServiceAccountAction(std::move(account))
    , m_servicePullRequest(std::move(servicePullRequest))
    , m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_servicePullRequest, "servicePullRequest");
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

void VLServiceFetchPullRequestForkDataAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto head = m_servicePullRequest->isDeleted() ? nullptr : m_servicePullRequest->branch();
    const QString forkRefName = head ? m_servicePullRequest->forkDataRefName() : QString();
    if (forkRefName.isEmpty()) {
        actionDidFinish();
        return;
    }
    ErrorPtr error;
    const auto connection =
        VLServicePullRequestForkSource::remoteConnectionForPullRequest(*m_servicePullRequest, &error);
    const QString refSpec = connection ? VLServicePullRequestForkSource::refSpecForPullRequest(
                                             *m_servicePullRequest, forkRefName, true, &error)
                                       : QString();
    if (refSpec.isEmpty()) {
        actionDidFailWithError(error);
        return;
    }
    const auto ending = mainQueueEndingHandler();
    VLGitRemoteTransferManager::managerWithRepository(m_repository)
        ->fetchRemoteURL(
            connection, refSpec,
            [ending](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) { ending(error); });
}
