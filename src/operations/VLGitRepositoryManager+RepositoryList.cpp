/*
 * Adds, removes and validates repository records as a list rather than one repository's content.
 * Each command builds an operation on commandContext() and gives it either to runSharedCommand,
 * whose outcome the caller gets on return, or to enqueueSharedCommand, which replies through a
 * handler. Adding and removing pass along an announcement tied to the operation; validation and
 * the ignored paths pass none. Results are read from the operation after it has ended, so the
 * reply lambdas share its ownership.
 */
#include "VLGitRepositoryManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitAddCloneDestinationRepositoryOperation.h"
#include "VLGitAddRepositoriesOperation.h"
#include "VLGitCreateRepositoryOperation.h"
#include "VLGitQueue.h"
#include "VLGitRemoveObsoleteRepositoriesOperation.h"
#include "VLGitRemoveRepositoriesOperation.h"
#include "VLGitRepository.h"
#include "VLGitUpdateIgnoredRepositoriesOperation.h"
#include "VLGitValidateRepositoriesOperation.h"

namespace {

// Keeps the order and any duplicates. Operations are given IDs instead of records because they
// work in a context of their own; the removal, for one, looks each record up there again.
QList<ObjectID> objectIDsOf(const QList<std::shared_ptr<VLGitRepository>>& repositories)
{
    QList<ObjectID> objectIDs;
    objectIDs.reserve(repositories.size());
    for (const auto& repository : repositories)
        objectIDs.append(repository->objectID());
    return objectIDs;
}

// The caller's handler with a result read from the ended operation; none without a handler.
template <class Handler, class Result>
std::function<void(const ErrorPtr&)> replyWithResult(Handler handler, Result result)
{
    // An empty handler gives an empty function, so the queue sees the same "no handler" as if the
    // caller's had been passed on directly, and result() is not called for nobody.
    if (!handler)
        return nullptr;
    // The result is a callable and not a value, because the IDs do not exist yet when the command
    // is enqueued. It is called after a failure as well, so the handler gets whatever the
    // operation holds then, together with the error.
    return [handler = std::move(handler), result = std::move(result)](const ErrorPtr& error) {
        handler(result(), error);
    };
}

} // namespace

ObjectID VLGitRepositoryManager::createRepositoryAtFileURL(const QUrl& fileURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const auto operation =
        VLGitCreateRepositoryOperation::operationWithManagedObjectContext(commandContext(), fileURL);
    runSharedCommand(operation, repositoriesChangesetAnnouncement(operation), error);
    // Read whatever the outcome of the run, whose return value is not used here; a failure reaches
    // the caller through the error.
    return operation->createdRepositoryID();
}

void VLGitRepositoryManager::createRepositoryAtFileURL(const QUrl& fileURL,
                                                       RepositoryIDCompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const auto operation =
        VLGitCreateRepositoryOperation::operationWithManagedObjectContext(commandContext(), fileURL);
    enqueueSharedCommand(operation, repositoriesChangesetAnnouncement(operation),
                         replyWithResult(std::move(completionHandler),
                                         [operation] { return operation->createdRepositoryID(); }));
}

// Treats the folder as a list of one and shares the path of the list command, announcement
// included.
ObjectID VLGitRepositoryManager::fetchOrCreateRepositoryWithFileURL(const QUrl& fileURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const QList<ObjectID> repositoryIDs = fetchOrCreateRepositoriesWithFileURLs({fileURL}, error);
    // constFirst() needs a non-empty list, so an empty one is turned into a default ObjectID.
    return repositoryIDs.isEmpty() ? ObjectID() : repositoryIDs.constFirst();
}

void VLGitRepositoryManager::fetchOrCreateRepositoryWithFileURL(
    const QUrl& fileURL, RepositoryIDCompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), {fileURL});
    // Builds the operation itself instead of calling the list form, because the reply must carry a
    // single ID. The same rule as in the blocking form applies: no IDs give a default ObjectID.
    enqueueSharedCommand(operation, repositoriesChangesetAnnouncement(operation),
                         replyWithResult(std::move(completionHandler), [operation] {
                             const QList<ObjectID>& ids = operation->repositoryIDs();
                             return ids.isEmpty() ? ObjectID() : ids.constFirst();
                         }));
}

