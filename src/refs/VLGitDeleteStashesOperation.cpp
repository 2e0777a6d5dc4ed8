#include "VLGitDeleteStashesOperation.h"

#include "ZODivStashCommands.h"

VLGitDeleteStashesOperation::VLGitDeleteStashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitStashInfo> stashInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Stashes"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupStashes)}})
    , m_stashInfos(std::move(stashInfos))
{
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
