/*
 * Turns a list of folders into repository records in three stages. Folders that already have a
 * record are matched by normalized URL on the context's queue, and git is then asked about them
 * again. The other folders are opened with git off that queue, and their records are found or
 * created in one saved edit. The stages share index lists into the given URLs, so IDs and errors
 * can be written back at each folder's own position. The result members are set only after a
 * successful save.
 */
#include "VLGitAddRepositoriesOperation.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

#include <QHash>
#include <algorithm>
#include <future>
#include <vector>

namespace {

// Folders looked up at once: git starts are cheap, but a long list must not start a process each.
constexpr qsizetype MaximumConcurrentLookups = 8;

} // namespace

VLGitAddRepositoriesOperation::VLGitAddRepositoriesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, QList<QUrl> repositoryURLs)
    : VLGitOperation(std::move(managedObjectContext))
    , m_repositoryURLs(std::move(repositoryURLs))
{
}

std::shared_ptr<VLGitAddRepositoriesOperation>
VLGitAddRepositoriesOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext, const QList<QUrl>& repositoryURLs)
{
    return std::make_shared<VLGitAddRepositoriesOperation>(std::move(managedObjectContext), repositoryURLs);
}

void VLGitAddRepositoriesOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    ManagedObjectContext& context = *managedObjectContext();
    ErrorPtr error;
    QList<ObjectID> repositoryIDs;
    // Sized up front with null IDs, so a folder that no stage resolves stays null at its index.
    QList<ObjectID> idsOfURLs(m_repositoryURLs.size());
    QList<ErrorPtr> lookupErrors(m_repositoryURLs.size());
    QList<qsizetype> newURLIndexes;

    context.performAndWait([&] {
        const auto repositories =
            VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, &error);
        // Leaves the index lists empty, so the stages below have nothing to open, and the error
        // set by the fetch keeps the edit from running.
        if (!repositories)
            return;
        // Both the stored and the given URLs are normalized, as otherwise two spellings of one
        // folder would not match.
        QHash<QUrl, ObjectID> repositoryIDsByURL;
        for (const auto& repository : *repositories)
            repositoryIDsByURL.insert(normalizedRepositoryURL(repository->fileURL()), repository->objectID());
        for (qsizetype index = 0; index < m_repositoryURLs.size(); ++index) {
            const auto found = repositoryIDsByURL.constFind(normalizedRepositoryURL(m_repositoryURLs[index]));
            if (found == repositoryIDsByURL.constEnd()) {
                newURLIndexes.append(index);
                continue;
            }
            idsOfURLs[index] = *found;
            // The same folder may be given twice: each index gets the ID, but the combined list
            // holds it once.
            if (!repositoryIDs.contains(*found))
                repositoryIDs.append(*found);
        }
    });

    // A listed folder that git now refuses (another user's, unless safe.directory names it) is not
    // handed back: its record names the Git directory, which would skip git's ownership check.
    QList<qsizetype> foundURLIndexes;
    for (qsizetype index = 0; index < idsOfURLs.size(); ++index)
        if (!idsOfURLs[index].isNull())
            foundURLIndexes.append(index);
    const QList<ZODivRepository> foundGitRepositories = openedRepositories(foundURLIndexes);
    for (qsizetype position = 0; position < foundURLIndexes.size(); ++position) {
        const ErrorPtr refused = foundGitRepositories[position].lookupError();
        // The record is kept when git opens the folder, when there is no error, or when the error
        // only says that the folder is not a valid repository. Any other error withdraws the
        // record and is stored for that folder.
        if (foundGitRepositories[position].isValid() || !refused ||
            VLGitErrors::isGitInvalidRepositoryError(*VLGitErrors::appGitErrorWithZODivError(refused)))
            continue;
        const qsizetype index = foundURLIndexes[position];
        // When the same folder was given twice, the second pass finds nothing left to remove,
        // which does no harm.
        repositoryIDs.removeOne(idsOfURLs[index]);
        idsOfURLs[index] = ObjectID();
        lookupErrors[index] = refused;
    }

    // Opening runs git, so it happens outside the context's queue; one git per folder, several
    // side by side, since many folders handed over together each wait for theirs.
    const QList<ZODivRepository> gitRepositories = openedRepositories(newURLIndexes);
    QList<ObjectID> foundIDs;
    QList<ObjectID> createdIDs;
    const bool saved =
        !error &&
        saveContextEdit(
            [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
                // Two folders of one repository (its top and a folder inside) get one record.
                QHash<QString, ObjectID> idsByResolvedPath;
                // Positions run in step with gitRepositories, while newURLIndexes maps each one
                // back to its place in the given list.
                for (qsizetype position = 0; position < newURLIndexes.size(); ++position) {
                    const ZODivRepository& gitRepository = gitRepositories[position];
                    // Not a failure of the operation: the reason is noted for this folder and the
                    // others go on.
                    if (!gitRepository.isValid()) {
                        lookupErrors[newURLIndexes[position]] = gitRepository.lookupError();
                        continue;
                    }
                    // Given "/r" and "/r/src", both resolved by git to "/r", the first pass
                    // fetches or creates the record and the second takes its ID from this hash.
                    ObjectID id = idsByResolvedPath.value(gitRepository.path());
                    if (id.isNull()) {
                        // The folder git resolved may be a record's under another spelling of the given URL.
                        const auto repository = VLGitRepository::fetchRepositoryWithFileURL(
                            normalizedRepositoryURL(KDFileURL(gitRepository.path())), context, editError);
                        if (*editError)
                            return false;
                        id = repository ? repository->objectID()
                                        : VLGitRepository::repositoryWithGitRepository(gitRepository, context)
                                              ->objectID();
                        idsByResolvedPath.insert(gitRepository.path(), id);
                        // The record may already be listed from the first stage, for instance when
                        // its top folder was given as well, so it is added only if no list has it
                        // yet.
                        if (!repositoryIDs.contains(id) && !foundIDs.contains(id) && !createdIDs.contains(id))
                            (repository ? foundIDs : createdIDs).append(id);
                    }
                    idsOfURLs[newURLIndexes[position]] = id;
                }
                changeset.addInsertedObjectIDs(createdIDs);
                return true;
            },
            &error);

    logTimingInfoWithExecutionDate(executionDate);
    if (!saved) {
        finishWithError(error);
        return;
    }
    m_createdRepositoryIDs = createdIDs;
    // Records matched by URL come first, then those found through git's resolved path, then the
    // new ones.
    m_repositoryIDs = repositoryIDs + foundIDs + createdIDs;
    m_repositoryIDsOfURLs = idsOfURLs;
    m_lookupErrorsOfURLs = lookupErrors;
}

