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

    QList<ObjectID> createdIDs;
    if (!error && !newURLs.isEmpty()) {
        // Opening runs git, so it happens outside the context's queue.
        QList<ZODivRepository> gitRepositories;
        for (const QUrl& url : newURLs) {
            const ZODivRepository gitRepository = ZODivRepository::repositoryWithPath(url.toLocalFile());
            if (gitRepository.isValid())
                gitRepositories.append(gitRepository);
        }
        context.performAndWait([&] {
            QList<std::shared_ptr<VLGitRepository>> created;
            QList<std::shared_ptr<VLGitRepository>> found;
            for (const ZODivRepository& gitRepository : gitRepositories) {
                // The folder git resolved may be a record's under another spelling of the given URL.
                auto repository = VLGitRepository::fetchRepositoryWithFileURL(
                    normalizedRepositoryURL(KDFileURL(gitRepository.path())), context, &error);
                if (error)
                    break;
                if (repository) {
                    if (!created.contains(repository) && !found.contains(repository))
                        found.append(repository);
                } else {
                    created.append(VLGitRepository::repositoryWithGitRepository(gitRepository, context));
                }
            }
            if (error || !context.save(&error)) {
                context.rollback();
                return;
            }
            for (const auto& repository : found)
                if (!repositoryIDs.contains(repository->objectID()))
                    repositoryIDs.append(repository->objectID());
            for (const auto& repository : created)
                createdIDs.append(repository->objectID());
        });
    }

    logTimingInfoWithExecutionDate(executionDate);
    if (error) {
        finishWithError(error);
        return;
    }
    m_createdRepositoryIDs = createdIDs;
    m_repositoryIDs = repositoryIDs + createdIDs;
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs(createdIDs);
    m_changeset = changeset;
}
