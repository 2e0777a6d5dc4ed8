/*
 * Takes a rewrite back in one of two ways, chosen by the merge state it reads first. A rewrite
 * still in progress is aborted, and the stored hashes play no part in that. Otherwise HEAD must
 * still be the commit the rewrite ended on, and a reset returns it to the original one.
 */
#include "VLGitUndoRewriteOperation.h"

#include "Assert.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

VLGitUndoRewriteOperation::VLGitUndoRewriteOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString originalHeadCommitHash,
    QString headCommitHash, bool restagesChanges)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Undo Rewrite"),
                                .type = VLGitRepositoryOperationType::Rebase,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_originalHeadCommitHash(std::move(originalHeadCommitHash))
    , m_headCommitHash(std::move(headCommitHash))
    , m_restagesChanges(restagesChanges)
{
    VL_PARAMETER_ASSERT(!m_originalHeadCommitHash.isEmpty(), "originalHeadCommitHash");
}

void VLGitUndoRewriteOperation::execute()
{
    ErrorPtr error;
    const ZODivMergeManager manager = ZODivMergeManager::mergeManagerWithRepository(gitRepository());
    const std::optional<ZODivMergeState> state = manager.mergeState(&error);
    // Without a known state it cannot tell an abort from a reset, so it does neither.
    if (!state) {
        finishWithError(error);
        return;
    }
    // This comes before the comparison of HEAD, which would be the wrong test for a rewrite that
    // is to be aborted wherever it stands.
    if (state->currentMergeMode == 3 || state->currentMergeMode == 4) {
        if (!manager.abortMerge(&error))
            finishWithError(error);
        return;
    }
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    if (!head) {
        finishWithError(error);
        return;
    }
    // A commit made after the rewrite would drop off the branch if the reset went ahead.
    if (*head != m_headCommitHash) {
        finishWithError(ZODivMergeManager::refusalError(
            ZODivErrorCode::HeadMoved,
            QStringLiteral(
                "HEAD has moved on since the commits were rewritten, so the rewrite is not undone.")));
        return;
    }
    // Say an amend took in a staged change to one file. The soft reset moves only HEAD, so the
    // index still holds the new content and the change shows as staged again, whereas `reset
    // --keep` would put the file's old content back.
    const bool didReset = m_restagesChanges
                              ? ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
                                    .resetToRevision(m_originalHeadCommitHash, ZODivResetMode::Soft, &error)
                              : manager.resetKeepingLocalChanges(m_originalHeadCommitHash, &error);
    if (!didReset)
        finishWithError(error);
}
