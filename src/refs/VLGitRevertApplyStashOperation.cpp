#include "VLGitRevertApplyStashOperation.h"

VLGitRevertApplyStashOperation::VLGitRevertApplyStashOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, ZODivStashApplyRecord record,
    std::optional<VLGitStashInfo> droppedStashInfo)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Reverse Apply Stash"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupStashes)}})
    , m_record(std::move(record))
    , m_droppedStashInfo(std::move(droppedStashInfo))
{
}

void VLGitRevertApplyStashOperation::execute()
{
    ErrorPtr error;
    // The dropped stash is on the list again before its changes leave the files: a Velto ended in
    // between leaves them in both places, never in neither.
    if (m_droppedStashInfo &&
        !ZODivStashCommands::storeStashAtPosition(
            gitRepository(), m_droppedStashInfo->commitHash, m_droppedStashInfo->storedMessage,
            ZODivStashCommands::positionOfStashRefName(m_droppedStashInfo->refName), &error)) {
        finishWithError(error);
        return;
    }
    if (ZODivStashCommands::revertStashApply(gitRepository(), m_record, &error))
        return;
    // Refused, the apply stays, and so does the drop that went with it.
    if (m_droppedStashInfo)
        ZODivStashCommands::dropStash(gitRepository(), m_droppedStashInfo->commitHash, nullptr);
    finishWithError(error);
}
