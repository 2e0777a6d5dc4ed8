#include "VLGitRepositoryManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"
#include "VLCoreDataInitializer.h"
#include "VLGitAddRepositoriesOperation.h"
#include "VLGitConfigureDiffToolOperation.h"
#include "VLGitConfigureMergeToolOperation.h"
#include "VLGitContextManager.h"
#include "VLGitCreateRepositoryOperation.h"
#include "VLGitQueue.h"
#include "VLGitRemoveObsoleteRepositoriesOperation.h"
#include "VLGitRemoveRepositoriesOperation.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitRepositoryTreeEntries.h"
#include "VLGitSetRepositoryDescriptionOperation.h"
#include "VLGitSetRepositoryGPGSigningEnabledOperation.h"
#include "VLGitSetRepositoryUserOperation.h"
#include "VLGitUpdateIgnoredRepositoriesOperation.h"
#include "VLGitUpdateRepositoryOperation.h"
#include "VLGitUpdateRepositoryStatsOperation.h"
#include "VLGitValidateRepositoriesOperation.h"

#include <vector>

namespace {

// Only what an operation did is announced: a failed one has no changeset and posts nothing.
void postRepositoriesChangeset(const VLGitNotificationManager& notificationManager,
                               const std::optional<VLUpdateChangeset>& changeset)
{
    if (changeset)
        notificationManager.postRepositoriesDidUpdateNotificationWithChangeset(changeset);
}

void callOnMainQueue(const VLGitRepositoryManager::CompletionHandler& handler, const ErrorPtr& error)
{
    if (handler)
        MainQueue::async([handler, error] { handler(error); });
}

QList<ObjectID> objectIDsOf(const QList<std::shared_ptr<VLGitRepository>>& repositories)
{
    QList<ObjectID> objectIDs;
    objectIDs.reserve(repositories.size());
    for (const auto& repository : repositories)
        objectIDs.append(repository->objectID());
    return objectIDs;
}

} // namespace

VLGitRepositoryManager::VLGitRepositoryManager()
    : m_queue(VLGitQueue::sharedQueue())
    , m_contextManager(VLGitContextManager::sharedManager())
{
}

std::shared_ptr<ManagedObjectContext> VLGitRepositoryManager::backgroundContext() const
{
    if (!m_backgroundContext)
        m_backgroundContext = m_contextManager.backgroundContext();
    return m_backgroundContext;
}

std::shared_ptr<ManagedObjectContext> VLGitRepositoryManager::commandContext() const
{
    const auto background = backgroundContext();
    VL_ASSERT(background != nullptr, QStringLiteral("The model store is not open."));
    struct CommandContext {
        std::shared_ptr<ManagedObjectContext> context;
        std::vector<ObserverToken> mergeObservers;
    };
    auto command = std::make_shared<CommandContext>();
    command->context =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, background->persistentStoreCoordinator());
    command->context->setMergePolicy(MergePolicy::StoreTrump);
    command->context->setName(QStringLiteral("VLGitRepositoryManagerCommandContext"));
    if (const auto main = ManagedObjectContext::mainContext())
        command->mergeObservers.push_back(VLCoreDataInitializer::observeSaves(command->context, main, true));
    command->mergeObservers.push_back(
        VLCoreDataInitializer::observeSaves(command->context, background, false));
    // The observers live exactly as long as the context.
    return std::shared_ptr<ManagedObjectContext>(command, command->context.get());
}

bool VLGitRepositoryManager::runOnRepositoryQueue(const std::shared_ptr<VLOperation>& operation,
                                                  const std::shared_ptr<VLGitRepository>& repository,
                                                  ErrorPtr* error) const
{
    return VLGitRepositoryQueueManager::sharedManager()
        .repositoryQueueForRepository(repository)
        ->runOperation(std::static_pointer_cast<VLGitRepositoryOperation>(operation), error);
}

void VLGitRepositoryManager::enqueueOnRepositoryQueue(const std::shared_ptr<VLOperation>& operation,
                                                      const std::shared_ptr<VLGitRepository>& repository,
                                                      std::function<void(const ErrorPtr&)> finished) const
{
    VLGitRepositoryQueueManager::sharedManager()
        .repositoryQueueForRepository(repository)
        ->enqueueOperation(std::static_pointer_cast<VLGitRepositoryOperation>(operation),
                           std::move(finished));
}

