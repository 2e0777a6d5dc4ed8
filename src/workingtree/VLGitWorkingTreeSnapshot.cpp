/*
 * Compares a fresh working-tree snapshot with the record of what a command left, so that an undo
 * can tell whether anything changed since. That record is set after construction and is separate
 * from the snapshot to put back; until it is set, both checks report no change. Files are compared
 * path by path, the index by its digest alone. The error builders word the refusal for each case.
 */
#include "VLGitWorkingTreeSnapshot.h"

#include "Error.h"
#include "VLAppErrors.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QCoreApplication>
#include <QHash>

VLGitWorkingTreeSnapshot::VLGitWorkingTreeSnapshot(
    std::shared_ptr<const ZODivWorkingTreeSnapshot> gitSnapshot, std::optional<QString> revision,
    QList<QByteArray> filePaths)
    : m_gitSnapshot(std::move(gitSnapshot))
    , m_revision(std::move(revision))
    , m_filePaths(std::move(filePaths))
{
}

bool VLGitWorkingTreeSnapshot::includesFiles() const
{
    // A default-constructed handle has no snapshot and answers false.
    return m_gitSnapshot && m_gitSnapshot->includesFiles;
}

QStringList VLGitWorkingTreeSnapshot::filePathsChangedSinceCommand(const ZODivWorkingTreeSnapshot& now) const
{
    return m_filesAfterCommand ? filePathsChangedBetween(*m_filesAfterCommand, now) : QStringList();
}

QStringList VLGitWorkingTreeSnapshot::filePathsChangedBetween(const ZODivWorkingTreeSnapshot& left,
                                                              const ZODivWorkingTreeSnapshot& now)
{
    // The pointers refer into `left.files`, which must stay unmodified during the comparison. If a
    // path occurs twice, the last entry wins.
    QHash<QByteArray, const ZODivWorkingTreeSnapshotFile*> leftFiles;
    for (const ZODivWorkingTreeSnapshotFile& file : left.files)
        leftFiles.insert(file.filePath, &file);
    QStringList changed;
    // A path that only `left` holds is not reported: a deletion shows only when `now` lists the
    // path as Absent.
    for (const ZODivWorkingTreeSnapshotFile& file : now.files) {
        const ZODivWorkingTreeSnapshotFile* was = leftFiles.value(file.filePath);
        // A path absent then and now is no change, whether or not it was recorded.
        const bool wasAbsent = !was || was->kind == ZODivWorkingTreeSnapshotFile::Kind::Absent;
        if (wasAbsent && file.kind == ZODivWorkingTreeSnapshotFile::Kind::Absent)
            continue;
        // The null test must come first, as the others dereference `was`. A file recorded as
        // Absent and present now differs by kind; an edited one keeps its kind but differs by
        // hash.
        if (!was || was->kind != file.kind || was->blobHash != file.blobHash ||
            was->linkTarget != file.linkTarget)
            changed.append(QString::fromUtf8(file.filePath));
    }
    return changed;
}

bool VLGitWorkingTreeSnapshot::indexChangedSinceCommand(const ZODivWorkingTreeSnapshot& now) const
{
    return m_filesAfterCommand && m_filesAfterCommand->indexEntriesDigest != now.indexEntriesDigest;
}

namespace {

// Headed as every refusal over local changes made since, not as a form's invalid input.
ErrorPtr localChangesInTheWayError(const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          QCoreApplication::translate("VLGitErrors", "Local changes are in the way")},
         {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

ErrorPtr VLGitWorkingTreeSnapshot::laterChangeError(const QStringList& filePaths)
{
    // One substitution takes the joined list, so a "%1" inside a file name stays as it is.
    return localChangesInTheWayError(
        QCoreApplication::translate("VLGitRestoreWorkingTreeSnapshotOperation",
                                    "Nothing was put back, since these files changed afterwards and "
                                    "would lose that change: %1")
            .arg(filePaths.join(QStringLiteral(", "))));
}

ErrorPtr VLGitWorkingTreeSnapshot::laterIndexChangeError()
{
    // Names no paths, since differing digests don't tell which entries changed.
    return localChangesInTheWayError(QCoreApplication::translate(
        "VLGitRestoreWorkingTreeSnapshotOperation",
        "Nothing was put back, since what is staged changed afterwards, outside this step, and would "
        "lose that change."));
}
