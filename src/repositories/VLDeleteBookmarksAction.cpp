#include "VLDeleteBookmarksAction.h"

#include "VLBookmark.h"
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

// Pending(clone): a bookmark whose repository is being cloned cancels that clone instead.
void VLDeleteBookmarksAction::main()
{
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
    bookmarkManager().deleteBookmarksWithIDs(bookmarkIDs, mainQueueHandler());
}
