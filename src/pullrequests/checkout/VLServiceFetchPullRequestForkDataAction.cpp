/*
 * Updates the local copy of a pull request's head with one fetch, or a second one from another
 * source if the first fails. main works out the connection and refspec, starts the fetch and
 * leaves the ending to its callbacks. Problems found before the fetch end the action at once.
 */
#include "VLServiceFetchPullRequestForkDataAction.h"

#include "Assert.h"
#include "MainQueue.h"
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
    // A deleted pull request is treated like one without a head: its branch is not read and the
    // action finishes without an error.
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
    // Covers both failures: without a connection the refspec stays empty too, and error holds the
    // reason from whichever call failed.
    if (refSpec.isEmpty()) {
        actionDidFailWithError(error);
        return;
    }
    // What the callbacks need is gathered before the fetch starts, so they do not have to read the
    // pull request.
    const auto ending = mainQueueEndingHandler();
    // A fork's branch deleted there, or a fork out of reach, still has its head under the
    // service's ref in the pull request's own repository; the fork's failure is told if that fails too.
    const auto fallback = VLServicePullRequestForkSource::pullRequestRefSourceForForkHead(
        *m_servicePullRequest, forkRefName, true);
    const auto transfer = VLGitRemoteTransferManager::managerWithRepository(m_repository);
    transfer->fetchRemoteURL(
        connection, refSpec,
        [ending, transfer, fallback](const std::optional<VLGitFetchResult>&, const ErrorPtr& error) {
            // Ends here on success, where error is null, and on a failure without a second source.
            if (!error || !fallback.connection) {
                ending(error);
                return;
            }
            MainQueue::async([ending, transfer, fallback, error] {
                transfer->fetchRemoteURL(
                    fallback.connection, fallback.refSpec,
                    [ending, error](const std::optional<VLGitFetchResult>&, const ErrorPtr& fallbackError) {
                        // A successful second fetch ends the action with null, which discards the
                        // fork's error.
                        ending(fallbackError ? error : nullptr);
                    });
            });
        });
}
