#include "VLGitValidateRepositoriesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

VLGitValidateRepositoriesOperation::VLGitValidateRepositoriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, QList<ObjectID> repositoryIDs)
    : VLGitOperation(std::move(managedObjectContext))
    , m_repositoryIDs(std::move(repositoryIDs))
{
}

std::shared_ptr<VLGitValidateRepositoriesOperation>
VLGitValidateRepositoriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const QList<ObjectID>& repositoryIDs)
{
    return std::make_shared<VLGitValidateRepositoriesOperation>(std::move(managedObjectContext),
                                                                repositoryIDs);
}

void VLGitValidateRepositoriesOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    ErrorPtr error;
    QList<ObjectID> updatedIDs;
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            for (const ObjectID& repositoryID : m_repositoryIDs) {
                const auto repository = VLGitRepository::repositoryWithID(repositoryID, context, nullptr);
                if (!repository || repository->fileURL().isEmpty())
                    continue;
                const bool isValid =
                    VLGitRepository::validateGitRepositoryAtURL(repository->fileURL(), false, nullptr);
                if (isValid != repository->isValid()) {
                    repository->setValid(isValid);
                    updatedIDs.append(repositoryID);
                }
            }
            changeset.addUpdatedObjectIDs(updatedIDs);
            return true;
        },
        &error);
    logTimingInfoWithExecutionDate(executionDate);
    if (!saved) {
        finishWithError(error);
        return;
    }
    m_updatedRepositoryIDs = updatedIDs;
}
