/*
 * Loads a bookmark by its ID, sets its name and saves, all in one block on the context. Observers
 * are notified only after the save, outside the block.
 */
#include "VLRenameBookmarkOperation.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"

VLRenameBookmarkOperation::VLRenameBookmarkOperation(std::shared_ptr<ManagedObjectContext> context,
                                                     ObjectID bookmarkID, QString title)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkID(std::move(bookmarkID))
    , m_bookmarkTitle(std::move(title))
{
    VL_PARAMETER_ASSERT(!m_bookmarkID.isNull(), "bookmarkID");
}

void VLRenameBookmarkOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    context()->performAndWait([&] {
        const auto bookmark = bookmarkWithID(m_bookmarkID, &error);
        if (!bookmark)
            return;
        bookmark->setName(m_bookmarkTitle);
        // A failed save is noticed through the error, which is tested after the block and keeps
        // the notification from being posted.
        saveContext(&error);
    });
    if (error) {
        finishWithError(error);
        return;
    }
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({m_bookmarkID});
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
