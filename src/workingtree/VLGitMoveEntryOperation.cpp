/*
 * Moves the entry through the Git layer's working-tree manager, from its current path to the
 * destination fixed at construction. The options are not a constructor argument: they start at 0
 * and have to be set on the finished operation.
 */
#include "VLGitMoveEntryOperation.h"

#include "ZODivWorkingTreeManager.h"

// The single entry is wrapped in a list of one for the base class, which is what
// workingTreeEntry() relies on.
VLGitMoveEntryOperation::VLGitMoveEntryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 const VLGitWorkingTreeEntry& workingTreeEntry,
                                                 QByteArray destinationFilePath)
    : VLGitWorkingTreeEntriesOperation(std::move(managedObjectContext), repository, {workingTreeEntry})
    , m_destinationFilePath(std::move(destinationFilePath))
{
}

std::shared_ptr<VLGitMoveEntryOperation> VLGitMoveEntryOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const VLGitWorkingTreeEntry& workingTreeEntry,
    const QByteArray& destinationFilePath)
{
    return std::make_shared<VLGitMoveEntryOperation>(std::move(managedObjectContext), repository,
                                                     workingTreeEntry, destinationFilePath);
}

QString VLGitMoveEntryOperation::title() const
{
    return QStringLiteral("Move Entry");
}

void VLGitMoveEntryOperation::execute()
{
    ErrorPtr error;
    // Only a false result counts as a failure and passes the error on; after a successful move
    // nothing is reported here.
    if (!ZODivWorkingTreeManager::workingTreeManagerWithRepository(gitRepository())
             .moveFileAtPath(workingTreeEntry().filePath(), m_destinationFilePath,
                             gitMoveOptionsFromOptions(m_options), &error))
        finishWithError(error);
}
