#include "VLServiceValidateGitHubAccountCredentialsOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServicesGitHubAPIController.h"

#include <QCoreApplication>

VLServiceValidateGitHubAccountCredentialsOperation::VLServiceValidateGitHubAccountCredentialsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    VLServiceAccountCredentials serviceAccountCredentials)
    : VLServiceValidateAccountCredentialsOperation(std::move(managedObjectContext))
    , m_serviceAccountCredentials(std::move(serviceAccountCredentials))
    , m_client(VLServiceAPIClientFactory::gitHubAPIClient(m_serviceAccountCredentials))
{
}

QString VLServiceValidateGitHubAccountCredentialsOperation::title() const
{
    return QCoreApplication::translate("VLServiceValidateGitHubAccountCredentialsOperation",
                                       "Validate Account Credentials");
}

void VLServiceValidateGitHubAccountCredentialsOperation::execute()
{
    // This worker would only wait for the one answer, so it sends the request itself: a transport
    // worker's wake-up and its hand-off of the answer are off the check's way. The answer has been
    // handled when this returns.
    HostingAPIClient::performRequestsOnThisThread([&] {
        startRequest([&] {
            return m_client.fetchCurrentUser(weakCompletion(
                &VLServiceValidateGitHubAccountCredentialsOperation::apiClientDidReceiveResponse));
        });
    });
    if (m_responseError)
        finishWithError(m_responseError);
}

void VLServiceValidateGitHubAccountCredentialsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIAccount>* response)
{
    if (response && response->hasError()) {
        m_responseError = VLServicesGitHubAPIController::serviceErrorWithCredentialsCheckError(
            response->error, m_serviceAccountCredentials.serviceType == VLServiceType::GitHubEnterprise);
    } else if (response) {
        setValid();
    }
    // The check's outcome goes to the main thread first; the activity's line follows it there.
    if (response)
        answerDidDecide(m_responseError);
    if (response && !response->hasError())
        appendAnswerProgress(response->statusCode);
    setLoaded();
}
