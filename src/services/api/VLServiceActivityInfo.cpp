/*
 * Copies what the activity log needs out of a service operation into a plain value, so the log can
 * be updated later without touching the operation. Account and repository details are filled in
 * only for operations whose class carries them, and an authentication error may be reworded on the
 * way. The status is worked out last, from the operation's state and the error already copied.
 */
#include "VLServiceActivityInfo.h"

#include "VLServiceAccountOperation.h"
#include "VLServiceErrors.h"
#include "VLServiceRepositoryOperation.h"

#include <QCoreApplication>

VLServiceActivityInfo
VLServiceActivityInfo::serviceActivityInfoWithServiceOperation(const VLServiceOperation& operation)
{
    VLServiceActivityInfo info;
    info.error = operation.error();
    if (const auto* accountOperation = dynamic_cast<const VLServiceAccountOperation*>(&operation)) {
        info.serviceAccountID = accountOperation->serviceAccountID();
        // A background run refused with the stored token (or key) is told as that, and where to change it.
        const auto credentials = accountOperation->askedServiceAccountCredentials();
        // A result equal to info.error means there is nothing to reword, and the operation's own
        // error is kept as it is.
        if (const ErrorPtr named = credentials ? VLServiceErrors::authenticationErrorNamingSecret(
                                                     info.error, credentials->authenticationMethod)
                                               : info.error;
            named != info.error) {
            // The error is rebuilt with the same domain and code; insert replaces the failure
            // reason and leaves the other entries alone.
            QVariantMap userInfo = named->userInfo();
            userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                            named->localizedFailureReason() +
                                QCoreApplication::translate(
                                    "VLServiceActivityInfo",
                                    " Edit Account Credentials, on the account's page, takes a new one."));
            info.error = Error::make(named->domain(), named->code(), userInfo);
        }
    }
    // Tested apart from the account cast, so an operation that is both gets both IDs.
    if (const auto* repositoryOperation = dynamic_cast<const VLServiceRepositoryOperation*>(&operation))
        info.serviceRepositoryID = repositoryOperation->serviceRepositoryID();
    info.identifier = operation.identifier();
    info.name = operation.title();
    info.operationClassName = VLOperation::className(operation);
    info.isUpdatePullRequestsOperation = operation.isUpdatePullRequestsOperation();
    info.dateStarted = operation.dateStarted();
    info.dateFinished = operation.dateFinished();
    info.parameters = operation.parameters();
    // Cancelled wins over failed: a run the user stopped is not reported as broken.
    if (!operation.isFinished())
        info.status = VLServiceActivityStatus::Running;
    else if (operation.isCancelled())
        info.status = VLServiceActivityStatus::Cancelled;
    else
        info.status = info.error ? VLServiceActivityStatus::Failed : VLServiceActivityStatus::Succeeded;
    // The error stays in the snapshot whatever the status: a finished run that was cancelled and
    // has an error is Cancelled, yet still carries it.
    return info;
}
