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
    for (VLGitStashInfo info : m_stashInfos) {
        ErrorPtr error;
        int position = 0;
        if (!ZODivStashCommands::dropStash(gitRepository(), info.commitHash, &error, &position)) {
            finishWithError(error);
            return;
        }
        // Where it was once the ones before it went: restored last to first, each goes back there.
        info.refName = QStringLiteral("stash@{%1}").arg(position);
        m_deletedStashInfos.append(info);
    }
}
