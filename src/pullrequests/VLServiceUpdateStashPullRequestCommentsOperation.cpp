/*
 * Loads a Stash pull request's comments by walking its activities page by page. The values read
 * from the records in readValues form the address of every request, so it has to succeed before
 * performFetchRequest runs. Each answer is turned into a page of comment infos and handed to the
 * base class together with its place, which keeps the order of asking.
 */
#include "VLServiceUpdateStashPullRequestCommentsOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateStashPullRequestCommentsOperation::readValues(
    const VLServiceRepository& serviceRepository, const VLServiceAccount& owner,
    const VLServicePullRequest& servicePullRequest)
{
    const bool ownerIsProject = owner.type() != VLServiceAccountType::User;
    // A project goes by its slug, or by its username when the slug is empty. A user goes by the
    // username with "~" in front: a user "dev" becomes "~dev", a project with slug "PROJ" stays
    // "PROJ". An empty name stays empty.
    const QString name = ownerIsProject && !owner.slug().isEmpty() ? owner.slug() : owner.username();
    m_projectKey = ownerIsProject || name.isEmpty() ? name : QLatin1Char('~') + name;
    m_repositoryName = serviceRepository.name();
    m_pullRequestID = servicePullRequest.identifier().toLongLong();
    // An identifier that is not a number converts to 0 and is refused here along with empty names.
    return !name.isEmpty() && !m_repositoryName.isEmpty() && m_pullRequestID > 0;
}

void VLServiceUpdateStashPullRequestCommentsOperation::performFetchRequest()
{
    const StashAPIPullRequests calls(VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion = pageCompletion(
            &VLServiceUpdateStashPullRequestCommentsOperation::apiClientDidReceiveResponse, place);
        // Each request starts at the offset its paging carries and asks for up to 100 activities,
        // not 100 comments.
        return calls.fetchAllCommentsForProjectWithName(m_projectKey, m_repositoryName, m_pullRequestID,
                                                        {paging.nextPageOffset, 100}, completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateStashPullRequestCommentsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<StashAPIPullRequests::CommentsPage>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    page.comments =
        VLServicePullRequestCommentInfo::commentInfosFromBitbucketServerAPIComments(response->result.threads);
    // Paged on the activities, so a page of approvals alone is not the end.
    page.entries = response->result.activityCount;
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
