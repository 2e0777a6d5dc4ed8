/*
 * Loads a single Stash pull request with one request. The project key, repository name and number
 * are copied from the records first; the request then runs while performFetchRequest waits, and
 * the answer is wrapped in an adapter for the base class to store.
 */
#include "VLServiceUpdateStashPullRequestOperation.h"

#include "StashAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"
#include "VLStashAPIPullRequestAdapter.h"

bool VLServiceUpdateStashPullRequestOperation::readValues(const VLServiceRepository& serviceRepository,
                                                          const VLServiceAccount& owner,
                                                          const VLServicePullRequest& servicePullRequest)
{
    const bool ownerIsProject = owner.type() == VLServiceAccountType::Organization;
    const QString name = ownerIsProject && !owner.slug().isEmpty() ? owner.slug() : owner.username();
    // Only an owner of type Organization counts as a project here. Users get "~" before the name,
    // so "dev" is asked for as "~dev", and an empty name is left empty for the check below.
    m_projectKey = ownerIsProject || name.isEmpty() ? name : QLatin1Char('~') + name;
    m_repositoryName = serviceRepository.name();
    m_servicePullRequestNumber = servicePullRequest.identifier().toLongLong();
    // Zero is also what toLongLong gives for an identifier that is no number.
    return !name.isEmpty() && !m_repositoryName.isEmpty() && m_servicePullRequestNumber > 0;
}

void VLServiceUpdateStashPullRequestOperation::performFetchRequest()
{
    const StashAPIPullRequests calls(VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials()));
    const auto completion = weakCompletion(&VLServiceUpdateStashPullRequestOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchPullRequestForProjectWithName(m_projectKey, m_repositoryName, m_servicePullRequestNumber,
                                                        completion);
    });
    waitUntilLoaded();
}

void VLServiceUpdateStashPullRequestOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<StashAPIPullRequest>* response)
{
    if (!response) {
        // With no response there is neither a status nor an error to pass on, so only the wait in
        // performFetchRequest is ended.
        setLoaded();
        return;
    }
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error) : nullptr;
    // The pull request is handed over before didReceiveResponse, because that call, marked as the
    // last, ends the wait and the store step may then read it. A failed answer hands over nothing.
    if (!error)
        addFetchedPullRequest(std::make_shared<VLStashAPIPullRequestAdapter>(response->result));
    didReceiveResponse(error, response->statusCode, true);
}
