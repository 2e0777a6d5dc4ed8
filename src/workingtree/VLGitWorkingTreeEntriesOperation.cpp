/*
 * Holds the entries of one working-tree write and derives two lists from them, raw path bytes and
 * strings for the parameters.
 */
#include "VLGitWorkingTreeEntriesOperation.h"

VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitWorkingTreeEntry> workingTreeEntries)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.type = VLGitRepositoryOperationType::WorkingTree,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree)}})
    , m_workingTreeEntries(std::move(workingTreeEntries))
{
}

// One path per entry, in entry order; a renamed entry contributes its filePath() alone, not the
// path it came from.
QList<QByteArray> VLGitWorkingTreeEntriesOperation::filePaths() const
{
    QList<QByteArray> paths;
    paths.reserve(m_workingTreeEntries.size());
    for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries)
        paths.append(entry.filePath());
    return paths;
}

QVariantMap VLGitWorkingTreeEntriesOperation::parameters() const
{
    QVariantMap parameters = VLGitRepositoryOperation::parameters();
    // Without entries the key is left out rather than set to an empty list, so a reader of the
    // parameters must allow for its absence.
    if (m_workingTreeEntries.isEmpty())
        return parameters;
    QStringList paths;
    for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries)
        paths.append(entry.path());
    parameters.insert(QStringLiteral("filePaths"), paths);
    return parameters;
}
