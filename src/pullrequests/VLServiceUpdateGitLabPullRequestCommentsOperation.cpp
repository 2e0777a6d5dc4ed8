#include "VLServiceUpdateGitLabPullRequestCommentsOperation.h"

#include "GitLabAPIPullRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitLabPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_projectName = serviceRepository.name();
    m_pullRequestNumber = serviceAccountCredentials().serviceAPIVersion == 3
                              ? servicePullRequest.identifier().toLongLong()
                              : servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_projectName.isEmpty() && m_pullRequestNumber > 0;
}

void VLServiceUpdateGitLabPullRequestCommentsOperation::performFetchRequest()
{
    startFetchRequestWithPage(1);
    waitUntilLoaded();
}

void VLServiceUpdateGitLabPullRequestCommentsOperation::startFetchRequestWithPage(qint64 page)
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitLabPullRequestCommentsOperation::apiClientDidReceiveResponse);
    startRequest([&] {
        return calls.fetchAllNotesForPullRequest(m_accountUsername, m_projectName, m_pullRequestNumber,
                                                 {page, 100}, completion);
    });
}

void VLServiceUpdateGitLabPullRequestCommentsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<QList<GitLabAPINote>>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error = response->hasError()
                               ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error)
                               : nullptr;
    if (didReceivePage(error, response->statusCode,
                       VLServicePullRequestCommentInfo::commentInfosFromGitLabAPIComments(response->result),
                       response->result.size(), response->paging))
        startFetchRequestWithPage(response->paging.nextPageNumber);
}