void VLGitRepositoryManager::fetchOrCreateRepositoryOfEachFileURL(
    const QList<QUrl>& fileURLs, FolderRepositoriesCompletionHandler completionHandler)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    // This handler takes two results besides the error, more than replyWithResult can pass, so the
    // lambda does the check for an empty handler itself. Both lists are handed over on failure
    // too.
    enqueueSharedCommand(operation, repositoriesChangesetAnnouncement(operation),
                         [operation, handler = std::move(completionHandler)](const ErrorPtr& error) {
                             if (handler)
                                 handler(operation->repositoryIDsOfURLs(), operation->lookupErrorsOfURLs(),
                                         error);
                         });
}

void VLGitRepositoryManager::fetchOrCreateCloneDestinationRepositoryWithFileURL(
    const QUrl& fileURL, CloneDestinationCompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(!fileURL.isEmpty(), "fileURL");
    const auto operation =
        std::make_shared<VLGitAddCloneDestinationRepositoryOperation>(commandContext(), fileURL);
    // Wrapped by hand for the same reason as above: the handler gets the ID and the created flag
    // next to the error.
    enqueueSharedCommand(operation, repositoriesChangesetAnnouncement(operation),
                         [operation, handler = std::move(completionHandler)](const ErrorPtr& error) {
                             if (handler)
                                 handler(operation->repositoryID(), operation->didCreateRepository(), error);
                         });
}

QList<ObjectID> VLGitRepositoryManager::fetchOrCreateRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                                                              ErrorPtr* error)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    runSharedCommand(operation, repositoriesChangesetAnnouncement(operation), error);
    // The list is returned even when the run failed, so a caller that must tell failure from an
    // empty result has to look at the error.
    return operation->repositoryIDs();
}

void VLGitRepositoryManager::fetchOrCreateRepositoriesWithFileURLs(
    const QList<QUrl>& fileURLs, RepositoryIDsCompletionHandler completionHandler)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    enqueueSharedCommand(
        operation, repositoriesChangesetAnnouncement(operation),
        replyWithResult(std::move(completionHandler), [operation] { return operation->repositoryIDs(); }));
}

// Runs the very operation that fetchOrCreateRepositoriesWithFileURLs runs; the two differ only in
// the list they read afterwards, createdRepositoryIDs() here and repositoryIDs() there. A change
// to that operation therefore reaches both commands.
QList<ObjectID> VLGitRepositoryManager::createRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                                                       ErrorPtr* error)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    runSharedCommand(operation, repositoriesChangesetAnnouncement(operation), error);
    return operation->createdRepositoryIDs();
}

void VLGitRepositoryManager::createRepositoriesWithFileURLs(const QList<QUrl>& fileURLs,
                                                            RepositoryIDsCompletionHandler completionHandler)
{
    const auto operation =
        VLGitAddRepositoriesOperation::operationWithManagedObjectContext(commandContext(), fileURLs);
    // As in the blocking form, only the list read in the reply sets this command apart from the
    // fetching one.
    enqueueSharedCommand(operation, repositoriesChangesetAnnouncement(operation),
                         replyWithResult(std::move(completionHandler),
                                         [operation] { return operation->createdRepositoryIDs(); }));
}

// Prepares the removal for both forms of removeRepositories, so that they announce alike. It must
// be called while the records still exist, since it reads their IDs and bookmarks: the bookmark
// changeset is computed when the lambda is built, because once the lambda runs the records may be
// gone. The announcement pointer is written without a check and must not be null.
std::shared_ptr<VLGitOperation>
VLGitRepositoryManager::removalOperation(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                         Announcement* announcement) const
{
    const auto operation = VLGitRemoveRepositoriesOperation::operationWithManagedObjectContext(
        commandContext(), objectIDsOf(repositories));
    // The bookmarks went with their records, so they are announced only when the removal was saved.
    *announcement = [announceRecords = repositoriesChangesetAnnouncement(operation), operation,
                     bookmarksChangeset = bookmarksChangesetOf(repositories)](const ErrorPtr& error) {
        // Tests the changeset and not the error, as it is set only by an edit that went through.
        // Without one, neither the records nor the bookmarks are announced.
        if (!operation->changeset())
            return;
        announceRecords(error);
        VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(
            bookmarksChangeset);
    };
    return operation;
}

bool VLGitRepositoryManager::removeRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                ErrorPtr* error)
{
    Announcement announcement;
    // Fills the announcement as well, so it has to come before the run that uses it.
    const auto operation = removalOperation(repositories, &announcement);
    return runSharedCommand(operation, announcement, error);
}

