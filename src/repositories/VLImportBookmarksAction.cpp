/*
 * Passes the descriptions to the bookmark manager and finishes when the new bookmarks' IDs come
 * back.
 */
#include "VLImportBookmarksAction.h"

#include "VLBookmark.h"

VLImportBookmarksAction::VLImportBookmarksAction(QList<VLBookmarkDescription> bookmarkDescriptions,
                                                 std::shared_ptr<VLBookmark> parentBookmark,
                                                 std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_bookmarkDescriptions(std::move(bookmarkDescriptions))
    , m_parentBookmark(std::move(parentBookmark))
{
}

VLImportBookmarksAction::~VLImportBookmarksAction() = default;

void VLImportBookmarksAction::main()
{
    // The manager is given the parent's ID instead of the object; no parent becomes no ID.
    const auto parentID = m_parentBookmark ? std::optional(m_parentBookmark->objectID()) : std::nullopt;
    bookmarkManager().importBookmarksFromBookmarkDescriptions(
        m_bookmarkDescriptions, parentID, 0, mainQueueIDsHandler([this](const QList<ObjectID>& bookmarkIDs) {
            // The bookmarks are looked up before finishing, so createdBookmarks is filled by the
            // time the action reports its end.
            m_createdBookmarks = bookmarksWithIDs(bookmarkIDs);
            actionDidFinish();
        }));
}
