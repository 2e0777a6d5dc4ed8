/*
 * Tries the given stashes from last to first, collects those stored in their input order, and
 * reports the earliest failure once the walk is over.
 */
#include "VLGitRestoreStashesOperation.h"

#include "ZODivStashCommands.h"

VLGitRestoreStashesOperation::VLGitRestoreStashesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitStashInfo> stashInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Store Stash"),
                                .type = VLGitRepositoryOperationType::Stashes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupStashes)}})
    , m_stashInfos(std::move(stashInfos))
{
}

void VLGitRestoreStashesOperation::execute()
{
    ErrorPtr firstError;
    // Prepending makes up for the backward walk: of a, b, c where b fails, c is stored first, then
    // a goes in front, and the restored list reads a, c.
    for (auto info = m_stashInfos.crbegin(); info != m_stashInfos.crend(); ++info) {
        ErrorPtr error;
        if (ZODivStashCommands::storeStashAtPosition(
                gitRepository(), info->commitHash, info->storedMessage,
                ZODivStashCommands::positionOfStashRefName(info->refName), &error))
            m_restoredStashInfos.prepend(*info);
        else if (!firstError)
            firstError = error;
    }
    // An error does not undo anything: stashes stored before and after the failing one stay on the
    // list.
    if (firstError)
        finishWithError(firstError);
}
