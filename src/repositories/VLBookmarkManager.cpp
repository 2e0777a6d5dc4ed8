/*
 * Wraps changes to the bookmark tree, and its backup and restore, in operations for the shared
 * VLBookmarkQueue. The overloads with an ErrorPtr run the operation and return its result; those
 * with a handler enqueue it. Each operation gets a context from commandContext, and bookmarks
 * leave as object IDs rather than records, so callers look them up in a context of their own.
 * Listing the existing bookmarks is the exception: it reads m_context directly and bypasses the
 * queue.
 */
#include "VLBookmarkManager.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLBackupBookmarksOperation.h"
#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkContextManager.h"
#include "VLBookmarkQueue.h"
#include "VLCoreDataInitializer.h"
#include "VLCreateBookmarkFolderOperation.h"
#include "VLCreateBookmarkOperation.h"
#include "VLCreateRootBookmarkOperation.h"
#include "VLDeleteBookmarksOperation.h"
#include "VLLocateRepositoryOperation.h"
#include "VLMoveBookmarksOperation.h"
#include "VLRenameBookmarkOperation.h"
#include "VLRestoreBookmarksOperation.h"
#include "VLSortChildBookmarksOperation.h"

namespace {

// Both forms that back up to the configured location and restoreBackup report this when that URL
// is empty; the methods that take a URL never do.
ErrorPtr missingBackupLocationError()
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{ErrorFailureReasonKey, QStringLiteral("No location is configured for the bookmarks backup.")}});
}

// Enqueues an operation and, once it ends, reads its IDs for the handler. The completion refers to
// the operation weakly, so it does not itself keep the operation alive.
template <class Operation>
void enqueueWithIDs(const std::shared_ptr<Operation>& operation,
                    const VLBookmarkManager::IDsCompletionHandler& handler)
{
    std::weak_ptr<Operation> weakOperation = operation;
    VLBookmarkQueue::sharedQueue().enqueueOperation(operation,
                                                    [weakOperation, handler](const ErrorPtr& error) {
                                                        // Without a handler the operation is still enqueued;
                                                        // only its result goes unread.
                                                        if (!handler)
                                                            return;
                                                        const auto finished = weakOperation.lock();
                                                        // An operation gone by now counts as no result: the
                                                        // handler then gets nullopt, with a null error if
                                                        // none was reported. An error wins over any IDs the
                                                        // operation may hold.
                                                        if (error || !finished)
                                                            handler(std::nullopt, error);
                                                        else
                                                            handler(finished->bookmarkIDs(), nullptr);
                                                    });
}

// Same path as enqueueWithIDs for operations that make one bookmark; a missing result is a null
// ObjectID instead of nullopt.
template <class Operation>
void enqueueWithID(const std::shared_ptr<Operation>& operation,
                   const VLBookmarkManager::IDCompletionHandler& handler)
{
    std::weak_ptr<Operation> weakOperation = operation;
    VLBookmarkQueue::sharedQueue().enqueueOperation(operation,
                                                    [weakOperation, handler](const ErrorPtr& error) {
                                                        if (!handler)
                                                            return;
                                                        const auto finished = weakOperation.lock();
                                                        if (error || !finished)
                                                            handler(ObjectID(), error);
                                                        else
                                                            handler(finished->createdBookmarkID(), nullptr);
                                                    });
}

// The ID is asked for only after a successful run, so a failed one gives the caller a null
// ObjectID.
template <class Operation> ObjectID runWithID(const std::shared_ptr<Operation>& operation, ErrorPtr* error)
{
    if (!VLBookmarkQueue::sharedQueue().runOperation(operation, error))
        return {};
    return operation->createdBookmarkID();
}

} // namespace

// Returned by value: each call builds a new manager around the default background context.
// VLBookmarkAction keeps its copy instead of asking again.
VLBookmarkManager VLBookmarkManager::defaultManager()
{
    return VLBookmarkManager(VLBookmarkContextManager::defaultManager().backgroundContext());
}

VLBookmarkManager::VLBookmarkManager(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    // The member is tested because the parameter has been moved from by now.
    VL_PARAMETER_ASSERT(m_context, "context");
}

bool VLBookmarkManager::createRootBookmarkIfNeeded(ErrorPtr* error) const
{
    return run(std::make_shared<VLCreateRootBookmarkOperation>(commandContext()), error);
}

// The parent may be left unset; it and the index go to the operation as given, with no check here.
ObjectID VLBookmarkManager::createBookmarkFolderWithTitle(const QString& title,
                                                          const std::optional<ObjectID>& parentBookmarkID,
                                                          qsizetype index, ErrorPtr* error) const
{
    return runWithID(
        std::make_shared<VLCreateBookmarkFolderOperation>(title, parentBookmarkID, index, commandContext()),
        error);
}

void VLBookmarkManager::createBookmarkFolderWithTitle(const QString& title,
                                                      const std::optional<ObjectID>& parentBookmarkID,
                                                      qsizetype index, IDCompletionHandler handler) const
{
    enqueueWithID(
        std::make_shared<VLCreateBookmarkFolderOperation>(title, parentBookmarkID, index, commandContext()),
        handler);
}

