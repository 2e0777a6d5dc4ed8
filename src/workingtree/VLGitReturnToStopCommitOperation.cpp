#include "VLGitReturnToStopCommitOperation.h"

#include "Assert.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

VLGitReturnToStopCommitOperation::VLGitReturnToStopCommitOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString commitHash, bool isOnConflicts)
    : VLGitMergeProcessOperation(std::move(managedObjectContext), repository)
    , m_commitHash(std::move(commitHash))
    , m_isOnConflicts(isOnConflicts)
{
    VL_PARAMETER_ASSERT(!m_commitHash.isEmpty(), "commitHash");
}

QString VLGitReturnToStopCommitOperation::title() const
{
    return QStringLiteral("Return to Stop");
}

void VLGitReturnToStopCommitOperation::execute()
{
    ErrorPtr error;
    // Without a process in progress there is no stop to stand on: the branch is left alone.
    const std::optional<ZODivMergeState> state =
        ZODivMergeManager::mergeManagerWithRepository(gitRepository()).mergeState(&error);
    if (!state) {
        finishWithError(error);
        return;
    }
    if (state->currentMergeMode == 0)
        return;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    if (!head) {
        finishWithError(error);
        return;
    }
    if (*head == m_commitHash)
        return;
    // A reset would end a cherry-pick's or revert's sequence; a rebase's survives one.
    const bool isSequence = state->currentMergeMode == 5 || state->currentMergeMode == 6;
    if (isSequence) {
        if (!ZODivMergeManager::mergeManagerWithRepository(gitRepository())
                 .moveSequenceStopToCommit(m_commitHash, m_isOnConflicts, &error))
            finishWithError(error);
        return;
    }
    // The reset also deletes the message git prepared for the step's commit, which tells that the
    // commit is still to be made: without it the stop read as one committed in a terminal, and
    // Continue left a commit resolved to nothing out of the rebase without asking.
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    const std::optional<QList<ZODivOperationStateFile>> stateFiles = workingTree.operationStateFiles(&error);
    const bool isMoved =
        stateFiles &&
        workingTree.resetToRevision(m_commitHash,
                                    m_isOnConflicts ? ZODivResetMode::Merge : ZODivResetMode::Keep, &error) &&
        workingTree.restoreOperationStateFiles(*stateFiles, &error);
    if (!isMoved)
        finishWithError(error);
}
