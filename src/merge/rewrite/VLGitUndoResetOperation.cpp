/*
 * Undoes a reset in three stages: it makes sure HEAD has not moved, makes sure no newer local
 * change would be overwritten, and then resets back and restores what the snapshot holds. The
 * first two stages only read, so a refusal leaves the repository as it was. Whether the snapshot
 * includes files decides if the second stage runs and which reset mode the third one uses.
 */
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
    // If the reset went from commit A to B and a commit C was made since, HEAD is C and not B;
    // going back to A would drop C from the branch.
    if (*head != m_headCommitHash) {
        finishWithError(ZODivMergeManager::refusalError(
            ZODivErrorCode::HeadMoved,
            QStringLiteral("HEAD has moved on since the reset, so the reset is not undone.")));
        return;
    }
    // A reset that dropped the local changes left none: the snapshot it took goes back over the
    // files, so one changed since would be lost.
    const bool droppedChanges = m_snapshot && m_snapshot->includesFiles;
    // A snapshot without files skips this check, because the soft reset below leaves index and
    // files alone.
    if (droppedChanges) {
        const std::optional<QList<QByteArray>> changed =
            ZODivMergeManager::mergeManagerWithRepository(gitRepository()).locallyChangedPaths(*head, &error);
        // No value means that the paths could not be read, which ends the undo; an empty list
        // means that nothing is in the way.
        if (!changed) {
            finishWithError(error);
            return;
        }
        if (!changed->isEmpty()) {
            // Paths are raw bytes and are decoded as UTF-8 for the message only.
            QStringList names;
            for (const QByteArray& path : *changed)
                names.append(QString::fromUtf8(path));
            finishWithError(ZODivMergeManager::refusalError(
                ZODivErrorCode::LocalChangesInTheWay,
                QStringLiteral("%1 changed since the reset, and undoing it would overwrite them. Nothing was "
                               "changed: commit or stash them first.")
                    .arg(names.join(QStringLiteral(", ")))));
            return;
        }
    }
    const ZODivWorkingTreeManager workingTree =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    // The order matters and each step runs only if the one before it succeeded. HEAD goes back
    // first, then the snapshot goes over the files of that commit. The operation state files come
    // last, because a git reset clears the state of a merge or cherry-pick in progress. They are
    // restored after a soft reset too, whenever there is a snapshot.
    const bool restored =
        (droppedChanges
             ? workingTree.resetToRevision(m_originalHeadCommitHash, ZODivResetMode::Keep, &error) &&
                   workingTree.restoreSnapshot(*m_snapshot, &error)
             : workingTree.resetToRevision(m_originalHeadCommitHash, ZODivResetMode::Soft, &error)) &&
        (!m_snapshot || workingTree.restoreOperationStateFiles(m_snapshot->operationStateFiles, &error));
    if (!restored)
        finishWithError(error);
}