// The arguments change places on the way: the operation takes the repository before the title, the
// manager the title before the repository. No position can be given, unlike for a folder.
ObjectID VLBookmarkManager::createBookmarkWithTitle(const QString& title, const ObjectID& repositoryID,
                                                    const std::optional<ObjectID>& parentBookmarkID,
                                                    ErrorPtr* error) const
{
    return runWithID(
        std::make_shared<VLCreateBookmarkOperation>(repositoryID, title, parentBookmarkID, commandContext()),
        error);
}

void VLBookmarkManager::createBookmarkWithTitle(const QString& title, const ObjectID& repositoryID,
                                                const std::optional<ObjectID>& parentBookmarkID,
                                                IDCompletionHandler handler) const
{
    enqueueWithID(
        std::make_shared<VLCreateBookmarkOperation>(repositoryID, title, parentBookmarkID, commandContext()),
        handler);
}

// Runs on m_context outside the queue, so commands still waiting there are not reflected in the
// list.
std::optional<QList<ObjectID>> VLBookmarkManager::allBookmarkIDs(ErrorPtr* error) const
{
    std::optional<QList<ObjectID>> bookmarkIDs;
    m_context->performAndWait([&] {
        const auto bookmarks = VLBookmark::fetchAllBookmarksWithManagedObjectContext(*m_context, error);
        if (!bookmarks)
            return;
        // Made only once the fetch has succeeded: an engaged empty list means no bookmarks,
        // nullopt a failed read.
        bookmarkIDs.emplace();
        // Records belong to the context's queue, so their IDs are collected inside the block.
        for (const auto& bookmark : *bookmarks)
            bookmarkIDs->append(bookmark->objectID());
    });
    return bookmarkIDs;
}

// The read must succeed before anything is deleted. An empty list is not a failure: the optional
// is still engaged, so the delete operation runs with no IDs.
bool VLBookmarkManager::deleteAllBookmarks(ErrorPtr* error) const
{
    const auto bookmarkIDs = allBookmarkIDs(error);
    return bookmarkIDs && deleteBookmarksWithIDs(*bookmarkIDs, error);
}

// Only the deletion is queued; the read blocks the caller. When it fails, the handler runs on the
// calling thread before this returns, so a caller must be ready for an immediate answer.
void VLBookmarkManager::deleteAllBookmarksWithCompletionHandler(CompletionHandler handler) const
{
    ErrorPtr error;
    const auto bookmarkIDs = allBookmarkIDs(&error);
    if (!bookmarkIDs) {
        if (handler)
            handler(error);
        return;
    }
    deleteBookmarksWithIDs(*bookmarkIDs, std::move(handler));
}

bool VLBookmarkManager::deleteBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs, ErrorPtr* error) const
{
    return run(std::make_shared<VLDeleteBookmarksOperation>(commandContext(), bookmarkIDs), error);
}

void VLBookmarkManager::deleteBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs,
                                               CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLDeleteBookmarksOperation>(commandContext(), bookmarkIDs), std::move(handler));
}

bool VLBookmarkManager::renameBookmark(const ObjectID& bookmarkID, const QString& title,
                                       ErrorPtr* error) const
{
    return run(std::make_shared<VLRenameBookmarkOperation>(commandContext(), bookmarkID, title), error);
}

void VLBookmarkManager::renameBookmark(const ObjectID& bookmarkID, const QString& title,
                                       CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLRenameBookmarkOperation>(commandContext(), bookmarkID, title), std::move(handler));
}

// Hands over a single folder, where the overload below names the working tree and the git
// directory separately. The operation's constructor overloads take up the difference.
void VLBookmarkManager::locateRepositoryOfBookmark(const ObjectID& bookmarkID, const QUrl& folderURL,
                                                   CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLLocateRepositoryOperation>(commandContext(), bookmarkID, folderURL),
        std::move(handler));
}

void VLBookmarkManager::locateRepositoryOfBookmark(const ObjectID& bookmarkID,
                                                   const QUrl& workingTreeDirectoryURL,
                                                   const QUrl& gitDirectoryURL,
                                                   CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLLocateRepositoryOperation>(commandContext(), bookmarkID, workingTreeDirectoryURL,
                                                      gitDirectoryURL),
        std::move(handler));
}

// All the IDs go into one operation, so the move is one entry in the queue and gives one answer
// for the whole list.
bool VLBookmarkManager::moveBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs,
                                             const ObjectID& parentBookmarkID, qsizetype childIndex,
                                             ErrorPtr* error) const
{
    return run(std::make_shared<VLMoveBookmarksOperation>(commandContext(), bookmarkIDs, parentBookmarkID,
                                                          childIndex),
               error);
}

void VLBookmarkManager::moveBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs,
                                             const ObjectID& parentBookmarkID, qsizetype childIndex,
                                             CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLMoveBookmarksOperation>(commandContext(), bookmarkIDs, parentBookmarkID,
                                                   childIndex),
        std::move(handler));
}

