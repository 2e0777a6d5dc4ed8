/*
 * Marks the given bookmarks as deleted in one context block, saves them together, and posts the
 * change only if the save succeeded.
 */
#include "VLDeleteBookmarksOperation.h"

#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"

VLDeleteBookmarksOperation::VLDeleteBookmarksOperation(std::shared_ptr<ManagedObjectContext> context,
                                                       QList<ObjectID> bookmarkIDs)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkIDs(std::move(bookmarkIDs))
{
}

void VLDeleteBookmarksOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    context()->performAndWait([&] {
        for (const auto& bookmarkID : m_bookmarkIDs) {
            // Kept apart from error, so an ID that fails to load is skipped and doesn't fail the
            // whole operation.
            ErrorPtr lookupError;
            const auto bookmark = bookmarkWithID(bookmarkID, &lookupError);
            // Given a folder and a bookmark inside it, deleting the folder may already have taken
            // the second; isDeleted() avoids deleting it twice.
            if (bookmark && !bookmark->isRootBookmark() && !bookmark->isDeleted())
                context()->deleteObject(bookmark);
        }
        saveContext(&error);
    });
    if (error) {
        finishWithError(error);
        return;
    }
    VLUpdateChangeset changeset;
    changeset.addDeletedObjectIDs(m_bookmarkIDs);
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
