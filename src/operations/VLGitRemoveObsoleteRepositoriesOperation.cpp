/*
 * Sweeps all repository records in one saved edit: it fetches them, deletes those that
 * isObsolete() picks and lists their IDs in the changeset.
 */
#include "VLGitRemoveObsoleteRepositoriesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

namespace {

// The order of the tests matters. A missing folder outweighs a bookmark or a parent, while either
// of these keeps a record whose folder is ignored or no longer valid. The validation comes last,
// so it runs only for records the other tests leave open.
bool isObsolete(const VLGitRepository& repository)
{
    if (repository.fileURL().isEmpty())
        return true;
    if (repository.bookmark() || repository.parentRepository())
        return false;
    return repository.isIgnored() ||
           !VLGitRepository::validateGitRepositoryAtURL(repository.fileURL(), false, nullptr);
}

} // namespace

VLGitRemoveObsoleteRepositoriesOperation::VLGitRemoveObsoleteRepositoriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : VLGitOperation(std::move(managedObjectContext))
{
}

void VLGitRemoveObsoleteRepositoriesOperation::execute()
{
    ErrorPtr error;
    QList<ObjectID> deletedIDs;
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
            const auto repositories =
                VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, editError);
            if (!repositories)
                return false;
            for (const auto& repository : *repositories) {
                if (!isObsolete(*repository))
                    continue;
                deletedIDs.append(repository->objectID());
                context.deleteObject(repository);
            }
            changeset.addDeletedObjectIDs(deletedIDs);
            return true;
        },
        &error);
    if (!saved) {
        finishWithError(error);
        return;
    }
    // Handed over only after the save: a failed one was rolled back, so the operation must not
    // name records that still exist.
    m_deletedRepositoryIDs = deletedIDs;
}
