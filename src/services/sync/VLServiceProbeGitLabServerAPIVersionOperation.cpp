/*
 * Tries the service's supported API versions in list order by asking for the current user, and
 * stores the first version that gets an answer without an error. The operation's thread starts the
 * first request and then waits; the response handler either starts the next request or records an
 * outcome and ends the wait. Only then does the waiting side report the error or save the version
 * to the service record.
 */
#include "VLServiceProbeGitLabServerAPIVersionOperation.h"

#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceAPIErrorMapper.h"
#include "VLServiceAccount.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

std::shared_ptr<VLServiceProbeGitLabServerAPIVersionOperation>
VLServiceProbeGitLabServerAPIVersionOperation::operationWithManagedObjectContext(
    const std::shared_ptr<ManagedObjectContext>& context, const VLServiceAccount& account)
{
    const auto service = account.service();
    if (!service || !service->supportsMultipleAPIVersions())
        return nullptr;
    return std::make_shared<VLServiceProbeGitLabServerAPIVersionOperation>(context, account.objectID());
}

QString VLServiceProbeGitLabServerAPIVersionOperation::title() const
{
    return QCoreApplication::translate("VLServiceProbeGitLabServerAPIVersionOperation",
                                       "Detect Service API Version");
}

// Reads the version list inside the context, so that the requests later need no managed object.
// False when the account is gone, has no service, is marked invalid, or its service speaks a
// single version; the operation then ends without an error and without a request.
bool VLServiceProbeGitLabServerAPIVersionOperation::validateProbeServerAPIVersion()
{
    bool valid = false;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), nullptr));
        const auto service = account ? account->service() : nullptr;
        if (!service || !account->isValid() || !service->supportsMultipleAPIVersions())
            return;
        m_apiVersions = service->supportedAPIVersions();
        valid = true;
    });
    return valid;
}

void VLServiceProbeGitLabServerAPIVersionOperation::execute()
{
    if (!validateProbeServerAPIVersion())
        return;
    startFetchRequestWithAPIVersion(m_apiVersions.first());
    // One wait covers the whole series of attempts, since the handler calls setLoaded only for the
    // last of them.
    waitUntilLoaded();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    // A cancelled probe leaves the service record untouched, even if a version had already
    // answered. Version 0 means that none did.
    if (isCancelled() || !m_detectedAPIVersion)
        return;
    ErrorPtr error;
    if (!updateServiceWithServerAPIVersion(m_detectedAPIVersion, &error)) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QCoreApplication::translate("VLServiceProbeGitLabServerAPIVersionOperation",
                                                     "Detected service API version"));
}

void VLServiceProbeGitLabServerAPIVersionOperation::startFetchRequestWithAPIVersion(quint64 version)
{
    // The operation's own copy of the credentials; nothing is stored until a version answered.
    serviceAccountCredentials().serviceAPIVersion = version;
    // Built anew for each attempt, after the version was set, because the client takes its version
    // from these credentials.
    const GitLabAPIClient client = VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
    startRequest([&] {
        return client.fetchCurrentUser(
            weakCompletion(&VLServiceProbeGitLabServerAPIVersionOperation::apiClientDidReceiveResponse));
    });
}

void VLServiceProbeGitLabServerAPIVersionOperation::apiClientDidReceiveResponse(
    const HostingAPIResponse<GitLabAPIUser>* response)
{
    if (response && response->hasError()) {
        const ErrorPtr error = VLServiceAPIErrorMapper::gitLabAPIErrorMapper().mapAPIError(response->error);
        // Only a version the server does not speak (not found, or no API answer) moves on to an older
        // one, as in the account sheet's check. Any other answer is the server's word, which the
        // failed action then reports: a rate-limited server asked in the oldest version answered
        // "not found", and the user read that instead of when to try again.
        const bool versionNotSpoken =
            VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceResourceNotFoundError) ||
            VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceInvalidResponseError);
        // With three versions, a failure at index 1 passes the test (2 < 3) and index 2 is asked;
        // a failure at index 2 does not (3 < 3), so its error becomes the outcome. The early
        // return skips setLoaded, which keeps execute waiting for the next answer.
        if (versionNotSpoken && m_currentAPIVersionIndex + 1 < m_apiVersions.size()) {
            startFetchRequestWithAPIVersion(m_apiVersions.at(++m_currentAPIVersionIndex));
            return;
        }
        setResponseError(error);
    } else if (response) {
        appendAnswerProgress(response->statusCode);
        m_detectedAPIVersion = m_apiVersions.at(m_currentAPIVersionIndex);
    }
    // Reached on success, on a final error and on a null response. The last sets neither an error
    // nor a version, so execute wakes and ends without saving.
    setLoaded();
}

bool VLServiceProbeGitLabServerAPIVersionOperation::updateServiceWithServerAPIVersion(quint64 version,
                                                                                      ErrorPtr* error)
{
    bool saved = true;
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(serviceAccountID(), error));
        // The account is looked up again, as it may have been deleted while the requests ran.
        const auto service = account ? account->service() : nullptr;
        if (!service) {
            saved = false;
            return;
        }
        service->setApiVersion(version);
        // A version equal to the stored one may leave nothing to save. After a failed save the
        // rollback drops the new version, so that a later save in this context does not carry it
        // along.
        if (context.hasChanges() && !context.save(error)) {
            context.rollback();
            saved = false;
        }
    });
    return saved;
}
