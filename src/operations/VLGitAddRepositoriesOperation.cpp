#include "VLGitAddRepositoriesOperation.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

#include <QHash>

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
    QList<QUrl> newURLs;

    context.performAndWait([&] {
        const auto repositories =
            VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(context, &error);
        if (!repositories)
            return;
        QHash<QUrl, ObjectID> repositoryIDsByURL;
        for (const auto& repository : *repositories)
            repositoryIDsByURL.insert(normalizedRepositoryURL(repository->fileURL()), repository->objectID());
        for (const QUrl& url : m_repositoryURLs) {
            const auto found = repositoryIDsByURL.constFind(normalizedRepositoryURL(url));
            if (found == repositoryIDsByURL.constEnd())
                newURLs.append(url);
            else if (!repositoryIDs.contains(*found))
                repositoryIDs.append(*found);
        }
    });

    // Opening runs git, so it happens outside the context's queue.
    QList<ZODivRepository> gitRepositories;
    for (const QUrl& url : newURLs) {
        const ZODivRepository gitRepository = ZODivRepository::repositoryWithPath(url.toLocalFile());
        if (gitRepository.isValid())
            gitRepositories.append(gitRepository);
    }
    QList<ObjectID> foundIDs;
    QList<ObjectID> createdIDs;
    const bool saved =
        !error &&
        saveContextEdit(
            [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
                for (const ZODivRepository& gitRepository : gitRepositories) {
                    // The folder git resolved may be a record's under another spelling of the given URL.
                    const auto repository = VLGitRepository::fetchRepositoryWithFileURL(
                        normalizedRepositoryURL(KDFileURL(gitRepository.path())), context, editError);
                    if (*editError)
                        return false;
                    const ObjectID id =
                        repository ? repository->objectID()
                                   : VLGitRepository::repositoryWithGitRepository(gitRepository, context)
                                         ->objectID();
                    if (repositoryIDs.contains(id) || foundIDs.contains(id) || createdIDs.contains(id))
                        continue;
                    (repository ? foundIDs : createdIDs).append(id);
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
    m_repositoryIDs = repositoryIDs + foundIDs + createdIDs;
}
