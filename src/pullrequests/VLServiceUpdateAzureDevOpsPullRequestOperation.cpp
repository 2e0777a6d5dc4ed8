/*
 * Fetches one Azure DevOps pull request and hands it on wrapped in an adapter. readValues copies
 * the values that address it and has to succeed first, since performFetchRequest sends them as
 * they are and then waits. The completion ends that wait: one answer finishes the operation, with
 * a result or with a mapped error.
 */
#include "VLServiceUpdateAzureDevOpsPullRequestOperation.h"

#include "AzureDevOpsAPIPullRequests.h"
#include "VLAzureDevOpsAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateAzureDevOpsPullRequestOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    m_accountID = owner.accountID();
    m_repositoryName = serviceRepository.name();
    m_servicePullRequestIdentifier = servicePullRequest.identifier();
    // The identifier is sent as text and parsed just for this check. toLongLong gives 0 for text
    // that is not a number, so "12a" is refused while "12" passes.
    return !m_accountID.isEmpty() && !m_repositoryName.isEmpty() &&
           m_servicePullRequestIdentifier.toLongLong() > 0;
}

void VLServiceUpdateAzureDevOpsPullRequestOperation::performFetchRequest()
{
    const AzureDevOpsAPIPullRequests calls(
        VLServiceAPIClientFactory::azureDevOpsAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateAzureDevOpsPullRequestOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchPullRequestForProjectID(m_accountID, m_repositoryName, m_servicePullRequestIdentifier,
                                                  completion);
    });
    waitUntilLoaded();
}

void VLServiceUpdateAzureDevOpsPullRequestOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<AzureDevOpsAPIPullRequest>* response)
{
    // With no response there is no status or error to report, yet the wait in performFetchRequest
    // still has to end.
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error =
        response->hasError()
            ? VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper().mapAPIError(response->error)
            : nullptr;
    // The result is added before didReceiveResponse reports the final answer, so it is in place
    // once the waiting side goes on.
    if (!error)
        addFetchedPullRequest(std::make_shared<VLAzureDevOpsAPIPullRequestAdapter>(response->result));
    didReceiveResponse(error, response->statusCode, true);
}
