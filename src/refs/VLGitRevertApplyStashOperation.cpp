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
    if (!ZODivStashCommands::revertStashApply(gitRepository(), m_record, &error) ||
        (m_droppedStashInfo &&
         !ZODivStashCommands::storeStash(gitRepository(), m_droppedStashInfo->commitHash,
                                         m_droppedStashInfo->storedMessage, &error)))
        finishWithError(error);
}
