/*
 * Sorts the children of one folder in the operation's context, saves, and then announces the
 * parent as updated. The context block passes its outcome out through the captured error and
 * parentID, and an error ends the operation before anything is posted.
 */
#include "VLSortChildBookmarksOperation.h"

#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"

VLSortChildBookmarksOperation::VLSortChildBookmarksOperation(std::shared_ptr<ManagedObjectContext> context,
                                                             std::optional<ObjectID> parentBookmarkID)
    : VLBookmarkOperation(std::move(context))
    , m_parentBookmarkID(std::move(parentBookmarkID))
{
}

void VLSortChildBookmarksOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    ObjectID parentID;
    context()->performAndWait([&] {
        const auto parent = parentBookmarkOrRoot(m_parentBookmarkID, &error);
        if (!parent)
            return;
        parent->sortChildBookmarksByName();
        // Only the ID leaves the block, not the managed object, and it is taken once the save has
        // succeeded.
        if (saveContext(&error))
            parentID = parent->objectID();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({parentID});
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
