#include "VLServiceValidateGitHubAccountCredentialsOperation.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceErrors.h"
#include "VLServicesGitHubAPIController.h"

#include <QCoreApplication>

VLServiceValidateGitHubAccountCredentialsOperation::VLServiceValidateGitHubAccountCredentialsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    VLServiceAccountCredentials serviceAccountCredentials)
    : VLServiceValidateAccountCredentialsOperation(std::move(managedObjectContext))
    , m_serviceAccountCredentials(std::move(serviceAccountCredentials))
{
}

QString VLServiceValidateGitHubAccountCredentialsOperation::title() const
{
    return QCoreApplication::translate("VLServiceValidateGitHubAccountCredentialsOperation",
                                       "Validate Account Credentials");
}

void VLServiceValidateGitHubAccountCredentialsOperation::operationDidStart()
{
    // The request follows once the start is recorded and its client is made.
    HostingAPIClient::expectRequest();
    VLServiceValidateAccountCredentialsOperation::operationDidStart();
}

void VLServiceValidateGitHubAccountCredentialsOperation::execute()
{
    const GitHubAPIClient client = VLServiceAPIClientFactory::gitHubAPIClient(m_serviceAccountCredentials);
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceValidateGitHubAccountCredentialsOperation::apiClientDidReceiveResponse));
    });
    waitUntilLoaded();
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
        appendAnswerProgress(response->statusCode);
        setValid();
    }
    if (response)
        answerDidDecide(m_responseError);
    setLoaded();
}

void VLServiceValidateGitHubAccountCredentialsOperation::requestDidTimeOut()
{
    m_responseError = VLServiceErrors::serviceErrorWithCode(
        VLServiceErrorCode::VLServiceURLConnectionError,
        {{QString::fromLatin1(ErrorFailureReasonKey),
          QCoreApplication::translate("VLServiceValidateGitHubAccountCredentialsOperation",
                                      "The service did not answer.")}});
}
