/*
 * Puts a saved index, and the files saved with it, back into the repository. If the snapshot also
 * recorded the state its command left, the present state is compared with that first, and a later
 * change to files or index refuses the restore. Paths that are unmerged now but not held by the
 * snapshot are gathered before the restore, and their files are written after it.
 */
#include "VLGitRestoreWorkingTreeSnapshotOperation.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivWorkingTreeManager.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QSet>

// The base class gets an empty entry list: the paths to work on come from the snapshot.
VLGitRestoreWorkingTreeSnapshotOperation::VLGitRestoreWorkingTreeSnapshotOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitWorkingTreeSnapshot snapshot)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_snapshot(std::move(snapshot))
{
}

QString VLGitRestoreWorkingTreeSnapshotOperation::title() const
{
    return QStringLiteral("Restore Working Tree Snapshot");
}

void VLGitRestoreWorkingTreeSnapshotOperation::execute()
{
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    if (!m_snapshot.isValid()) {
        finishWithError(Error::make(
            QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
            {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("The snapshot is empty.")}}));
        return;
    }
    ErrorPtr error;
    // The present state is taken for the same paths and with the same `includesFiles` as the
    // recorded one, so that like is compared with like. Without a recorded state after the command
    // this check is skipped.
    if (m_snapshot.filesAfterCommand()) {
        const std::optional<ZODivWorkingTreeSnapshot> now = manager.snapshotForFilePaths(
            m_snapshot.filePaths(), m_snapshot.filesAfterCommand()->includesFiles, &error);
        if (!now) {
            finishWithError(error);
            return;
        }
        if (const QStringList changed = m_snapshot.filePathsChangedSinceCommand(*now); !changed.isEmpty()) {
            finishWithError(VLGitWorkingTreeSnapshot::laterChangeError(changed));
            return;
        }
        if (m_snapshot.indexChangedSinceCommand(*now)) {
            finishWithError(VLGitWorkingTreeSnapshot::laterIndexChangeError());
            return;
        }
    }
    // A merge run again stops on conflicts its stop's snapshot need not hold: a path resolved as
    // HEAD has it showed no change then. Such a file is written as the restored index has it, or
    // removed where the index has none (resolved by deleting it, as HEAD had).
    QList<QByteArray> unmergedElsewhere;
    // Has to be read before restoreSnapshot, which replaces the index and with it the unmerged
    // stages that tell which paths these are. If `a` and `b` are unmerged and the snapshot holds
    // only `a`, just `b` is kept for the write at the end.
    if (m_resetsEntries && m_snapshot.includesFiles()) {
        const std::optional<QList<QByteArray>> unmerged = manager.unmergedFilePaths(&error);
        if (!unmerged) {
            finishWithError(error);
            return;
        }
        QSet<QByteArray> held;
        for (const ZODivWorkingTreeSnapshotFile& file : m_snapshot.gitSnapshot()->files)
            held.insert(file.filePath);
        for (const QByteArray& path : *unmerged)
            if (!held.contains(path))
                unmergedElsewhere.append(path);
    }
    if (!manager.restoreSnapshot(*m_snapshot.gitSnapshot(), &error)) {
        finishWithError(error);
        return;
    }
    // Both calls write files from the index, so they must run after the restore has put the saved
    // one back.
    if (m_resetsEntries && !(m_snapshot.includesFiles()
                                 ? manager.writeFilesAsIndexHasThem(unmergedElsewhere, &error)
                                 : manager.checkoutIndexFiles(m_snapshot.filePaths(), &error)))
        finishWithError(error);
}
