/*
 * Checks the folder of each given record again and updates its valid flag, all in one context
 * edit. A folder passes if it validates as a repository itself or if the record's Git directory
 * still points at it as working tree. Changed IDs are gathered in a local list, which feeds the
 * changeset and is published to callers only after the save succeeded.
 */
#include "VLGitValidateRepositoriesOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

#include <QFileInfo>

namespace {

// A Git directory that names its working tree (core.worktree) leaves no ".git" in that folder: the
// record is there while git, asked at its Git directory, still names the record's folder.
bool isWorkingTreeNamedByItsGitDirectory(const VLGitRepository& repository)
{
    const QUrl gitDirectoryURL = repository.gitDirectoryURL();
    // A bare repository has no working tree to name, and a Git directory that is gone or not local
    // cannot be asked.
    if (repository.isBare() || !gitDirectoryURL.isLocalFile() ||
        !QFileInfo(gitDirectoryURL.toLocalFile()).isDir())
        return false;
    const ZODivRepository git = ZODivRepository::repositoryWithPath(gitDirectoryURL.toLocalFile());
    // canonicalFilePath() resolves symbolic links and is empty for a folder that does not exist,
    // hence the test for empty below. With the record at /w/app, a Git directory whose working
    // tree is /w/app passes; one that now names /w/other does not.
    const QString folder = QFileInfo(repository.fileURL().toLocalFile()).canonicalFilePath();
    return git.isValid() && !git.isBare() && !folder.isEmpty() && git.path() == folder;
}

} // namespace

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
                // A record that cannot be found, or has no folder, is skipped with its flag
                // unchanged and does not fail the others.
                if (!repository || repository->fileURL().isEmpty())
                    continue;
                // The check through the Git directory runs only when the folder itself did not
                // validate, so ordinary repositories do not pay for it.
                const bool isValid =
                    VLGitRepository::validateGitRepositoryAtURL(repository->fileURL(), false, nullptr) ||
                    isWorkingTreeNamedByItsGitDirectory(*repository);
                // Comparing first keeps unchanged records out of both the save and the list of
                // updated IDs, whether the flag would turn on or off.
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
    // Reached only after a successful save; on failure the list stays empty, so callers are not
    // told of changes that were not stored.
    m_updatedRepositoryIDs = updatedIDs;
}
