/*
 * Performs the reset in a fixed order: resolve HEAD and the target, compare HEAD with the expected
 * commit, read the state of an operation in progress, look for untracked files in the way, take
 * the snapshot, and only then reset. Each earlier step ends the operation on failure, so the reset
 * starts only once what its undo needs has been gathered. The result fields are filled after the
 * reset succeeded and stay empty otherwise.
 */
#include "VLGitResetRevisionOperation.h"

#include "Assert.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivWorkingTreeManager.h"

namespace {

ErrorPtr headMovedError()
{
    return ZODivMergeManager::refusalError(
        ZODivErrorCode::HeadMoved,
        QStringLiteral("HEAD has moved on since the reset was undone, so it is not made again."));
}

// One path reads "which is not tracked … move it away", two read "“a”, “b”, which are not tracked
// … move them away". The three texts go into one arg() call, which replaces them in a single pass:
// a file name that contains %2 is left as it is.
ErrorPtr untrackedFilesInTheWayError(const QList<QByteArray>& filePaths)
{
    QStringList names;
    for (const QByteArray& path : filePaths)
        names.append(QStringLiteral("“%1”").arg(QString::fromUtf8(path)));
    return ZODivMergeManager::refusalError(
        ZODivErrorCode::LocalChangesInTheWay,
        QStringLiteral("The reset would overwrite %1, which %2 not tracked here but in the revision, so "
                       "nothing was changed: move %3 away first.")
            .arg(names.join(QStringLiteral(", ")),
                 filePaths.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
                 filePaths.size() == 1 ? QStringLiteral("it") : QStringLiteral("them")));
}

} // namespace

VLGitResetRevisionOperation::VLGitResetRevisionOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision, qint64 mode,
    std::optional<QString> expectedHeadCommitHash)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Reset Revision"),
                                .type = VLGitRepositoryOperationType::WorkingTree,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_revision(std::move(revision))
    , m_mode(mode)
    , m_expectedHeadCommitHash(std::move(expectedHeadCommitHash))
{
    VL_PARAMETER_ASSERT(!m_revision.isEmpty(), "revision");
    VL_PARAMETER_ASSERT(m_mode == 1 || m_mode == 2 || m_mode == 4, "mode");
}

void VLGitResetRevisionOperation::execute()
{
    ErrorPtr error;
    const std::optional<QString> head =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), &error);
    // The target is looked up only when HEAD resolved, so a missing target stands for either
    // failure and error holds the one that happened. Beyond the check, head has a value too.
    const std::optional<QString> target =
        head ? ZODivRepositoryCommand::commitHashForRevision(gitRepository(), m_revision, &error)
             : std::nullopt;
    if (!target) {
        finishWithError(error);
        return;
    }
    // Compares full hashes, and only when a commit was given; a first reset passes none and goes
    // on from wherever HEAD is.
    if (m_expectedHeadCommitHash && *m_expectedHeadCommitHash != *head) {
        finishWithError(headMovedError());
        return;
    }
    // Any reset ends a merge, cherry-pick or revert in progress (git takes a soft one only once its
    // conflicts are resolved); its undo brings it back.
    std::optional<QList<ZODivOperationStateFile>> stateFiles =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .operationStateFiles(&error);
    if (!stateFiles) {
        finishWithError(error);
        return;
    }
    // Mode 2 leaves the files alone, so no untracked file can be overwritten and the check is
    // skipped.
    if (m_mode != 2) {
        // Neither the snapshot nor the undo knows untracked files: refused, rather than lost.
        const std::optional<QList<QByteArray>> inTheWay =
            ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
                .untrackedFilePathsOverwrittenByCommit(*target, &error);
        if (!inTheWay) {
            finishWithError(error);
            return;
        }
        if (!inTheWay->isEmpty()) {
            finishWithError(untrackedFilesInTheWayError(*inTheWay));
            return;
        }
    }
    std::optional<ZODivWorkingTreeSnapshot> snapshot;
    // Has to come before the reset, which in modes 1 and 4 drops the very changes the snapshot
    // records.
    if (m_mode != 2) {
        snapshot =
            ZODivMergeManager::mergeManagerWithRepository(gitRepository()).changedFilesSnapshot(&error);
        if (!snapshot) {
            finishWithError(error);
            return;
        }
    } else if (!stateFiles->isEmpty()) {
        // Nothing but the operation's state files needs keeping here, so an otherwise empty
        // snapshot carries them. Mode 2 during a merge therefore yields a snapshot, while mode 2
        // with nothing in progress yields none.
        snapshot = ZODivWorkingTreeSnapshot{};
    }
    if (snapshot)
        snapshot->operationStateFiles = std::move(*stateFiles);
    // Modes 1 and 4 both become a hard reset. The hash resolved above is passed, not the
    // revision's name, so the commit reset to is the one that was checked.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .resetToRevision(*target, m_mode == 2 ? ZODivResetMode::Soft : ZODivResetMode::Hard, &error)) {
        finishWithError(error);
        return;
    }
    m_originalHeadCommitHash = *head;
    m_headCommitHash = *target;
    m_snapshot = std::move(snapshot);
}
