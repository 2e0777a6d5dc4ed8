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
        pageCompletion(&VLServiceUpdateStashPullRequestsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler(
        [this](const HostingAPIPaging& paging) { startFetchRequestWithPage(paging.nextPageOffset); });
    const StashAPIClient::PageOptions options{offset, 100};
    startRequest([&] {
        return m_ownerIsProject
                   ? calls.fetchAllPullRequestsForProjectWithName(m_accountUsername, m_repositoryName,
                                                                  options, completion, nextPage)
                   : calls.fetchAllPullRequestsForUserWithName(m_accountUsername, m_repositoryName, options,
                                                               completion, nextPage);
    });
}

void VLServiceUpdateStashPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<QList<StashAPIPullRequest>>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const StashAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLStashAPIPullRequestAdapter>(pullRequest));
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
