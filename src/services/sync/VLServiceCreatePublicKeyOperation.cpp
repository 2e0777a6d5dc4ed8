/*
 * Sends a title and key text to the service through the API client of the account's family, then
 * waits for the answer. The callback stores any error, already worded for the user, and marks the
 * operation loaded; execute then wakes and either fails with that error or reports success.
 * Nothing is written to the local store here. The three families share this path and differ in the
 * client, the request class and the key type that instantiates the callback.
 */
#include "VLServiceCreatePublicKeyOperation.h"

#include "BeanstalkAPIPublicKeyRequests.h"
#include "GitHubAPIPublicKeyRequests.h"
#include "GitLabAPIPublicKeyRequests.h"
#include "VLServiceAPIClientFactory.h"
#include "VLServiceErrors.h"
#include "VLValidator.h"

#include <QCoreApplication>

VLServiceCreatePublicKeyOperation::VLServiceCreatePublicKeyOperation(
    std::shared_ptr<ManagedObjectContext> context, const ObjectID& serviceAccountID, QString title,
    QString contents)
    : VLServicePublicKeyOperation(std::move(context), serviceAccountID)
    , m_keyTitle(std::move(title))
    , m_contents(std::move(contents))
{
}

// One body serves every family, as it reads just the error and the status code and never the
// returned key. A null response records neither, but still marks the operation loaded.
template <class Key>
void VLServiceCreatePublicKeyOperation::apiClientDidReceiveResponse(const HostingAPIResponse<Key>* response)
{
    // The error is mapped to a service error first, then adjusted to the authentication method,
    // and worded for this key last, because creationErrorWithServiceError chooses its text by the
    // mapped code.
    if (response && response->hasError())
        setResponseError(creationErrorWithServiceError(VLServiceErrors::authenticationErrorNamingSecret(
            apiErrorMapper().mapAPIError(response->error),
            serviceAccountCredentials().authenticationMethod)));
    // Reported for refusals as well as successes, since both carry a status code.
    if (response)
        appendAnswerProgress(response->statusCode);
    // Comes last on every path: execute waits for it and reads the stored error right after.
    setLoaded();
}

QString VLServiceCreatePublicKeyOperation::title() const
{
    return QCoreApplication::translate("VLServiceCreatePublicKeyOperation",
                                       "Create Service Account Public Key");
}

QVariantMap VLServiceCreatePublicKeyOperation::parameters() const
{
    // Extends the base class's map, so the account's own parameters stay in it.
    QVariantMap parameters = VLServiceAccountOperation::parameters();
    parameters.insert(QStringLiteral("title"), m_keyTitle);
    return parameters;
}

void VLServiceCreatePublicKeyOperation::execute()
{
    // Has to pass before the switch, so that an account that may not add keys causes no request.
    if (!validateServiceAccount()) {
        finishWithError(VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLServiceCreatePublicKeyOperation", "Invalid service account")));
        return;
    }
    switch (family()) {
    case Family::GitHub: {
        const GitHubAPIClient client =
            VLServiceAPIClientFactory::gitHubAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(
            &VLServiceCreatePublicKeyOperation::apiClientDidReceiveResponse<GitHubAPIPublicKey>);
        // The lambda borrows the client and the completion by reference, and both end with this
        // case block, so it must not be kept and run later. The same holds for the other families.
        startRequest([&] {
            return GitHubAPIPublicKeyRequests(client).createPublicKey(m_keyTitle, m_contents, completion);
        });
        break;
    }
    case Family::Beanstalk: {
        const BeanstalkAPIClient client =
            VLServiceAPIClientFactory::beanstalkAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(
            &VLServiceCreatePublicKeyOperation::apiClientDidReceiveResponse<BeanstalkAPIPublicKey>);
        startRequest([&] {
            return BeanstalkAPIPublicKeyRequests(client).createPublicKey(m_keyTitle, m_contents, completion);
        });
        break;
    }
    case Family::GitLab: {
        const GitLabAPIClient client =
            VLServiceAPIClientFactory::gitLabAPIClient(serviceAccountCredentials());
        const auto completion = weakCompletion(
            &VLServiceCreatePublicKeyOperation::apiClientDidReceiveResponse<GitLabAPIPublicKey>);
        startRequest([&] {
            return GitLabAPIPublicKeyRequests(client).createPublicKey(m_keyTitle, m_contents, completion);
        });
        break;
    }
    }
    waitUntilLoaded();
    // Checked before cancellation: an error that was stored is reported even if the operation was
    // cancelled meanwhile.
    if (const ErrorPtr error = responseError()) {
        finishWithError(error);
        return;
    }
    // A cancelled operation ends without claiming success.
    if (!isCancelled())
        appendProgressOutput(QCoreApplication::translate("VLServiceCreatePublicKeyOperation",
                                                         "Successfully added public key"));
}

// Rewords a mapped error for this key. Domain and code are carried over unchanged, so callers can
// still tell the cases apart by code; just the description and, in known cases, the failure reason
// are replaced. The error passed in must not be null.
ErrorPtr VLServiceCreatePublicKeyOperation::creationErrorWithServiceError(const ErrorPtr& serviceError) const
{
    // Works on a copy, so entries that are not overwritten below reach the new error as they were.
    QVariantMap userInfo = serviceError->userInfo();
    // The service may have added it: "can't create" would send the user to add it twice.
    if (VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceUnansweredWriteError)) {
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                        QCoreApplication::translate("VLServiceCreatePublicKeyOperation",
                                                    "The Public Key with title “%1” may have been created")
                            .arg(m_keyTitle));
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        QCoreApplication::translate(
                            "VLServiceCreatePublicKeyOperation",
                            "The request reached the service, but its answer was lost or could not be "
                            "read. The Public Keys of account “%1” are being loaded again: check them "
                            "before you try again.")
                            .arg(accountUsername()));
        // Returns early so that the "Can't create" description below does not replace the
        // uncertain one.
        return Error::make(serviceError->domain(), serviceError->code(), userInfo);
    }
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey),
                    QCoreApplication::translate("VLServiceCreatePublicKeyOperation",
                                                "Can't create Public Key with title “%1”")
                        .arg(m_keyTitle));
    // A refused key reads as the service words it.
    const QString serviceMessage = VLServiceErrors::serviceMessageOfServiceError(serviceError);
    // The message must not be empty, or it would blank out the reason. A generic error without a
    // message matches neither branch and keeps whatever failure reason the mapper gave it.
    if ((VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceActionValidationError) ||
         VLServiceErrors::isServiceError(serviceError, VLServiceErrorCode::VLServiceGenericAPIError)) &&
        !serviceMessage.isEmpty())
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), serviceMessage);
    else if (VLServiceErrors::isServiceError(serviceError,
                                             VLServiceErrorCode::VLServiceResourceNotFoundError))
        userInfo.insert(
            QString::fromLatin1(ErrorFailureReasonKey),
            QCoreApplication::translate(
                "VLServiceCreatePublicKeyOperation",
                "Account “%1” couldn't be found. It may have been deleted or your account does not "
                "have sufficient rights to create Public Keys for this account.")
                .arg(accountUsername()));
    return Error::make(serviceError->domain(), serviceError->code(), userInfo);
}
