/*
 * Fetches the pull request list of a Stash repository in linked pages. Whether the owner is a
 * project or a user is settled once in readValues and then selects the request for every page.
 * Answers are wrapped in adapters and passed with their place to the base class, which merges them
 * and stores the list.
 */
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
    // Holds a project's slug (its username if the slug is empty) or a user's plain name, without a
    // "~". It can be read correctly only together with m_ownerIsProject, so the two must be set
    // together.
    m_accountUsername = m_ownerIsProject && !owner.slug().isEmpty() ? owner.slug() : owner.username();
    m_repositoryName = serviceRepository.name();
    return !m_accountUsername.isEmpty() && !m_repositoryName.isEmpty();
}

void VLServiceUpdateStashPullRequestsOperation::performFetchRequest()
{
    const StashAPIPullRequests calls(VLServiceAPIClientFactory::stashAPIClient(serviceAccountCredentials()));
    askLinkedPages([this, calls](const HostingAPIPaging& paging, qint64 place,
                                 const HostingAPIClient::PagingHandler& nextPage) {
        const auto completion =
            pageCompletion(&VLServiceUpdateStashPullRequestsOperation::apiClientDidReceiveResponse, place);
        // The offset comes from the paging handed in for this page, and 100 is the size asked for.
        const StashAPIClient::PageOptions options{paging.nextPageOffset, 100};
        // Both calls take the same options and the same completion; they differ in whether the
        // name is taken as a project's or a user's.
        return m_ownerIsProject
                   ? calls.fetchAllPullRequestsForProjectWithName(m_accountUsername, m_repositoryName,
                                                                  options, completion, nextPage)
                   : calls.fetchAllPullRequestsForUserWithName(m_accountUsername, m_repositoryName, options,
                                                               completion, nextPage);
    });
    waitUntilLoaded();
}

void VLServiceUpdateStashPullRequestsOperation::apiClientDidReceiveResponse(
    qint64 place, const HostingAPIResponse<QList<StashAPIPullRequest>>* response)
{
    if (!response)
        return;
    AnsweredPage page;
    page.statusCode = response->statusCode;
    page.paging = response->paging;
    for (const StashAPIPullRequest& pullRequest : response->result)
        page.pullRequests.append(std::make_shared<VLStashAPIPullRequestAdapter>(pullRequest));
    // An error is mapped to a service error and travels with the page, so the base class can tell
    // a failed page from an empty one.
    if (response->hasError())
        page.error = VLServiceAPIErrorMapper::stashAPIErrorMapper().mapAPIError(response->error);
    didReceivePage(place, std::move(page));
}