ObjectID VLGitRepositoryManager::createRepositoryAtFileURL(const QUrl& fileURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const auto operation =
        VLGitCreateRepositoryOperation::operationWithManagedObjectContext(commandContext(), fileURL);
    if (!m_queue.runOperation(operation, error))
        return ObjectID();
    postRepositoriesChangeset(m_notificationManager, operation->changeset());
    return operation->createdRepositoryID();
}

void VLGitRepositoryManager::createRepositoryAtFileURL(const QUrl& fileURL,
                                                       RepositoryIDCompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const auto operation =
        VLGitCreateRepositoryOperation::operationWithManagedObjectContext(commandContext(), fileURL);
    m_queue.enqueueOperation(
        operation, [operation, notificationManager = m_notificationManager,
                    completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            postRepositoriesChangeset(notificationManager, operation->changeset());
            if (completionHandler)
                MainQueue::async([completionHandler, id = operation->createdRepositoryID(), error] {
                    completionHandler(id, error);
                });
        });
}

ObjectID VLGitRepositoryManager::fetchOrCreateRepositoryWithFileURL(const QUrl& fileURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const QList<ObjectID> repositoryIDs = fetchOrCreateRepositoriesWithFileURLs({fileURL}, error);
    return repositoryIDs.isEmpty() ? ObjectID() : repositoryIDs.constFirst();
}

void VLGitRepositoryManager::fetchOrCreateRepositoryWithFileURL(
    const QUrl& fileURL, RepositoryIDCompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    fetchOrCreateRepositoriesWithFileURLs({fileURL}, [completionHandler = std::move(completionHandler)](
                                                         const QList<ObjectID>& ids, const ErrorPtr& error) {
        if (completionHandler)
            completionHandler(ids.isEmpty() ? ObjectID() : ids.constFirst(), error);
    });
}

QList<ObjectID> VLGitRepositoryManager::fetchOrCreateRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                                                              ErrorPtr* error)
{
    const auto operation = runAddRepositoriesOperation(fileURLs, error);
    return operation ? operation->repositoryIDs() : QList<ObjectID>();
}

void VLGitRepositoryManager::fetchOrCreateRepositoriesWithFileURLs(
    const QList<QUrl>& fileURLs, RepositoryIDsCompletionHandler completionHandler)
{
    enqueueAddRepositoriesOperation(fileURLs, &VLGitAddRepositoriesOperation::repositoryIDs,
                                    std::move(completionHandler));
}

QList<ObjectID> VLGitRepositoryManager::createRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                                                       ErrorPtr* error)
{
    const auto operation = runAddRepositoriesOperation(fileURLs, error);
    return operation ? operation->createdRepositoryIDs() : QList<ObjectID>();
}

void VLGitRepositoryManager::createRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                                            RepositoryIDsCompletionHandler completionHandler)
{
    enqueueAddRepositoriesOperation(fileURLs, &VLGitAddRepositoriesOperation::createdRepositoryIDs,
                                    std::move(completionHandler));
}

std::shared_ptr<VLGitAddRepositoriesOperation>
VLGitRepositoryManager::runAddRepositoriesOperation(const QList<QUrl>& fileURLs, ErrorPtr* error)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    if (!m_queue.runOperation(operation, error))
        return nullptr;
    postRepositoriesChangeset(m_notificationManager, operation->changeset());
    return operation;
}

void VLGitRepositoryManager::enqueueAddRepositoriesOperation(const QList<QUrl>& fileURLs, AddResult result,
                                                             RepositoryIDsCompletionHandler completionHandler)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    m_queue.enqueueOperation(operation,
                             [operation, result, notificationManager = m_notificationManager,
                              completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                                 postRepositoriesChangeset(notificationManager, operation->changeset());
                                 if (completionHandler)
                                     MainQueue::async([completionHandler, ids = ((*operation).*result)(),
                                                       error] { completionHandler(ids, error); });
                             });
}

bool VLGitRepositoryManager::removeRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                ErrorPtr* error)
{
    const VLUpdateChangeset bookmarksChangeset = bookmarksChangesetOf(repositories);
    const auto operation = VLGitRemoveRepositoriesOperation::operationWithManagedObjectContext(
        commandContext(), objectIDsOf(repositories));
    const bool succeeded = m_queue.runOperation(operation, error);
    postRemovalChangesets(m_notificationManager, operation->changeset(), bookmarksChangeset);
    return succeeded;
}

