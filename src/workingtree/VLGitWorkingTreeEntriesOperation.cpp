#include "VLGitWorkingTreeEntriesOperation.h"

VLGitWorkingTreeEntriesOperation::VLGitWorkingTreeEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitWorkingTreeEntry> workingTreeEntries)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_workingTreeEntries(std::move(workingTreeEntries))
{
}

QList<QByteArray> VLGitWorkingTreeEntriesOperation::filePaths() const
{
    QList<QByteArray> paths;
    paths.reserve(m_workingTreeEntries.size());
    for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries)
        paths.append(entry.filePath());
    return paths;
}

VLGitRepositoryOperationType VLGitWorkingTreeEntriesOperation::type() const
{
    return VLGitRepositoryOperationType::WorkingTree;
}

bool VLGitWorkingTreeEntriesOperation::isWriteOperation() const
{
    return true;
}

QStringList VLGitWorkingTreeEntriesOperation::groups() const
{
    return {QString::fromLatin1(VLGitOperationGroupWorkingTree)};
}

QVariantMap VLGitWorkingTreeEntriesOperation::parameters() const
{
    QVariantMap parameters = VLGitRepositoryOperation::parameters();
    if (m_workingTreeEntries.isEmpty())
        return parameters;
    QStringList paths;
    for (const VLGitWorkingTreeEntry& entry : m_workingTreeEntries)
        paths.append(entry.path());
    parameters.insert(QStringLiteral("filePaths"), paths);
    return parameters;
}
