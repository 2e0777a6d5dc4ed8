/*
 * Creates the folder, inserts it in its parent and saves, all inside one performAndWait() block;
 * the result or the error is handled once that block has returned.
 */
#include "VLCreateBookmarkFolderOperation.h"

#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"

VLCreateBookmarkFolderOperation::VLCreateBookmarkFolderOperation(
    QString title, std::optional<ObjectID> parentBookmarkID, qsizetype childIndex,
    std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkTitle(std::move(title))
    , m_parentBookmarkID(std::move(parentBookmarkID))
    , m_childIndex(childIndex)
{
}

void VLCreateBookmarkFolderOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    ObjectID createdID;
    context()->performAndWait([&] {
        const auto parent = parentBookmarkOrRoot(m_parentBookmarkID, &error);
        if (!parent)
            return;
        const auto folder = VLBookmark::bookmarkFolderWithTitle(m_bookmarkTitle, *context());
        // A negative index is raised to 0, so -1 puts the folder at the top.
        parent->insertObjectInChildrenAtIndex(folder, std::max<qsizetype>(m_childIndex, 0));
        // The ID is taken only after a successful save; otherwise error is what the code below
        // acts on.
        if (saveContext(&error))
            createdID = folder->objectID();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    m_createdBookmarkID = createdID;
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs({createdID});
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