void VLGitRepositoryManager::removeRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                CompletionHandler completionHandler)
{
    const VLUpdateChangeset bookmarksChangeset = bookmarksChangesetOf(repositories);
    const auto operation = VLGitRemoveRepositoriesOperation::operationWithManagedObjectContext(
        commandContext(), objectIDsOf(repositories));
    m_queue.enqueueOperation(
        operation, [operation, bookmarksChangeset, notificationManager = m_notificationManager,
                    completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            postRemovalChangesets(notificationManager, operation->changeset(), bookmarksChangeset);
            callOnMainQueue(completionHandler, error);
        });
}

VLUpdateChangeset
VLGitRepositoryManager::bookmarksChangesetOf(const QList<std::shared_ptr<VLGitRepository>>& repositories)
{
    QList<ObjectID> bookmarkIDs;
    for (const auto& repository : repositories)
        if (const auto bookmark = repository->bookmark())
            bookmarkIDs.append(bookmark->objectID());
    VLUpdateChangeset changeset;
    changeset.addDeletedObjectIDs(bookmarkIDs);
    return changeset;
}

void VLGitRepositoryManager::postRemovalChangesets(const VLGitNotificationManager& notificationManager,
                                                   const std::optional<VLUpdateChangeset>& changeset,
                                                   const VLUpdateChangeset& bookmarksChangeset)
{
    // The bookmarks went with their records, so they are announced only when the removal was saved.
    if (!changeset)
        return;
    postRepositoriesChangeset(notificationManager, changeset);
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(
        bookmarksChangeset);
}

bool VLGitRepositoryManager::removeObsoleteRepositories(ErrorPtr* error)
{
    const auto operation = std::make_shared<VLGitRemoveObsoleteRepositoriesOperation>(commandContext());
    const bool succeeded = m_queue.runOperation(operation, error);
    postRepositoriesChangeset(m_notificationManager, operation->changeset());
    return succeeded;
}

void VLGitRepositoryManager::removeObsoleteRepositories(CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitRemoveObsoleteRepositoriesOperation>(commandContext());
    m_queue.enqueueOperation(operation,
                             [operation, notificationManager = m_notificationManager,
                              completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                                 postRepositoriesChangeset(notificationManager, operation->changeset());
                                 callOnMainQueue(completionHandler, error);
                             });
}

bool VLGitRepositoryManager::reloadRepository(const std::shared_ptr<VLGitRepository>& repository,
                                              ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    const auto operation =
        VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(commandContext(), repository);
    const bool succeeded = runOnRepositoryQueue(operation, repository, error);
    m_notificationManager.postRepositoryDidUpdateNotificationWithRepositoryID(repository->objectID());
    return succeeded;
}

void VLGitRepositoryManager::reloadRepository(const std::shared_ptr<VLGitRepository>& repository,
                                              CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    const auto operation =
        VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(commandContext(), repository);
    enqueueOnRepositoryQueue(
        operation, repository,
        [repositoryID = repository->objectID(), notificationManager = m_notificationManager,
         completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            notificationManager.postRepositoryDidUpdateNotificationWithRepositoryID(repositoryID);
            callOnMainQueue(completionHandler, error);
        });
}

bool VLGitRepositoryManager::reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                                      ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    const auto operation =
        VLGitUpdateRepositoryStatsOperation::operationWithManagedObjectContext(commandContext(), repository);
    if (!runOnRepositoryQueue(operation, repository, error))
        return false;
    if (!VLGitRepositoryTreeEntries::updateTreeEntries(operation->loadedTreeEntries(), repository->objectID(),
                                                       error))
        return false;
    m_notificationManager.postRepositoryDidUpdateStatsNotificationWithRepositoryID(repository->objectID());
    return true;
}

void VLGitRepositoryManager::reloadStatsForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                                      CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    const auto operation =
        VLGitUpdateRepositoryStatsOperation::operationWithManagedObjectContext(commandContext(), repository);
    enqueueOnRepositoryQueue(operation, repository,
                             [operation, notificationManager = m_notificationManager,
                              completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                                 if (error) {
                                     callOnMainQueue(completionHandler, error);
                                     return;
                                 }
                                 notificationManager.postRepositoryDidUpdateStatsNotificationWithRepositoryID(
                                     operation->repositoryID());
                                 // The entries belong to the main context's record, so they are stored there
                                 // even without a handler.
                                 MainQueue::async([operation, completionHandler] {
                                     ErrorPtr storeError;
                                     VLGitRepositoryTreeEntries::updateTreeEntries(
                                         operation->loadedTreeEntries(), operation->repositoryID(),
                                         &storeError);
                                     if (completionHandler)
                                         completionHandler(storeError);
                                 });
                             });
}

