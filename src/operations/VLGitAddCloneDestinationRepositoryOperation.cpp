/*
 * Looks up the record for a clone's destination folder and inserts one if there is none, within a
 * single context edit. The outcome is gathered in locals and reaches the members only after the
 * edit is saved, so a failed operation leaves a null ID and didCreateRepository() false.
 */
#include "VLGitAddCloneDestinationRepositoryOperation.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

VLGitAddCloneDestinationRepositoryOperation::VLGitAddCloneDestinationRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, QUrl destinationURL)
    : VLGitOperation(std::move(managedObjectContext))
    , m_destinationURL(std::move(destinationURL))
{
}

void VLGitAddCloneDestinationRepositoryOperation::execute()
{
    ObjectID repositoryID;
    bool created = false;
    ErrorPtr error;
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
            const QUrl url = normalizedRepositoryURL(m_destinationURL);
            auto repository = VLGitRepository::fetchRepositoryWithFileURL(url, context, editError);
            // A null repository can mean either a failed fetch or no record, so the error is
            // tested before a new record is made.
            if (*editError)
                return false;
            if (!repository) {
                repository = VLGitRepository::repositoryWithFileURL(url, context);
                // Only a new record is reported as inserted; a found one leaves the changeset
                // untouched.
                changeset.addInsertedObjectIDs({repository->objectID()});
                created = true;
            }
            repositoryID = repository->objectID();
            return true;
        },
        &error);
    if (!saved) {
        finishWithError(error);
        return;
    }
    m_repositoryID = repositoryID;
    m_didCreate = created;
}
