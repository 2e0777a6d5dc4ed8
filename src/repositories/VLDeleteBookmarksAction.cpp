/*
 * Deletes bookmarks in up to three steps: cancel running clones, remove the given repositories'
 * records, then delete the bookmarks that are left. Each step depends on the one before, and an
 * error while removing records ends the action with no bookmark deletion requested.
 */
#include "VLDeleteBookmarksAction.h"

#include "VLBookmark.h"
#include "VLGitCloneActivity.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"

VLDeleteBookmarksAction::VLDeleteBookmarksAction(QList<std::shared_ptr<VLBookmark>> bookmarks,
                                                 QList<std::shared_ptr<VLGitRepository>> removedRepositories,
                                                 std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_bookmarks(std::move(bookmarks))
    , m_removedRepositories(std::move(removedRepositories))
{
}

VLDeleteBookmarksAction::~VLDeleteBookmarksAction() = default;

namespace {

// One canceller shared by all actions. As a static inside a function it is built on first use, so
// setting it doesn't depend on the order in which globals are initialised.
std::function<void(const QString&)>& cloneCanceller()
{
    static std::function<void(const QString&)> canceller;
    return canceller;
}

} // namespace

void VLDeleteBookmarksAction::setCloneCanceller(std::function<void(const QString& cloneIdentifier)> canceller)
{
    cloneCanceller() = std::move(canceller);
}

void VLDeleteBookmarksAction::main()
{
    // Without a canceller, bookmarks of repositories being cloned are deleted like the others.
    // With one, a list of A (cloning) and B cancels A's clone and leaves only B to delete.
    if (cloneCanceller()) {
        QList<std::shared_ptr<VLBookmark>> remaining;
        for (const auto& bookmark : m_bookmarks) {
            const auto repository = bookmark->repository();
            if (repository && repository->isCloning())
                cloneCanceller()(repository->cloneActivity()->uuid());
            else
                remaining.append(bookmark);
        }
        m_bookmarks = remaining;
    }
    if (m_removedRepositories.isEmpty()) {
        deleteBookmarks();
        return;
    }
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    repositoryManager().removeRepositories(m_removedRepositories, [this, weakSelf](const ErrorPtr& error) {
        if (!weakSelf.lock())
            return;
        if (error)
            actionDidFailWithError(error);
        else
            deleteBookmarks();
    });
}

void VLDeleteBookmarksAction::deleteBookmarks()
{
    QList<ObjectID> bookmarkIDs;
    for (const auto& bookmark : m_bookmarks)
        bookmarkIDs.append(bookmark->objectID());
    // Called for an empty list too, for instance when every bookmark was a running clone, because
    // the action waits for this completion.
    bookmarkManager().deleteBookmarksWithIDs(bookmarkIDs, mainQueueHandler());
}