QList<ZODivRepository>
VLGitAddRepositoriesOperation::openedRepositories(const QList<qsizetype>& urlIndexes) const
{
    QList<ZODivRepository> repositories;
    repositories.reserve(urlIndexes.size());
    for (const qsizetype index : urlIndexes)
        repositories.append(ZODivRepository::repositoryWithPath(m_repositoryURLs[index].toLocalFile()));
    const qsizetype count = repositories.size();
    // Never more threads than folders, and at most eight.
    const qsizetype runs = std::min<qsizetype>(count, MaximumConcurrentLookups);
    if (runs <= 1) {
        // Called for its effect on the handle, not its answer: git resolves the folder here, ahead
        // of the context edit.
        for (const ZODivRepository& repository : std::as_const(repositories))
            repository.isValid();
        return repositories;
    }
    std::vector<std::future<void>> lookups;
    for (qsizetype run = 0; run < runs; ++run) {
        lookups.push_back(std::async(std::launch::async, [&repositories, count, runs, run] {
            // Each run strides through the list, so no index is shared. With 20 folders and 8
            // runs, run 0 takes 0, 8 and 16, and run 4 takes 4 and 12. The const at() also keeps
            // the list from detaching while several threads read it.
            for (qsizetype index = run; index < count; index += runs)
                repositories.at(index).isValid();
        }));
    }
    // The runs hold a reference to the local list, so all must end before it is returned; get()
    // also rethrows what a run threw.
    for (std::future<void>& lookup : lookups)
        lookup.get();
    return repositories;
}
