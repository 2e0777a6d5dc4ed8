/*
 * Collects the paths a later restore has to cover and has the working tree manager record them.
 * The list starts with the entries' paths, gains the old names of renames, and then the files that
 * the revisions to apply would change. The finished snapshot is stored under the mutex, from where
 * snapshot() copies it out.
 */
#include "VLGitCreateWorkingTreeSnapshotOperation.h"

#include "ZODivMergeManager.h"
#include "ZODivWorkingTreeManager.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QSet>

VLGitCreateWorkingTreeSnapshotOperation::VLGitCreateWorkingTreeSnapshotOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::optional<QString> revision,
    QList<VLGitWorkingTreeEntry> workingTreeEntries)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository,
                                       std::move(workingTreeEntries))
    , m_revision(std::move(revision))
{
}

// These fields have no lock, so they must be set before the operation runs.
void VLGitCreateWorkingTreeSnapshotOperation::setRevisionsToApply(const QStringList& revisions,
                                                                  unsigned mainline, bool mergesRevision)
{
    m_revisionsToApply = revisions;
    m_mainline = mainline;
    m_mergesRevision = mergesRevision;
}

// Gives a default snapshot until execute has succeeded, and after a failure too.
VLGitWorkingTreeSnapshot VLGitCreateWorkingTreeSnapshotOperation::snapshot() const
{
    const std::lock_guard lock(m_mutex);
    return m_snapshot;
}

QString VLGitCreateWorkingTreeSnapshotOperation::title() const
{
    return QStringLiteral("Create Working Tree Snapshot");
}

void VLGitCreateWorkingTreeSnapshotOperation::execute()
{
    QList<QByteArray> paths = filePaths();
    // A rename's old name belongs to the entry too: restoring must bring it back.
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (!entry.originalFilePath().isEmpty())
            paths.append(entry.originalFilePath());
    }
    ErrorPtr error;
    if (!m_revisionsToApply.isEmpty()) {
        const std::optional<QList<QByteArray>> written =
            ZODivMergeManager::mergeManagerWithRepository(gitRepository())
                .filePathsChangedByRevisions(m_revisionsToApply, m_mainline, m_mergesRevision, &error);
        // Without the full list a restore could miss files, so a failure here ends the operation.
        // An empty list is no failure.
        if (!written) {
            finishWithError(error);
            return;
        }
        // Looked up by hash, so a long list of changed files is not compared path by path with the
        // entries'.
        const QSet<QByteArray> known(paths.cbegin(), paths.cend());
        for (const QByteArray& path : *written)
            if (!known.contains(path))
                paths.append(path);
    }
    std::optional<ZODivWorkingTreeSnapshot> gitSnapshot =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
            .snapshotForFilePaths(paths, m_snapshotMode == 0, &error);
    if (!gitSnapshot) {
        finishWithError(error);
        return;
    }
    // Locked only for the assignment, so a caller of snapshot() does not wait while git works.
    const std::lock_guard lock(m_mutex);
    m_snapshot = VLGitWorkingTreeSnapshot(
        std::make_shared<const ZODivWorkingTreeSnapshot>(std::move(*gitSnapshot)), m_revision, paths);
}
