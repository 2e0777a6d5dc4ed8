/*
 * Fetches one Bitbucket pull request and hands it on wrapped in an adapter. The owner, repository
 * name and numeric ID come from readValues, which returns false if one of them is unusable.
 * performFetchRequest sends the single request and waits, and the completion ends the wait whether
 * it got a result, an error or no response.
 */
#include "VLServiceUpdateBitbucketPullRequestOperation.h"

#include "BitbucketAPIPullRequests.h"
#include "VLBitbucketAPIPullRequestAdapter.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

bool VLServiceUpdateBitbucketPullRequestOperation::readValues(const VLServiceRepository& serviceRepository,
                                                              const VLServiceAccount& owner,
                                                              const VLServicePullRequest& servicePullRequest)
{
    m_accountID = !owner.accountID().isEmpty() ? owner.accountID() : owner.username();
    m_repositoryName = serviceRepository.name();
    // toLongLong yields 0 when the identifier is not a number, so such a pull request fails the
    // check below and is not confused with a real ID.
    m_servicePullRequestNumber = servicePullRequest.identifier().toLongLong();
    return !m_accountID.isEmpty() && !m_repositoryName.isEmpty() && m_servicePullRequestNumber > 0;
}

void VLServiceUpdateBitbucketPullRequestOperation::performFetchRequest()
{
    const BitbucketAPIPullRequests calls(VLServiceAPIClientFactory::bitbucketAPIClient(serviceAccountCredentials()));
    const auto completion =
        weakCompletion(&VLServiceUpdateBitbucketPullRequestOperation::apiClientDidReceiveResponse);
    // The closure refers to calls and completion by reference, so it is valid only while this
    // method is still running.
    startRequest([&] {
        return calls.fetchPullRequestForUserWithUserID(m_accountID, m_repositoryName, m_servicePullRequestNumber,
                                                       completion);
    });
    waitUntilLoaded();
}

void VLServiceUpdateBitbucketPullRequestOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<BitbucketAPIPullRequest>* response)
{
    // There is nothing to map or add here, but the waiting method must still be released.
    if (!response) {
        setLoaded();
        return;
    }
    const ErrorPtr error =
        response->hasError() ? VLServiceAPIErrorMapper::bitbucketAPIErrorMapper().mapAPIError(response->error)
                             : nullptr;
    // On an error the result is not wrapped; didReceiveResponse then gets the error and status
    // alone.
    if (!error)
        addFetchedPullRequest(std::make_shared<VLBitbucketAPIPullRequestAdapter>(response->result));
    didReceiveResponse(error, response->statusCode, true);
}
