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
        QString gitMessage;
        if (!ZODivStashCommands::dropStash(gitRepository(), info.commitHash, &error, &position,
                                           &gitMessage)) {
            finishWithError(error);
            return;
        }
        // Where it was once the ones before it went: restored last to first, each goes back there,
        // and with the message git had, so that the list reads as before.
        info.refName = QStringLiteral("stash@{%1}").arg(position);
        info.storedMessage = gitMessage;
        m_deletedStashInfos.append(info);
    }
}