bool VLGitRepositoryManager::runRepositoryChange(const std::shared_ptr<VLOperation>& operation,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 ErrorPtr* error) const
{
    const bool succeeded = runOnRepositoryQueue(operation, repository, error);
    m_notificationManager.postRepositoryDidChangeNotificationWithRepositoryID(repository->objectID());
    return succeeded;
}

void VLGitRepositoryManager::enqueueRepositoryChange(const std::shared_ptr<VLOperation>& operation,
                                                     const std::shared_ptr<VLGitRepository>& repository,
                                                     CompletionHandler completionHandler) const
{
    enqueueOnRepositoryQueue(
        operation, repository,
        [repositoryID = repository->objectID(), notificationManager = m_notificationManager,
         completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            notificationManager.postRepositoryDidChangeNotificationWithRepositoryID(repositoryID);
            callOnMainQueue(completionHandler, error);
        });
}

bool VLGitRepositoryManager::setUserDescription(const std::optional<QString>& userDescription,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    return runRepositoryChange(VLGitSetRepositoryDescriptionOperation::operationWithManagedObjectContext(
                                   commandContext(), repository, userDescription),
                               repository, error);
}

void VLGitRepositoryManager::setUserDescription(const std::optional<QString>& userDescription,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    enqueueRepositoryChange(VLGitSetRepositoryDescriptionOperation::operationWithManagedObjectContext(
                                commandContext(), repository, userDescription),
                            repository, std::move(completionHandler));
}

bool VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error)
{
    return setUserName(userName, userEmail, std::nullopt, repository, error);
}

void VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::shared_ptr<VLGitRepository>& repository,
                                         CompletionHandler completionHandler)
{
    setUserName(userName, userEmail, std::nullopt, repository, std::move(completionHandler));
}

bool VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::optional<QString>& userGPGKey,
                                         const std::shared_ptr<VLGitRepository>& repository, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    return runRepositoryChange(VLGitSetRepositoryUserOperation::operationWithManagedObjectContext(
                                   commandContext(), repository, userName, userEmail, userGPGKey),
                               repository, error);
}

void VLGitRepositoryManager::setUserName(const std::optional<QString>& userName,
                                         const std::optional<QString>& userEmail,
                                         const std::optional<QString>& userGPGKey,
                                         const std::shared_ptr<VLGitRepository>& repository,
                                         CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    enqueueRepositoryChange(VLGitSetRepositoryUserOperation::operationWithManagedObjectContext(
                                commandContext(), repository, userName, userEmail, userGPGKey),
                            repository, std::move(completionHandler));
}

bool VLGitRepositoryManager::setGPGSigningEnabled(bool gpgSigningEnabled,
                                                  const std::shared_ptr<VLGitRepository>& repository,
                                                  ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    return runRepositoryChange(
        VLGitSetRepositoryGPGSigningEnabledOperation::operationWithManagedObjectContext(
            commandContext(), repository, gpgSigningEnabled),
        repository, error);
}

void VLGitRepositoryManager::setGPGSigningEnabled(bool gpgSigningEnabled,
                                                  const std::shared_ptr<VLGitRepository>& repository,
                                                  CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    enqueueRepositoryChange(VLGitSetRepositoryGPGSigningEnabledOperation::operationWithManagedObjectContext(
                                commandContext(), repository, gpgSigningEnabled),
                            repository, std::move(completionHandler));
}

std::shared_ptr<VLGitConfigureDiffToolOperation>
VLGitRepositoryManager::diffToolOperation(const QString& name, const QString& command,
                                          bool supportsDiffChangeset,
                                          const std::shared_ptr<VLGitRepository>& repository) const
{
    auto operation =
        std::make_shared<VLGitConfigureDiffToolOperation>(commandContext(), repository, name, command);
    operation->setSupportsDiffChangeset(supportsDiffChangeset);
    return operation;
}

