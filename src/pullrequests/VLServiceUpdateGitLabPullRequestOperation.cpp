/*
 * Fetches a GitLab merge request and then the projects its two branches belong to, as a chain of
 * up to three requests. The merge request comes first because its answer holds both project IDs;
 * the source project follows, then the target project. Each completion starts the next request,
 * while performFetchRequest waits once for the whole chain. An error or a missing response at a
 * step ends the chain there, and what earlier steps added is not taken back here.
 */
#include "VLServiceUpdateGitLabPullRequestOperation.h"

#include "GitLabAPIPullRequests.h"
#include "VLGitLabAPIProjectAdapter.h"
#include "VLGitLabAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateGitLabPullRequestOperation::readValues(const VLServiceRepository& serviceRepository,
                                                           const VLServiceAccount& owner,
                                                           const VLServicePullRequest& servicePullRequest)
{
    m_accountUsername = owner.username();
    m_projectName = serviceRepository.name();
    // Version 3 of the API takes the global ID, later ones the number within the project: for
    // identifier "9041" and number 17, that is 9041 or 17. An identifier that does not parse
    // becomes 0 and is refused.
    m_servicePullRequestNumber = serviceAccountCredentials().serviceAPIVersion == 3
                                     ? servicePullRequest.identifier().toLongLong()
                                     : servicePullRequest.number();
    return !m_accountUsername.isEmpty() && !m_projectName.isEmpty() && m_servicePullRequestNumber > 0;
}

// A null error stays null, so the completions can pass response->error straight in and treat a
// null result as success.
ErrorPtr VLServiceUpdateGitLabPullRequestOperation::serviceError(const ErrorPtr& apiError) const
{
    return apiError ? VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(apiError) : nullptr;
}

void VLServiceUpdateGitLabPullRequestOperation::performFetchRequest()
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    const auto completion = weakCompletion(
        &VLServiceUpdateGitLabPullRequestOperation::apiClientDidReceiveFetchPullRequestResponse);
    startRequest([&] {
        return calls.fetchPullRequestForProject(m_accountUsername, m_projectName, m_servicePullRequestNumber,
                                                completion);
    });
    // Covers the follow-up requests as well, since these are started from completions that do not
    // wait themselves.
    waitUntilLoaded();
}

void VLServiceUpdateGitLabPullRequestOperation::apiClientDidReceiveFetchPullRequestResponse(
    const HostingAPIResponse<GitLabAPIMergeRequest>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    // The last argument is false because more requests follow. A false return means the chain must
    // not go on, so the result is left unread.
    if (!didReceiveResponse(serviceError(response->error), response->statusCode, false))
        return;
    addFetchedPullRequest(std::make_shared<VLGitLabAPIPullRequestAdapter>(response->result));
    // Kept in a member because the target project is asked for from a later completion, whose own
    // response describes only the source project.
    m_targetProjectID = response->result.targetProjectID;
    // A deleted source project has nothing to ask for: the head's link goes.
    if (response->result.isSourceProjectGone)
        fetchBaseBranchProjectWithID(m_targetProjectID);
    else
        fetchHeadBranchProjectWithID(response->result.sourceProjectID);
}

// Middle step of the chain, started only if the source project still exists. For source 7 and
// target 5 the requests are for project 7, then 5; with the source gone, only for 5.
void VLServiceUpdateGitLabPullRequestOperation::fetchHeadBranchProjectWithID(qint64 projectID)
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitLabPullRequestOperation::
                           apiClientDidReceiveFetchPullRequestHeadBranchRepositoryResponse);
    // The closure borrows projectID and completion from this call, which does not wait, so
    // startRequest has to be done with it before returning.
    startRequest([&] { return calls.fetchProjectWithID(projectID, completion); });
}

void VLServiceUpdateGitLabPullRequestOperation::
    apiClientDidReceiveFetchPullRequestHeadBranchRepositoryResponse(
        const HostingAPIResponse<GitLabAPIProject>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    // A failure here also skips the target project, as its request is started only at the end of
    // this method.
    if (!didReceiveResponse(serviceError(response->error), response->statusCode, false))
        return;
    addFetchedHeadBranchRepository(std::make_shared<VLGitLabAPIProjectAdapter>(response->result));
    fetchBaseBranchProjectWithID(m_targetProjectID);
}

// Last step, reached either from the source project's answer or directly from the merge request's
// when the source is gone.
void VLServiceUpdateGitLabPullRequestOperation::fetchBaseBranchProjectWithID(qint64 projectID)
{
    const GitLabAPIPullRequests calls(
        VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateGitLabPullRequestOperation::
                           apiClientDidReceiveFetchPullRequestBaseBranchRepositoryResponse);
    startRequest([&] { return calls.fetchProjectWithID(projectID, completion); });
}

void VLServiceUpdateGitLabPullRequestOperation::
    apiClientDidReceiveFetchPullRequestBaseBranchRepositoryResponse(
        const HostingAPIResponse<GitLabAPIProject>* response)
{
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error = serviceError(response->error);
    // Kept before the wait ends, which lets the worker read it.
    if (!error)
        addFetchedBaseBranchRepository(std::make_shared<VLGitLabAPIProjectAdapter>(response->result));
    // True marks the final answer. It is passed on an error too, because no request follows that
    // could end the wait.
    didReceiveResponse(error, response->statusCode, true);
}
