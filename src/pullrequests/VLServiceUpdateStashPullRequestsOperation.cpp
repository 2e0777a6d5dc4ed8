#include "VLServiceUpdateStashPullRequestsOperation.h"

#include "StashAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLStashAPIPullRequestAdapter.h"

bool VLServiceUpdateStashPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                           const VLServiceAccount& owner)
{
    m_ownerIsProject = owner.type() == VLServiceAccountType::Organization;
    m_accountUsername = m_ownerIsProject && !owner.slug().isEmpty() ? owner.slug() : owner.username();
    m_repositoryName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateStashPullRequestsOperation::performFetchRequest()
{
    startFetchRequestWithPage(0);
    waitUntilLoaded();
}

void VLServiceUpdateStashPullRequestsOperation::startFetchRequestWithPage(qint64 offset)
{
    const StashAPIPullRequests calls(VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateStashPullRequestsOperation::apiClientDidReceiveResponse);
    const StashAPIClient::PageOptions options{offset, 100};
    startRequest([&] {
        return m_ownerIsProject
                   ? calls.fetchAllPullRequestsForProjectWithName(m_accountUsername, m_repositoryName,
                                                                  options, completion)
                   : calls.fetchAllPullRequestsForUserWithName(m_accountUsername, m_repositoryName, options,
                                                               completion);
    });
}

void VLServiceUpdateStashPullRequestsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<StashAPIPullRequest>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const StashAPIPullRequest& pullRequest : response->result)
        page.append(std::make_shared<VLStashAPIPullRequestAdapter>(pullRequest));
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageOffset);
}
