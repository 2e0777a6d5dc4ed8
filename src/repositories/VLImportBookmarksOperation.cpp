/*
 * Creates the described bookmarks in one block on the context, saves them, and then publishes
 * their IDs. Errors inside the block are collected in a local variable and reported after it. The
 * result list and the update notification are reached only when no error was set.
 */
#include "VLImportBookmarksOperation.h"

#include "VLBookmark.h"
#include "VLBookmarkImporter.h"
#include "VLBookmarkNotificationManager.h"

VLImportBookmarksOperation::VLImportBookmarksOperation(QList<VLBookmarkDescription> bookmarkDescriptions,
                                                       std::optional<ObjectID> parentBookmarkID,
                                                       qsizetype childIndex,
                                                       std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkDescriptions(std::move(bookmarkDescriptions))
    , m_parentBookmarkID(std::move(parentBookmarkID))
    , m_childIndex(childIndex)
{
}

void VLImportBookmarksOperation::executeBookmarkOperation()
{
    importDescriptions(m_bookmarkDescriptions);
}

void VLImportBookmarksOperation::importDescriptions(const QList<VLBookmarkDescription>& descriptions)
{
    ErrorPtr error;
    QList<ObjectID> createdIDs;
    // The block runs to its end before this call returns, so it can capture the locals by
    // reference. A return inside it leaves only the block, which is why the error is examined
    // again below.
    context()->performAndWait([&] {
        const auto parent = parentBookmarkOrRoot(m_parentBookmarkID, &error);
        if (!parent) {
            context()->rollback();
            return;
        }
        const auto created =
            VLBookmarkImporter::createBookmarksFromBookmarkDescriptions(descriptions, parent, m_childIndex, &error);
        if (!created) {
            // Discards bookmarks already made before the failure, so that a later save of this
            // context does not store half an import.
            context()->rollback();
            return;
        }
        if (!saveContext(&error))
            return;
        // IDs are gathered only after a successful save.
        for (const auto& bookmark : *created)
            createdIDs.append(bookmark->objectID());
    });
    if (error) {
        finishWithError(error);
        return;
    }
    m_bookmarkIDs = createdIDs;
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs(createdIDs);
    // Announced after the save, so receivers are told of bookmarks that are already stored.
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
