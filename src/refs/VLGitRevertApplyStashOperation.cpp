#include "VLGitRevertApplyStashOperation.h"

#include "VLAppErrors.h"

#include <algorithm>

VLGitRevertApplyStashOperation::VLGitRevertApplyStashOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, ZODivStashApplyRecord record,
    VLGitStashInfo stashInfo, bool isStashDroppedByApply)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Reverse Apply Stash"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                      QString::fromLatin1(VLGitOperationGroupStashes)}})
    , m_record(std::move(record))
    , m_stashInfo(std::move(stashInfo))
    , m_isStashDroppedByApply(isStashDroppedByApply)
{
}

void VLGitRevertApplyStashOperation::execute()
{
    ErrorPtr error;
    if (!m_isStashDroppedByApply) {
        const std::optional<bool> listed = isStashListed(&error);
        if (!listed) {
            finishWithError(error);
            return;
        }
        // Dropped since the apply (`git stash drop` once its conflicts were resolved): the files
        // hold the only copy of its changes left.
        if (!*listed) {
            const QString name =
                m_stashInfo.storedMessage.isEmpty() ? m_stashInfo.message : m_stashInfo.storedMessage;
            finishWithError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Apply Stash cannot be undone")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  QStringLiteral("The stash “%1” was deleted after it was applied: taking the apply back "
                                 "would leave its changes nowhere. Nothing was changed.")
                      .arg(name)}}));
            return;
        }
    }
    // The dropped stash is on the list again before its changes leave the files: a Velto ended in
    // between leaves them in both places, never in neither.
    if (m_isStashDroppedByApply &&
        !ZODivStashCommands::storeStashAtPosition(
            gitRepository(), m_stashInfo.commitHash,
            m_record.droppedStashMessage.isEmpty() ? m_stashInfo.storedMessage : m_record.droppedStashMessage,
            ZODivStashCommands::positionOfStashRefName(m_stashInfo.refName), &error)) {
        finishWithError(error);
        return;
    }
    if (ZODivStashCommands::revertStashApply(gitRepository(), m_record, &error))
        return;
    // Refused, the apply stays, and so does the drop that went with it.
    if (m_isStashDroppedByApply)
        ZODivStashCommands::dropStash(gitRepository(), m_stashInfo.commitHash, nullptr);
    finishWithError(error);
}

std::optional<bool> VLGitRevertApplyStashOperation::isStashListed(ErrorPtr* error) const
{
    const auto stashes = ZODivStashCommands::allStashes(gitRepository(), error);
    if (!stashes)
        return std::nullopt;
    return std::any_of(stashes->cbegin(), stashes->cend(),
                       [&](const ZODivStash& stash) { return stash.commitHash == m_stashInfo.commitHash; });
}
