/*
 * Reverts entries to a revision by sorting their paths into those to remove and those to restore.
 * A file standing where a restored path needs a folder refuses the whole operation first; then the
 * safeguard, if one is set, saves its record. Only after that are files removed, and last the
 * others restored. A failure in the restore carries the paths that were already removed.
 */
#include "VLGitRevertEntriesOperation.h"

#include "Error.h"
#include "VLGitDiscardSafeguard.h"
#include "ZODivDiscardSafeguard.h"
#include "ZODivError.h"
#include "ZODivWorkingTreeManager.h"

#include <QStringList>

namespace {

// For the single path `lib` the reason reads "“lib” stands where the revision has a folder, which
// would replace it, so nothing was changed: move it away first." All four texts go into one arg()
// call, so a `%1` inside a file name is not taken for a placeholder.
ErrorPtr filesInPlaceOfFoldersError(const QList<QByteArray>& filePaths)
{
    QStringList names;
    for (const QByteArray& path : filePaths)
        names.append(QStringLiteral("“%1”").arg(QString::fromUtf8(path)));
    const bool isOne = filePaths.size() == 1;
    const QString reason =
        QStringLiteral("%1 %2 where the revision has %3, which would replace %4, so nothing was changed: "
                       "move %4 away first.")
            .arg(names.join(QStringLiteral(", ")), isOne ? QStringLiteral("stands") : QStringLiteral("stand"),
                 isOne ? QStringLiteral("a folder") : QStringLiteral("folders"),
                 isOne ? QStringLiteral("it") : QStringLiteral("them"));
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::LocalChangesInTheWay),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

VLGitRevertEntriesOperation::VLGitRevertEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString revision,
    QList<VLGitWorkingTreeEntry> workingTreeEntries)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository,
                                       std::move(workingTreeEntries))
    , m_revision(std::move(revision))
{
}

std::shared_ptr<VLGitRevertEntriesOperation> VLGitRevertEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QString& revision,
    const QList<VLGitWorkingTreeEntry>& workingTreeEntries)
{
    return std::make_shared<VLGitRevertEntriesOperation>(std::move(managedObjectContext), repository,
                                                         revision, workingTreeEntries);
}

QString VLGitRevertEntriesOperation::title() const
{
    return QStringLiteral("Revert Working Tree Entries");
}

void VLGitRevertEntriesOperation::execute()
{
    QList<QByteArray> removed;
    QList<QByteArray> reverted;
    // The rename test comes first because a rename touches two paths: for `old.txt` renamed to
    // `new.txt`, `new.txt` is removed and `old.txt` restored. An added file is only removed, as
    // there is nothing to restore it from.
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries()) {
        if (entry.isRenamed()) {
            removed.append(entry.filePath());
            reverted.append(entry.originalFilePath());
        } else if (entry.isAdded()) {
            removed.append(entry.filePath());
        } else {
            reverted.append(entry.filePath());
        }
    }
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository());
    // git's checkout removes a file or link standing where a path it writes has a folder, and neither
    // the snapshot nor the undo holds it: refused before anything changes, rather than lost.
    if (const QList<QByteArray> inTheWay = manager.filePathsInPlaceOfFoldersOfPaths(reverted);
        !inTheWay.isEmpty()) {
        finishWithError(filesInPlaceOfFoldersError(inTheWay));
        return;
    }
    ErrorPtr error;
    // The record is given both lists, so it covers the files about to be removed as well as those
    // to be overwritten. Its path is set on the safeguard only once the save has succeeded.
    // Without a safeguard, or with one that has no snapshot, the revert goes on with no record.
    if (m_safeguard && m_safeguard->snapshot()) {
        const std::optional<QString> recordPath = ZODivDiscardSafeguard::save(
            gitRepository(), *m_safeguard->snapshot(), removed + reverted, &error);
        if (!recordPath) {
            finishWithError(error);
            return;
        }
        m_safeguard->setRecordPath(*recordPath);
    }
    // A failure here ends the operation before any file is restored from the revision.
    if (!manager.removeFiles(removed, &error)) {
        finishWithError(error);
        return;
    }
    if (manager.revertFiles(reverted, m_revision, &error))
        return;
    // The removal is not undone: the error says what it did.
    QVariantMap userInfo = error ? error->userInfo() : QVariantMap();
    // The key is added only when there were paths to remove, so its presence tells the receiver
    // that the working tree has already changed.
    if (!removed.isEmpty()) {
        QStringList paths;
        for (const QByteArray& path : removed)
            paths.append(QString::fromUtf8(path));
        userInfo.insert(QString::fromLatin1(VLGitRevertRemovedFilePathsErrorKey), paths);
    }
    // The error is rebuilt with its own domain and code, so code that matches on those still
    // recognises it; only the user info grows.
    finishWithError(error ? Error::make(error->domain(), error->code(), userInfo) : error);
}
