#include "VLGitCreateRepositoryOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

VLGitCreateRepositoryOperation::VLGitCreateRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, QUrl fileURL)
    : VLGitOperation(std::move(managedObjectContext))
    , m_fileURL(std::move(fileURL))
{
    VL_PARAMETER_ASSERT(!m_fileURL.isEmpty(), "fileURL");
}

std::shared_ptr<VLGitCreateRepositoryOperation>
VLGitCreateRepositoryOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const QUrl& fileURL)
{
    return std::make_shared<VLGitCreateRepositoryOperation>(std::move(managedObjectContext), fileURL);
}

ErrorPtr VLGitCreateRepositoryOperation::createRepositoryError() const
{
    return VLGitErrors::appGitErrorWithCode(
        VLGitErrorCode::VLGitCreateRepositoryError,
        {{QString::fromLatin1(VLGitRepositoryPathErrorKey), m_fileURL.toLocalFile()}});
}

void VLGitCreateRepositoryOperation::execute()
{
    const QString path = m_fileURL.toLocalFile();
    if (!m_fileURL.isLocalFile() || path.isEmpty() || ZODivRepository::isGitRepositoryAtPath(path)) {
        finishWithError(createRepositoryError());
        return;
    }
    ErrorPtr gitError;
    const std::optional<ZODivRepository> gitRepository =
        ZODivRepository::createRepositoryAtPath(path, 0, &gitError);
    if (!gitRepository) {
        const ErrorPtr mapped = VLGitErrors::appGitErrorWithZODivError(gitError);
        finishWithError(mapped ? mapped : createRepositoryError());
        return;
    }

    ManagedObjectContext& context = *managedObjectContext();
    ErrorPtr error;
    ObjectID repositoryID;
    context.performAndWait([&] {
        const auto repository = VLGitRepository::repositoryWithGitRepository(*gitRepository, context);
        if (context.save(&error))
            repositoryID = repository->objectID();
        else
            context.rollback();
    });
    if (repositoryID.isNull()) {
        finishWithError(error);
        return;
    }
    m_createdRepositoryID = repositoryID;
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs({repositoryID});
    m_changeset = changeset;
}