bool VLGitRepositoryManager::configureGitDiffToolWithName(const QString& name, const QString& command,
                                                          bool supportsDiffChangeset,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    return runOnRepositoryQueue(diffToolOperation(name, command, supportsDiffChangeset, repository),
                                repository, error);
}

void VLGitRepositoryManager::configureGitDiffToolWithName(const QString& name, const QString& command,
                                                          bool supportsDiffChangeset,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    enqueueOnRepositoryQueue(diffToolOperation(name, command, supportsDiffChangeset, repository), repository,
                             [completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                                 callOnMainQueue(completionHandler, error);
                             });
}

bool VLGitRepositoryManager::configureGitMergeToolWithName(const QString& name, const QString& command,
                                                           const std::shared_ptr<VLGitRepository>& repository,
                                                           ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return false;
    return runOnRepositoryQueue(
        std::make_shared<VLGitConfigureMergeToolOperation>(commandContext(), repository, name, command),
        repository, error);
}

void VLGitRepositoryManager::configureGitMergeToolWithName(const QString& name, const QString& command,
                                                           const std::shared_ptr<VLGitRepository>& repository,
                                                           CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    enqueueOnRepositoryQueue(
        std::make_shared<VLGitConfigureMergeToolOperation>(commandContext(), repository, name, command),
        repository, [completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            callOnMainQueue(completionHandler, error);
        });
}

bool VLGitRepositoryManager::validateAllRepositories(ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    const auto repositories = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(
        *ManagedObjectContext::mainContext(), error);
    return repositories && validateRepositoryIDs(objectIDsOf(*repositories), error);
}

void VLGitRepositoryManager::validateAllRepositories(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    const auto repositories = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(
        *ManagedObjectContext::mainContext(), &error);
    if (!repositories) {
        callOnMainQueue(completionHandler, error);
        return;
    }
    validateRepositoryIDs(objectIDsOf(*repositories), std::move(completionHandler));
}

bool VLGitRepositoryManager::validateRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                  ErrorPtr* error)
{
    return validateRepositoryIDs(objectIDsOf(repositories), error);
}

void VLGitRepositoryManager::validateRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                  CompletionHandler completionHandler)
{
    validateRepositoryIDs(objectIDsOf(repositories), std::move(completionHandler));
}

bool VLGitRepositoryManager::validateRepositoryIDs(const QList<ObjectID>& repositoryIDs, ErrorPtr* error)
{
    return m_queue.runOperation(VLGitValidateRepositoriesOperation::operationWithManagedObjectContext(
                                    commandContext(), repositoryIDs),
                                error);
}

void VLGitRepositoryManager::validateRepositoryIDs(const QList<ObjectID>& repositoryIDs,
                                                   CompletionHandler completionHandler)
{
    m_queue.enqueueOperation(VLGitValidateRepositoriesOperation::operationWithManagedObjectContext(
                                 commandContext(), repositoryIDs),
                             [completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
                                 callOnMainQueue(completionHandler, error);
                             });
}

bool VLGitRepositoryManager::updateIgnoredRepositoriesWithIgnoredFilePaths(
    const QStringList& ignoredFilePaths, ErrorPtr* error)
{
    return m_queue.runOperation(
        std::make_shared<VLGitUpdateIgnoredRepositoriesOperation>(commandContext(), ignoredFilePaths), error);
}

void VLGitRepositoryManager::updateIgnoredRepositoriesWithIgnoredFilePaths(
    const QStringList& ignoredFilePaths, CompletionHandler completionHandler)
{
    m_queue.enqueueOperation(
        std::make_shared<VLGitUpdateIgnoredRepositoriesOperation>(commandContext(), ignoredFilePaths),
        [completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            callOnMainQueue(completionHandler, error);
        });
}

void VLGitRepositoryManager::updateLastOpenedDateForRepository(
    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    if (!repository)
        return;
    // Written in a context of its own: a failed save must not roll back the view's unsaved edits.
    const auto context = commandContext();
    const ObjectID repositoryID = repository->objectID();
    const QDateTime now = QDateTime::currentDateTime();
    context->performAndWait([&] {
        const auto record = VLGitRepository::repositoryWithID(repositoryID, *context, nullptr);
        if (!record)
            return;
        record->setLastOpenedDate(now);
        if (!context->save(nullptr))
            context->rollback();
    });
    VLGitNotificationManager::sharedManager().postRepositoryDidUpdateNotificationWithRepositoryID(
        repositoryID);
}
