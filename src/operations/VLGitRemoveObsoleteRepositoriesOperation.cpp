#include "VLGitRemoveObsoleteRepositoriesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

namespace {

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
    ManagedObjectContext& context = *managedObjectContext();
    ErrorPtr error;
    QList<ObjectID> deletedIDs;
    context.performAndWait([&] {
        const auto repositories =
            VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, &error);
        if (!repositories)
            return;
        for (const auto& repository : *repositories) {
            if (!isObsolete(*repository))
                continue;
            deletedIDs.append(repository->objectID());
            context.deleteObject(repository);
        }
        if (!context.save(&error))
            context.rollback();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    m_deletedRepositoryIDs = deletedIDs;
    VLUpdateChangeset changeset;
    changeset.addDeletedObjectIDs(deletedIDs);
    m_changeset = changeset;
}
