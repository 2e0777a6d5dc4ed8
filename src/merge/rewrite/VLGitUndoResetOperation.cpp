#include "VLGitUndoResetOperation.h"

#include "Assert.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

VLGitUndoResetOperation::VLGitUndoResetOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString originalHeadCommitHash, QString headCommitHash,
                                                 std::optional<ZODivWorkingTreeSnapshot> snapshot)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Undo Reset Revision"),
                                .type = VLGitRepositoryOperationType::WorkingTree,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_originalHeadCommitHash(std::move(originalHeadCommitHash))
    , m_headCommitHash(std::move(headCommitHash))
    , m_snapshot(std::move(snapshot))
{
    VL_PARAMETER_ASSERT(!m_originalHeadCommitHash.isEmpty(), "originalHeadCommitHash");
}

void VLGitUndoResetOperation::execute()
{
    ErrorPtr error;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    if (!head) {
        finishWithError(error);
        return;
    }
    if (*head != m_headCommitHash) {
        finishWithError(ZODivMergeManager::refusalError(
            ZODivErrorCode::HeadMoved,
            QStringLiteral("HEAD has moved on since the reset, so the reset is not undone.")));
        return;
    }
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    const bool restored =
        m_snapshot ? workingTree.resetToRevision(m_originalHeadCommitHash, ZODivResetMode::Keep, &error) &&
                         workingTree.restoreSnapshot(*m_snapshot, &error)
                   : workingTree.resetToRevision(m_originalHeadCommitHash, ZODivResetMode::Soft, &error);
    if (!restored)
        finishWithError(error);
}
