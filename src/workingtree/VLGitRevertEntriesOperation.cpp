#include "VLGitRevertEntriesOperation.h"

#include "Error.h"
#include "ZODivWorkingTreeManager.h"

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
    ErrorPtr error;
    if (!manager.removeFiles(removed, &error)) {
        finishWithError(error);
        return;
    }
    if (manager.revertFiles(reverted, m_revision, &error))
        return;
    // The removal is not undone: the error says what it did.
    QVariantMap userInfo = error ? error->userInfo() : QVariantMap();
    if (!removed.isEmpty()) {
        QStringList paths;
        for (const QByteArray& path : removed)
            paths.append(QString::fromUtf8(path));
        userInfo.insert(QString::fromLatin1(VLGitRevertRemovedFilePathsErrorKey), paths);
    }
    finishWithError(error ? Error::make(error->domain(), error->code(), userInfo) : error);
}