void VLGitRepositoryManager::removeRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                CompletionHandler completionHandler)
{
    Announcement announcement;
    const auto operation = removalOperation(repositories, &announcement);
    enqueueSharedCommand(operation, std::move(announcement), std::move(completionHandler));
}

// Only describes the bookmarks as deleted and deletes nothing itself. Repositories without a
// bookmark add nothing: three repositories of which one has a bookmark give one ID. With no
// bookmarks at all the changeset is empty, and removalOperation passes it on all the same.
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

bool VLGitRepositoryManager::removeObsoleteRepositories(ErrorPtr* error)
{
    // No IDs are passed in: the operation picks the records while it runs, so what was deleted is
    // known only from the operation afterwards.
    const auto operation = std::make_shared<VLGitRemoveObsoleteRepositoriesOperation>(commandContext());
    return runSharedCommand(operation, repositoriesChangesetAnnouncement(operation), error);
}

void VLGitRepositoryManager::removeObsoleteRepositories(CompletionHandler completionHandler)
{
    const auto operation = std::make_shared<VLGitRemoveObsoleteRepositoriesOperation>(commandContext());
    enqueueSharedCommand(operation, repositoriesChangesetAnnouncement(operation),
                         std::move(completionHandler));
}

bool VLGitRepositoryManager::validateAllRepositories(ErrorPtr* error)
{
    // The records are fetched from the main context here, in the caller's thread; the operation
    // gets only their IDs.
    VL_ASSERT_MAIN_THREAD();
    const auto repositories = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(
        *ManagedObjectContext::mainContext(), error);
    // A failed fetch has already filled the error and stops here, before any operation is built. A
    // fetch that succeeds with no records still runs a validation, over an empty list.
    return repositories && runSharedCommand(validationOperation(objectIDsOf(*repositories)), nullptr, error);
}

void VLGitRepositoryManager::validateAllRepositories(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    const auto repositories = VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(
        *ManagedObjectContext::mainContext(), &error);
    if (!repositories) {
        // The failure is sent through the main queue instead of being reported on the spot, so the
        // handler does not run inside the caller's own call. The error is captured by value
        // because the local one is gone by then.
        if (completionHandler)
            MainQueue::async([completionHandler, error] { completionHandler(error); });
        return;
    }
    enqueueSharedCommand(validationOperation(objectIDsOf(*repositories)), nullptr,
                         std::move(completionHandler));
}

bool VLGitRepositoryManager::validateRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                  ErrorPtr* error)
{
    // The IDs are read from the records before the operation starts, on the calling thread. The
    // null argument is the announcement: validation passes none.
    return runSharedCommand(validationOperation(objectIDsOf(repositories)), nullptr, error);
}

void VLGitRepositoryManager::validateRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories,
                                                  CompletionHandler completionHandler)
{
    enqueueSharedCommand(validationOperation(objectIDsOf(repositories)), nullptr,
                         std::move(completionHandler));
}

// The one place where the validation is built, for the four commands that check either all
// repositories or a given list.
std::shared_ptr<VLGitOperation>
VLGitRepositoryManager::validationOperation(const QList<ObjectID>& repositoryIDs) const
{
    return VLGitValidateRepositoriesOperation::operationWithManagedObjectContext(commandContext(),
                                                                                 repositoryIDs);
}

// Takes paths and not records, so finding the repositories they concern is left to the operation.
// An empty list is passed on like any other and is not treated as nothing to do.
bool VLGitRepositoryManager::updateIgnoredRepositoriesWithIgnoredFilePaths(
    const QStringList& ignoredFilePaths, ErrorPtr* error)
{
    return runSharedCommand(
        std::make_shared<VLGitUpdateIgnoredRepositoriesOperation>(commandContext(), ignoredFilePaths),
        nullptr, error);
}

void VLGitRepositoryManager::updateIgnoredRepositoriesWithIgnoredFilePaths(
    const QStringList& ignoredFilePaths, CompletionHandler completionHandler)
{
    // The paths go into the operation when it is built, before it is enqueued. The handler is
    // moved on unwrapped, since there is no result to add to the error.
    enqueueSharedCommand(
        std::make_shared<VLGitUpdateIgnoredRepositoriesOperation>(commandContext(), ignoredFilePaths),
        nullptr, std::move(completionHandler));
}
