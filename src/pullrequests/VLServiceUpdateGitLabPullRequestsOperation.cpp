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
        pageCompletion(&VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler(
        [this](const HostingAPIPaging& paging) { startFetchRequestWithPage(paging.nextPageNumber); });
    startRequest([&] {
        return calls.fetchAllPullRequestsForProject(m_accountUsername, m_projectName, {page, 100}, completion,
                                                    nextPage);
    });
}

void VLServiceUpdateGitLabPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<QList<GitLabAPIMergeRequest>>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const GitLabAPIMergeRequest& mergeRequest : response->result)
        page.pullRequests.append(std::make_shared<VLGitLabAPIPullRequestAdapter>(mergeRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
