/*
 * Sends a selection of bookmarks to the bookmark manager to be moved under one parent. The objects
 * are held until main runs, and their IDs are what is passed on.
 */
#include "VLMoveBookmarksToParentBookmarkAction.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLBookmarkHelpers.h"

VLMoveBookmarksToParentBookmarkAction::VLMoveBookmarksToParentBookmarkAction(
    QList<std::shared_ptr<VLBookmark>> bookmarks, std::shared_ptr<VLBookmark> parentBookmark,
    qsizetype childIndex, std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_bookmarks(std::move(bookmarks))
    , m_parentBookmark(std::move(parentBookmark))
    , m_childIndex(childIndex)
{
    VL_PARAMETER_ASSERT(m_parentBookmark, "parentBookmark");
}

VLMoveBookmarksToParentBookmarkAction::~VLMoveBookmarksToParentBookmarkAction() = default;

void VLMoveBookmarksToParentBookmarkAction::main()
{
    QList<ObjectID> bookmarkIDs;
    // With a folder and a bookmark inside it both selected, only the folder's ID is sent; sending
    // both would pull the bookmark out of its folder.
    for (const auto& bookmark : VLBookmarkHelpers::normalizeBookmarkCollection(m_bookmarks))
        bookmarkIDs.append(bookmark->objectID());
    bookmarkManager().moveBookmarksWithIDs(bookmarkIDs, m_parentBookmark->objectID(), m_childIndex,
                                           mainQueueHandler());
}
