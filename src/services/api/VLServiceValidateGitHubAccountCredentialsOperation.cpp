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

void VLServiceValidateGitHubAccountCredentialsOperation::askAhead()
{
    const std::lock_guard lock(m_mutex);
    if (m_requestAhead)
        return;
    m_requestAhead = m_client.fetchCurrentUser(
        weakCompletion(&VLServiceValidateGitHubAccountCredentialsOperation::apiClientDidReceiveResponse));
}

void VLServiceValidateGitHubAccountCredentialsOperation::execute()
{
    askAhead();
    std::shared_ptr<HostingAPIRequest> request;
    {
        const std::lock_guard lock(m_mutex);
        request = m_requestAhead;
    }
    // Kept for a cancel, and its line written, once the operation runs: the request went out when
    // the check began, and its answer may be in already.
    if (!startRequest([&] { return request; }))
        return;
    waitUntilLoaded();
    int statusCode = 0;
    ErrorPtr error;
    {
        const std::lock_guard lock(m_mutex);
        statusCode = m_answerStatusCode;
        error = m_responseError;
    }
    if (statusCode)
        appendAnswerProgress(statusCode);
    if (error)
        finishWithError(error);
}

void VLServiceValidateGitHubAccountCredentialsOperation::cancelRequest()
{
    VLServiceValidateAccountCredentialsOperation::cancelRequest();
    const std::lock_guard lock(m_mutex);
    if (m_requestAhead)
        m_requestAhead->cancel();
}

void VLServiceValidateGitHubAccountCredentialsOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitHubAPIAccount>* response)
{
    ErrorPtr error;
    if (response && response->hasError())
        error = VLServicesGitHubAPIController::serviceErrorWithCredentialsCheckError(
            response->error, m_serviceAccountCredentials.serviceType == VLServiceType::GitHubEnterprise);
    else if (response)
        setValid();
    {
        const std::lock_guard lock(m_mutex);
        m_responseError = error;
        m_answerStatusCode = response && !error ? response->statusCode : 0;
    }
    // The check's outcome goes to the main thread from the transport worker that read the answer;
    // the operation records the answer and ends on its own worker after that.
    if (response)
        answerDidDecide(error);
    setLoaded();
}
