/*
 * Carries a new folder's title, parent and index to the bookmark manager, then turns the ID that
 * comes back into the bookmark object that bookmark() returns.
 */
#include "VLCreateBookmarkFolderAction.h"

#include "VLBookmark.h"

VLCreateBookmarkFolderAction::VLCreateBookmarkFolderAction(QString title,
                                                           std::shared_ptr<VLBookmark> parentBookmark,
                                                           qsizetype childIndex,
                                                           std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_title(std::move(title))
    , m_parentBookmark(std::move(parentBookmark))
    , m_childIndex(childIndex)
{
}

VLCreateBookmarkFolderAction::~VLCreateBookmarkFolderAction() = default;

void VLCreateBookmarkFolderAction::main()
{
    // The parent goes on as an ID rather than as an object; without a parent, nullopt asks for the
    // root.
    const auto parentID = m_parentBookmark ? std::optional(m_parentBookmark->objectID()) : std::nullopt;
    bookmarkManager().createBookmarkFolderWithTitle(m_title, parentID, m_childIndex,
                                                    mainQueueIDHandler([this](const ObjectID& bookmarkID) {
                                                        // Set before actionDidFinish(), so that bookmark()
                                                        // is filled by the time the action reports its end.
                                                        m_bookmark = bookmarkWithID(bookmarkID);
                                                        actionDidFinish();
                                                    }));
}
