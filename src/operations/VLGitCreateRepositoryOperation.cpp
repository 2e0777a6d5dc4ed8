/*
 * Creates a Git repository on disk, then inserts its record through a saved context edit. The
 * folder is checked first, and a failure at any step ends the operation with an error and leaves
 * the created ID null.
 */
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

// The general creation error with the folder's path, for refused folders and for Git failures that
// have no mapped error.
ErrorPtr VLGitCreateRepositoryOperation::createRepositoryError() const
{
    return VLGitErrors::appGitErrorWithCode(
        VLGitErrorCode::VLGitCreateRepositoryError,
        {{QString::fromLatin1(VLGitRepositoryPathErrorKey), m_fileURL.toLocalFile()}});
}

void VLGitCreateRepositoryOperation::execute()
{
    const QString path = m_fileURL.toLocalFile();
    // Refuses a URL that is not a local file, one without a path, and a folder that already holds
    // a repository, before anything is written.
    if (!m_fileURL.isLocalFile() || path.isEmpty() || ZODivRepository::isGitRepositoryAtPath(path)) {
        finishWithError(createRepositoryError());
        return;
    }
    ErrorPtr gitError;
    const std::optional<ZODivRepository> gitRepository =
        ZODivRepository::createRepositoryAtPath(path, 0, &gitError);
    if (!gitRepository) {
        const ErrorPtr mapped = VLGitErrors::appGitErrorWithZODivError(gitError);
        // The mapping may yield null; the general error takes its place so that the failure is
        // still reported with one.
        finishWithError(mapped ? mapped : createRepositoryError());
        return;
    }

    ErrorPtr error;
    ObjectID repositoryID;
    // The edit fills the local repositoryID by reference, and the changeset announces the record
    // by that same ID.
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            repositoryID = VLGitRepository::repositoryWithGitRepository(*gitRepository, context)->objectID();
            changeset.addInsertedObjectIDs({repositoryID});
            return true;
        },
        &error);
    if (!saved) {
        finishWithError(error);
        return;
    }
    // Set only after the save has succeeded, so a caller never gets the ID of a record that was
    // not saved.
    m_createdRepositoryID = repositoryID;
}
