/*
 * Turns the present state of a remote operation into the value that the activity log stores. The
 * last function reads the operation and picks one of the factories above it: active while it runs,
 * then cancelled, failed or finished, tested in that order. An info of an ended run carries only
 * the identifier and the outcome, so the log has to know the run from its active info already.
 */
#include "VLGitRemoteActivityInfo.h"

#include "VLGitRemoteOperation.h"

#include "Assert.h"
#include "Error.h"
#include "VLAppErrors.h"
#include "VLGitErrors.h"

VLGitRemoteActivityInfo VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
    const QString& identifier, const ObjectID& remoteID, VLGitRemoteOperationType type,
    const QString& refSpec)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VL_PARAMETER_ASSERT(!remoteID.isNull(), "remoteID");
    // The status stays at its default, Active. The log takes a non-null remoteID as the sign of a
    // stored remote and then ignores the URL.
    VLGitRemoteActivityInfo info;
    info.identifier = identifier;
    info.remoteID = remoteID;
    info.type = type;
    info.refSpec = refSpec;
    return info;
}

VLGitRemoteActivityInfo VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
    const QString& identifier, const QString& remoteURLString, VLGitRemoteOperationType type,
    const QString& refSpec, const ObjectID& repositoryID)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VL_PARAMETER_ASSERT(!remoteURLString.isEmpty(), "remoteURLString");
    VLGitRemoteActivityInfo info;
    info.identifier = identifier;
    info.remoteURLString = remoteURLString;
    info.type = type;
    info.refSpec = refSpec;
    // Not asserted here, but the log records no run that has a URL and a null repository ID.
    info.repositoryID = repositoryID;
    return info;
}

// Carries no output, so the log leaves the output of the record as it was.
VLGitRemoteActivityInfo
VLGitRemoteActivityInfo::cancelledRemoteActivityInfoWithIdentifier(const QString& identifier)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VLGitRemoteActivityInfo info;
    info.identifier = identifier;
    info.status = VLGitRemoteActivityStatus::Cancelled;
    return info;
}

VLGitRemoteActivityInfo
VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(const QString& identifier,
                                                                  const QString& output)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VLGitRemoteActivityInfo info;
    info.identifier = identifier;
    info.status = VLGitRemoteActivityStatus::Finished;
    info.output = output;
    return info;
}

// The error may be null: the run still counts as failed, and the output alone tells why.
VLGitRemoteActivityInfo
VLGitRemoteActivityInfo::errorRemoteActivityInfoWithIdentifier(const QString& identifier,
                                                               const QString& output, const ErrorPtr& error)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    VLGitRemoteActivityInfo info;
    info.identifier = identifier;
    info.status = VLGitRemoteActivityStatus::Failed;
    info.output = output;
    info.error = error;
    return info;
}

std::optional<VLGitRemoteActivityInfo>
VLGitRemoteActivityInfo::remoteActivityInfoWithRemoteOperation(const VLGitRemoteOperation& remoteOperation)
{
    const QString remoteURLString = remoteOperation.remoteURLString();
    if (!remoteOperation.remoteInfo() && remoteURLString.isEmpty())
        return std::nullopt;
    // Tested before the cancel: an operation that was cancelled but has not finished yet is still
    // reported as active.
    if (!remoteOperation.isFinished()) {
        auto info =
            remoteOperation.remoteInfo()
                ? activeRemoteActivityInfoWithIdentifier(
                      remoteOperation.identifier(), remoteOperation.remoteInfo()->remoteID,
                      remoteOperation.remoteOperationType(), remoteOperation.refSpec())
                : activeRemoteActivityInfoWithIdentifier(
                      remoteOperation.identifier(), remoteURLString, remoteOperation.remoteOperationType(),
                      remoteOperation.refSpec(), remoteOperation.repositoryID());
        // Set on active infos only. The log copies it to the record at the start and does not
        // touch it at the end, so the infos below can leave it false.
        info.isUnattended = remoteOperation.isUnattended();
        return info;
    }
    const ErrorPtr error = remoteOperation.error();
    // A credentials question the user cancelled ends the run as the user's cancel too.
    if (remoteOperation.isCancelled() ||
        (error && error->is(QString::fromLatin1(VLApplicationErrorDomain),
                            int(VLApplicationErrorCode::VLApplicationCancellationError))))
        return cancelledRemoteActivityInfoWithIdentifier(remoteOperation.identifier());
    const QString output = remoteOperation.progress().output();
    // The keychain case passes its reason as the output and a null error. The log then stores no
    // failure text, and compares repeated failures by that output.
    if (error) {
        // git's lines of an automatic run nobody could answer only say that no one did, the user
        // in its URL hidden: the log keeps the line that says what to do, also after a restart.
        if (remoteOperation.isUnattended() &&
            error->is(QString::fromLatin1(VLGitErrorDomain),
                      int(VLGitErrorCode::VLGitRemoteConnectionKeychainItemNotFoundError)))
            return errorRemoteActivityInfoWithIdentifier(remoteOperation.identifier(),
                                                         error->localizedFailureReason(), nullptr);
        // The error stays in the info of a stopped run, because the log takes the text about the
        // conflicts from it. The changed status also keeps such a run from being folded into an
        // earlier failure.
        auto info = errorRemoteActivityInfoWithIdentifier(remoteOperation.identifier(), output, error);
        // A pull whose merge or rebase stopped on conflicts did not fail: the user has them to resolve.
        if (VLGitErrors::isGitMergeConflictError(*error))
            info.status = VLGitRemoteActivityStatus::Stopped;
        return info;
    }
    return finishedRemoteActivityInfoWithIdentifier(remoteOperation.identifier(), output);
}