bool VLBookmarkManager::sortChildBookmarksByNameOfParentBookmark(
    const std::optional<ObjectID>& parentBookmarkID, ErrorPtr* error) const
{
    return run(std::make_shared<VLSortChildBookmarksOperation>(commandContext(), parentBookmarkID), error);
}

void VLBookmarkManager::sortChildBookmarksByNameOfParentBookmark(
    const std::optional<ObjectID>& parentBookmarkID, CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLSortChildBookmarksOperation>(commandContext(), parentBookmarkID),
        std::move(handler));
}

std::optional<QList<ObjectID>>
VLBookmarkManager::importBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                                           const std::optional<ObjectID>& parentBookmarkID,
                                                           qsizetype childIndex, ErrorPtr* error) const
{
    // The operation is held in a local because its IDs are read after the run; commands without a
    // result pass theirs straight to run.
    const auto operation = std::make_shared<VLImportBookmarksOperation>(descriptions, parentBookmarkID,
                                                                        childIndex, commandContext());
    if (!run(operation, error))
        return std::nullopt;
    return operation->bookmarkIDs();
}

void VLBookmarkManager::importBookmarksFromBookmarkDescriptions(
    const QList<VLBookmarkDescription>& descriptions, const std::optional<ObjectID>& parentBookmarkID,
    qsizetype childIndex, IDsCompletionHandler handler) const
{
    enqueueWithIDs(std::make_shared<VLImportBookmarksOperation>(descriptions, parentBookmarkID, childIndex,
                                                                commandContext()),
                   handler);
}

bool VLBookmarkManager::createBackup(ErrorPtr* error) const
{
    const auto url = VLBookmarkConfig::defaultConfig().backupFileURL();
    // Tested before the operation is made: an empty QUrl is not a local file, and the constructor
    // of VLBackupBookmarksOperation asserts one.
    if (url.isEmpty()) {
        setError(error, missingBackupLocationError());
        return false;
    }
    return createBackupAtURL(url, error);
}

// The handler can be called in two ways: at once on the calling thread when no location is set,
// otherwise through the queue. VLBookmarkAction passes a handler that moves either answer to the
// main queue.
void VLBookmarkManager::createBackupWithCompletionHandler(CompletionHandler handler) const
{
    const auto url = VLBookmarkConfig::defaultConfig().backupFileURL();
    if (url.isEmpty()) {
        if (handler)
            handler(missingBackupLocationError());
        return;
    }
    createBackupAtURL(url, std::move(handler));
}

// The URL must name a local file; the operation's constructor asserts it on the calling thread,
// before the queue is involved.
bool VLBookmarkManager::createBackupAtURL(const QUrl& url, ErrorPtr* error) const
{
    return run(std::make_shared<VLBackupBookmarksOperation>(commandContext(), url), error);
}

void VLBookmarkManager::createBackupAtURL(const QUrl& url, CompletionHandler handler) const
{
    VLBookmarkQueue::sharedQueue().enqueueOperation(
        std::make_shared<VLBackupBookmarksOperation>(commandContext(), url), std::move(handler));
}

// Uses the same configured location as createBackup, so a backup written elsewhere with
// createBackupAtURL has to go through restoreBackupFromURL.
std::optional<QList<ObjectID>> VLBookmarkManager::restoreBackup(ErrorPtr* error) const
{
    const auto url = VLBookmarkConfig::defaultConfig().backupFileURL();
    if (url.isEmpty()) {
        setError(error, missingBackupLocationError());
        return std::nullopt;
    }
    return restoreBackupFromURL(url, error);
}

std::optional<QList<ObjectID>> VLBookmarkManager::restoreBackupFromURL(const QUrl& url, ErrorPtr* error) const
{
    const auto operation = std::make_shared<VLRestoreBookmarksOperation>(commandContext(), url);
    if (!run(operation, error))
        return std::nullopt;
    return operation->bookmarkIDs();
}

void VLBookmarkManager::restoreBackupFromURL(const QUrl& url, IDsCompletionHandler handler) const
{
    enqueueWithIDs(std::make_shared<VLRestoreBookmarksOperation>(commandContext(), url), handler);
}

// Asked for once per operation instead of sharing m_context. The backup operation shows why it
// matters: it rolls its context back when done, which in a shared context would also drop changes
// others had not saved.
std::shared_ptr<ManagedObjectContext> VLBookmarkManager::commandContext() const
{
    return VLCoreDataInitializer::makeCommandContext(m_context,
                                                     QStringLiteral("VLBookmarkManagerCommandContext"));
}

// The synchronous commands end here or in runWithID, and both use the queue that takes the
// asynchronous ones, so the two kinds pass through one place.
bool VLBookmarkManager::run(const std::shared_ptr<VLBookmarkOperation>& operation, ErrorPtr* error) const
{
    return VLBookmarkQueue::sharedQueue().runOperation(operation, error);
}
