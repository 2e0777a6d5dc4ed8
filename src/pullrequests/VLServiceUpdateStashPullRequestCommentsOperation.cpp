#include "VLServiceUpdateStashPullRequestCommentsOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateStashPullRequestCommentsOperation::readValues(const VLServiceRepository& serviceRepository,
                                                                  const VLServiceAccount& owner,
                                                                  const VLServicePullRequest& servicePullRequest)
{
    const bool ownerIsProject = owner.type() != VLServiceAccountType::User;
    const QString name = ownerIsProject && !owner.slug().isEmpty() ? owner.slug() : owner.username();
    m_projectKey = ownerIsProject || name.isEmpty() ? name : QLatin1Char('~') + name;
    m_repositoryName = serviceRepository.name();
    m_pullRequestID = servicePullRequest.identifier().toLongLong();
    return !name.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestID > 0;
}

void VLServiceUpdateStashPullRequestCommentsOperation::performFetchRequest()
{
    startFetchRequestWithPage(0);
    waitUntilLoaded();
}

void VLServiceUpdateStashPullRequestCommentsOperation::startFetchRequestWithPage(qint64 offset)
{
    const StashAPIPullRequests calls(VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials()));
    const auto completion =
        pageCompletion(&VLServiceUpdateStashPullRequestCommentsOperation::apiClientDidReceiveResponse);
    const auto nextPage = nextPageHandler(
        [this](const HostingAPIPaging& paging) { startFetchRequestWithPage(paging.nextPageOffset); });
    startRequest([&] {
        return calls.fetchAllCommentsForProjectWithName(m_projectKey, m_repositoryName, m_pullRequestID,
                                                        {offset, 100}, completion, nextPage);
    });
}

void VLServiceUpdateStashPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 index, const HostingAPIResponse<StashAPIPullRequests::CommentsPage>* response)
{
    if (!response) {
        didReceivePage(index, std::nullopt);
        return;
    }
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    page.comments =
        VLServicePullRequestCommentInfo::commentInfosFromBitbucketServerAPIComments(response->result.threads);
    // Paged on the activities, so a page of approvals alone is not the end.
    page.entries = response->result.activityCount;
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(index, std::move(page));
}
