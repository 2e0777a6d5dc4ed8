/*
 * Deletes the records of the given IDs in one saved edit, so either all the deletions are kept or
 * none.
 */
#include "VLGitRemoveRepositoriesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

VLGitRemoveRepositoriesOperation::VLGitRemoveRepositoriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, QList<ObjectID> repositoryIDs)
    : VLGitOperation(std::move(managedObjectContext))
    , m_repositoryIDs(std::move(repositoryIDs))
{
}

std::shared_ptr<VLGitRemoveRepositoriesOperation>
VLGitRemoveRepositoriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const QList<ObjectID>& repositoryIDs)
{
    return std::make_shared<VLGitRemoveRepositoriesOperation>(std::move(managedObjectContext), repositoryIDs);
}

void VLGitRemoveRepositoriesOperation::execute()
{
    ErrorPtr error;
    const bool saved = saveContextEdit(
        [this](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            for (const ObjectID& repositoryID : m_repositoryIDs) {
                // A lookup that finds nothing does not fail the edit: its error is dropped and the
                // loop goes on with the next ID.
                if (const auto repository = VLGitRepository::repositoryWithID(repositoryID, context, nullptr))
                    context.deleteObject(repository);
            }
            // With three IDs given and one record already gone, the changeset still lists three
            // deletions.
            changeset.addDeletedObjectIDs(m_repositoryIDs);
            return true;
        },
        &error);
    // changeset() stays absent in this case, which the removal's announcement relies on to stay
    // silent.
    if (!saved)
        finishWithError(error);
}
