/*
 * Unstages a list of paths given as raw bytes. The base class gets an empty entry list, so the
 * paths live in a member of this class, which parameters() adds to the description and execute()
 * hands to the ZODiv working tree manager.
 */
#include "VLGitUnstageEntriesOperation.h"

#include "ZODivWorkingTreeManager.h"

VLGitUnstageEntriesOperation::VLGitUnstageEntriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<QByteArray> workingTreeEntryPaths)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {})
    , m_workingTreeEntryPaths(std::move(workingTreeEntryPaths))
{
}

std::shared_ptr<VLGitUnstageEntriesOperation> VLGitUnstageEntriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const QList<QByteArray>& workingTreeEntryPaths)
{
    return std::make_shared<VLGitUnstageEntriesOperation>(std::move(managedObjectContext), repository,
                                                          workingTreeEntryPaths);
}

QString VLGitUnstageEntriesOperation::title() const
{
    return QStringLiteral("Unstage Working Tree Entries");
}

QVariantMap VLGitUnstageEntriesOperation::parameters() const
{
    QVariantMap parameters = VLGitWorkingTreeEntriesOperation::parameters();
    QStringList paths;
    // Decoded for the parameters only: Git paths are bytes, and those that are not valid UTF-8
    // would not survive the conversion.
    for (const QByteArray& path : m_workingTreeEntryPaths)
        paths.append(QString::fromUtf8(path));
    // Replaces a value the base class may have put under the same key.
    parameters.insert(QStringLiteral("filePaths"), paths);
    return parameters;
}

void VLGitUnstageEntriesOperation::execute()
{
    ErrorPtr error;
    // Takes the undecoded bytes, so that each path matches its index entry exactly.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .unstageFiles(m_workingTreeEntryPaths, &error))
        finishWithError(error);
}
