#include "VLGitMergeProcessOperation.h"

#include "Error.h"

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
    if (!mapped || reason.toString().isEmpty())
        return mapped;
    QVariantMap userInfo = mapped->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(mapped->domain(), mapped->code(), userInfo);
}
