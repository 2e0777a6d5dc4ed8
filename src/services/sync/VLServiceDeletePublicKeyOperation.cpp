/*
 * Deletes a key on the service first and its local record second, so a refusal leaves the record
 * in place. The key's number and name are copied out of the store at the start; the request and
 * the error texts use these copies and need no further access to the record. The callback stores a
 * worded error and marks the operation loaded, which lets execute go on. The context is entered
 * twice, before and after the request, and not held while waiting for the answer.
 */
#include "VLServiceDeletePublicKeyOperation.h"

#include "BeanstalkAPIPublicKeyRequests.h"
#include "GitHubAPIPublicKeyRequests.h"
#include "GitLabAPIPublicKeyRequests.h"
#include "ManagedObjectContext.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceErrors.h"
#include "VLServicePublicKey.h"
#include "VLValidator.h"

#include <QCoreApplication>

// Takes just the record's id; the record itself is read in execute, inside the context, when the
// operation runs.
VLServiceDeletePublicKeyOperation::VLServiceDeletePublicKeyOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID,
    const ObjectID& servicePublicKeyID)
    : VLServicePublicKeyOperation(std::move(context), serviceAccountID)
    , m_servicePublicKeyID(servicePublicKeyID)
{
}

QString VLServiceDeletePublicKeyOperation::title() const
{
    return QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                       "Delete Service Account Public Key");
}

void VLServiceDeletePublicKeyOperation::execute()
{
    ManagedObjectContext& context = *managedObjectContext();
    context.performAndWait([&] {
        if (const auto key = std::dynamic_pointer_cast<VLServicePublicKey>(
                context.existingObjectWithID(m_servicePublicKeyID, nullptr))) {
            // An id that is not a number converts to 0, which the check below treats like a
            // missing record.
            m_publicKeyID = key->publicKeyID().toLongLong();
            m_publicKeyName = key->name();
        }
    });
    // Stands before the account check, so a key that is already gone ends without an error even
    // when the account is invalid.
    if (m_publicKeyID <= 0) {
        finish();
        return;
    }
    if (!validateServiceAccount()) {
        finishWithError(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLServiceDeletePublicKeyOperation", "Invalid service account")));
        return;
    }
    // One completion serves all families, because each of them answers a deletion with a plain
    // bool.
    const auto completion = weakCompletion(&VLServiceDeletePublicKeyOperation::didReceiveResponse);
    switch (family()) {
    case Family::GitHub: {
        const GitHubAPIClient client =
            VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
        // Runs with references to the client and the completion, so it must not outlive this case
        // block.
        startRequest([&] {
            return GitHubAPIPublicKeyRequests(client).deletePublicKeyWithID(m_publicKeyID, completion);
        });
        break;
    }
    case Family::Beanstalk: {
        const BeanstalkAPIClient client =
            VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
        startRequest([&] {
            return BeanstalkAPIPublicKeyRequests(client).deletePublicKeyWithID(m_publicKeyID, completion);
        });
        break;
    }
    case Family::GitLab: {
        const GitLabAPIClient client =
            VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
        startRequest([&] {
            return GitLabAPIPublicKeyRequests(client).deletePublicKeyWithID(m_publicKeyID, completion);
        });
        break;
    }
    }
    // From here on the callback has run or the wait has ended otherwise, so the stored error can
    // be read.
    waitUntilLoaded();
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    // A cancelled operation leaves the store untouched and writes no success line.
    if (isCancelled())
        return;
    // The service has dropped it: so does the store, and the key's row goes without a reload.
    ErrorPtr error;
    context.performAndWait([&] {
        // Looked up again because the record may have gone during the request. If so there is
        // nothing left to delete, no error is set, and the operation still reports success.
        if (const auto key = context.existingObjectWithID(m_servicePublicKeyID, nullptr)) {
            context.deleteObject(key);
            // The rollback takes the pending deletion back out of the context, so that a later
            // save there does not carry it along. The save's error then ends the operation.
            if (!context.save(&error))
                context.rollback();
        }
    });
    if (error) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(
        QCoreApplication::translate("VLServiceDeletePublicKeyOperation", "Successfully deleted public key"));
}

// The bool in the answer is not looked at: a response without an error counts as deleted. A null
// response stores nothing and just marks the operation loaded.
void VLServiceDeletePublicKeyOperation::didReceiveResponse(const HostingAPIResponse<bool>* response)
{
    if (response && response->hasError())
        setResponseError(deletionErrorWithServiceError(VLServiceErrors::authenticationErrorNamingSecret(
            apiErrorMapper().mapAPIError(response->error),
            serviceAccountCredentials().authenticationMethod)));
    if (response)
        appendAnswerProgress(response->statusCode);
    // Must follow setResponseError, since execute reads the error as soon as it stops waiting.
    setLoaded();
}

// Builds a new error with the same domain and code but texts that name the key. It is called from
// the callback, so it uses the copied name and not the record. Errors outside the cases below keep
// the mapped failure reason and change just their description.
ErrorPtr VLServiceDeletePublicKeyOperation::deletionErrorWithServiceError(const ErrorPtr& serviceError) const
{
    QVariantMap userInfo = serviceError->userInfo();
    // The service may have deleted it: "can't delete" would leave a key listed that is gone.
    if (VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceUnansweredWriteError)) {
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                        QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                                    "The Public Key with title “%1” may have been deleted")
                            .arg(m_publicKeyName));
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        QCoreApplication::translate(
                            "VLServiceDeletePublicKeyOperation",
                            "The request reached the service, but its answer was lost or could not be "
                            "read. The Public Keys of the account are being loaded again: check them "
                            "before you try again."));
        return Error::make(serviceError->domain(), serviceError->code(), userInfo);
    }
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                    QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                                "Can't delete Public Key with title “%1”")
                        .arg(m_publicKeyName));
    const QString serviceMessage = VLServiceErrors::serviceMessageOfServiceError(serviceError);
    // A missing key is tested first and gets a fixed text whatever the service said. A validation
    // error uses the service's message, and only when there is one, so that the text never ends in
    // an empty quotation.
    if (VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceResourceNotFoundError))
        userInfo.insert(
            QString::fromLatin1(ErrorFailureReasonKey),
            QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                        "Public Key with title “%1” couldn't be found. It may have "
                                        "already been deleted.")
                .arg(m_publicKeyName));
    else if (VLServiceErrors::isServiceError(serviceError,
                                             VLServiceErrorCode::VLServiceActionValidationError) &&
             !serviceMessage.isEmpty())
        userInfo.insert(
            QString::fromLatin1(ErrorFailureReasonKey),
            QCoreApplication::translate("VLServiceDeletePublicKeyOperation",
                                        "The following error prevented Public Key with title “%1” "
                                        "from being deleted:\n\n%2")
                .arg(m_publicKeyName, serviceMessage));
    // Keeping the code lets a caller still recognise, say, a missing key after the rewording.
    return Error::make(serviceError->domain(), serviceError->code(), userInfo);
}
