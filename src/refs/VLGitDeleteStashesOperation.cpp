#include "VLGitDeleteStashesOperation.h"

#include "ZODivStashCommands.h"

VLGitDeleteStashesOperation::VLGitDeleteStashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const std::shared_ptr<VLGitRepository>& repository,
    QList<VLGitStashInfo> stashInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_stashInfos(std::move(stashInfos))
{
}

QString VLGitDeleteStashesOperation::title() const
{
    return QStringLiteral("Delete Stashes");
}

VLGitRepositoryOperationType VLGitDeleteStashesOperation::type() const
{
    return VLGitRepositoryOperationType::Stashes;
}

bool VLGitDeleteStashesOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitDeleteStashesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupStashes)};
}

void VLGitDeleteStashesOperation::execute()
{
    for (const VLGitStashInfo& info : m_stashInfos) {
        ErrorPtr error;
        if (!ZODivStashCommands::dropStash(gitRepository(), info.commitHash, &error)) {
            finishWithError(error);
            return;
        }
        m_deletedStashInfos.append(info);
    }
}
