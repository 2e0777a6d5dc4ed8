#include "VLServiceUpdateGitLabPullRequestsOperation.h"

#include "GitLabAPIPullRequests.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitLabPullRequestsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                            const VLServiceAccount& owner)
{
    m_accountUsername = owner.username();
    m_projectName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_projectName.isEmpty();
}

void VLServiceUpdateGitLabPullRequestsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitLabPullRequestsOperation::startFetchRequestWithPage(qint64 page)
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchAllPullRequestsForProject(m_accountUsername, m_projectName, {page, 100},
                                                    completion);
    });
}

void VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitLabAPIMergeRequest>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    Adapters page;
    for (const GitLabAPIMergeRequest& mergeRequest : response->result)
        page.append(std::make_shared<VLGitLabAPIPullRequestAdapter>(mergeRequest));
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode, page, response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
