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
    ManagedObjectContext& context = *managedObjectContext();
    ErrorPtr error;
    context.performAndWait([&] {
        for (const ObjectID& repositoryID : m_repositoryIDs) {
            if (const auto repository = VLGitRepository::repositoryWithID(repositoryID, context, nullptr))
                context.deleteObject(repository);
        }
        if (!context.save(&error))
            context.rollback();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    VLUpdateChangeset changeset;
    changeset.addDeletedObjectIDs(m_repositoryIDs);
    m_changeset = changeset;
}
