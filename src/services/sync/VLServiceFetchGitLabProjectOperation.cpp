/*
 * Fetches a project and then walks up its groups, one request per answer, while execute's thread
 * waits in performFetchRequest. Each callback either starts the next request and returns, or marks
 * the operation loaded, which ends the walk. Groups are therefore collected from the innermost
 * outwards.
 */
#include "VLServiceFetchGitLabProjectOperation.h"

#include "VLGitLabAPIGroupAdapter.h"
#include "VLGitLabAPIProjectAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"

void VLServiceFetchGitLabProjectOperation::performFetchRequest()
{
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchProject(
            serviceRepositoryFetchInfo().repositoryName, serviceRepositoryFetchInfo().repositoryUsername,
            weakCompletion(&VLServiceFetchGitLabProjectOperation::operationDidFetchRepository));
    });
    waitUntilLoaded();
}

void VLServiceFetchGitLabProjectOperation::performFetchGroupWithID(qint64 groupID)
{
    // Recorded before the request, so that the answer's parent is checked against this group too.
    m_groupIDs.append(groupID);
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchGroup(
            groupID, weakCompletion(&VLServiceFetchGitLabProjectOperation::operationDidFetchGroup));
    });
}

void VLServiceFetchGitLabProjectOperation::operationDidFetchRepository(
    const HostingAPIResponse<GitLabAPIProject>* response)
{
    if (response && !response->hasError()) {
        appendAnswerProgress(response->statusCode);
        setFetchedRepository(std::make_shared<VLGitLabAPIProjectAdapter>(response->result));
        // A personal project's namespace is its user, no group.
        if (!response->result.owner && response->result.group && response->result.group->groupID > 0) {
            // Returning without setLoaded keeps the waiting thread waiting until the last group
            // has arrived.
            performFetchGroupWithID(response->result.group->groupID);
            return;
        }
    } else if (response) {
        setResponseError(VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error));
    }
    setLoaded();
}

void VLServiceFetchGitLabProjectOperation::operationDidFetchGroup(
    const HostingAPIResponse<GitLabAPIGroup>* response)
{
    if (response && !response->hasError()) {
        appendAnswerProgress(response->statusCode);
        addFetchedGroup(std::make_shared<VLGitLabAPIGroupAdapter>(response->result));
        const qint64 parentID = response->result.parentID;
        // A project in group 7 with parent 3 asks for 7, then 3; a parent of 0 ends the walk
        // there, and so would a parent of 7, already asked for.
        if (parentID > 0 && !m_groupIDs.contains(parentID)) {
            performFetchGroupWithID(parentID);
            return;
        }
    } else if (response) {
        // One failed group fails the whole fetch: execute sees the error before it stores
        // anything, the project included.
        setResponseError(VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error));
    }
    setLoaded();
}
