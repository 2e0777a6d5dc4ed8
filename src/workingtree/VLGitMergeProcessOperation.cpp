/*
 * Maps git's failures into the program's errors while keeping git's account of where the process
 * stopped. The base class maps the error first; the failure reason of the git error then goes into
 * a copy of the mapped one, in place of the app's own reason or after it. Signing failures that
 * were undone take the same path and keep both reasons.
 */
#include "VLGitMergeProcessOperation.h"

#include "Error.h"
#include "VLGitErrors.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

VLGitMergeProcessOperation::VLGitMergeProcessOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.type = VLGitRepositoryOperationType::Merge,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
{
}

ErrorPtr VLGitMergeProcessOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    ErrorPtr mapped = VLGitRepositoryOperation::mappedErrorForGitError(gitError);
    // Taken from the git error, as the mapped one may hold the app's sentence instead. Without a
    // git error or a reason the string is empty, and the mapped error is returned as it is.
    const QString reason =
        gitError ? gitError->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString()
                 : QString();
    if (!mapped)
        return mapped;
    // The app's sentence for a missing identity, or for a gpg that cannot run, says what to mend;
    // git's "cannot run" line alone does not. A refusing hook's words say why the process stopped.
    const QString errorOutput =
        gitError->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString();
    const bool keepsOwnReason = mapped->code() == int(VLGitErrorCode::VLGitGPGBinaryNotFoundError) ||
                                ZODivErrorClassifier::reportsMissingIdentity(errorOutput) ||
                                ZODivErrorClassifier::refusingHookWords(errorOutput).has_value();
    return withReasonOfStop(mapped, reason, keepsOwnReason);
}

ErrorPtr VLGitMergeProcessOperation::withReasonOfStop(const ErrorPtr& mapped, const QString& stopReason,
                                                      bool keepsOwnReason)
{
    // A refusal Velto made itself carries its whole account already, with what to do.
    if (!mapped || stopReason.isEmpty() || !VLGitErrors::isGitErrorDomain(*mapped))
        return mapped;
    // Only the failure reason changes: domain, code and the other entries are carried over, so
    // code that tests for a certain error still recognises it.
    QVariantMap userInfo = mapped->userInfo();
    // With the app's reason A and the stop reason B the result is A, a blank line and B, or B
    // alone. Both texts go in through a single arg call, so a "%2" inside the first is not taken
    // for a place to fill.
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    keepsOwnReason
                        ? QStringLiteral("%1\n\n%2").arg(mapped->localizedFailureReason(), stopReason)
                        : stopReason);
    return Error::make(mapped->domain(), mapped->code(), userInfo);
}

ErrorPtr VLGitMergeProcessOperation::withReasonOfUndoneSigningFailure(const ErrorPtr& mapped,
                                                                      const ErrorPtr& gitError)
{
    const QString domain = QString::fromLatin1(VLGitErrorDomain);
    // Any error but the two about signing passes through unchanged, as does a mapped error that
    // has no git error beside it.
    if (!mapped || !gitError ||
        (!mapped->is(domain, int(VLGitErrorCode::VLGitGPGSigningFailedError)) &&
         !mapped->is(domain, int(VLGitErrorCode::VLGitGPGBinaryNotFoundError))))
        return mapped;
    return withReasonOfStop(
        mapped, gitError->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString(), true);
}
