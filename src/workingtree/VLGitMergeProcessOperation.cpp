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
    const QVariant reason =
        gitError ? gitError->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)) : QVariant();
    // A refusal Velto made itself carries its whole account already, with what to do.
    if (!mapped || reason.toString().isEmpty() || !VLGitErrors::isGitErrorDomain(*mapped))
        return mapped;
    QVariantMap userInfo = mapped->userInfo();
    // The process's own account of where it stands follows the app's sentence for a missing identity.
    const bool lacksIdentity = ZODivErrorClassifier::reportsMissingIdentity(
        gitError->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString());
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    lacksIdentity
                        ? QStringLiteral("%1\n\n%2").arg(mapped->localizedFailureReason(), reason.toString())
                        : reason);
    return Error::make(mapped->domain(), mapped->code(), userInfo);
}
