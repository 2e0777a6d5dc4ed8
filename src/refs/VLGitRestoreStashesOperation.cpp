#include "VLGitRestoreStashesOperation.h"

#include "ZODivStashCommands.h"

VLGitRestoreStashesOperation::VLGitRestoreStashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QList<VLGitStashInfo> stashInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_stashInfos(std::move(stashInfos))
{
}

QString VLGitRestoreStashesOperation::title() const
{
    return QStringLiteral("Store Stash");
}

VLGitRepositoryOperationType VLGitRestoreStashesOperation::type() const
{
    return VLGitRepositoryOperationType::Stashes;
}

bool VLGitRestoreStashesOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitRestoreStashesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupStashes)};
}

void VLGitRestoreStashesOperation::execute()
{
    ErrorPtr firstError;
    for (auto info = m_stashInfos.crbegin(); info != m_stashInfos.crend(); ++info) {
        ErrorPtr error;
        if (!ZODivStashCommands::storeStash(gitRepository(), info->commitHash, info->storedMessage, &error) &&
            !firstError)
            firstError = error;
    }
    if (firstError)
        finishWithError(firstError);
}
