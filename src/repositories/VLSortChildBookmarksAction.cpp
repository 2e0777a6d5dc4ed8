/*
 * Asks the bookmark manager to sort the children of one parent by name.
 */
#include "VLSortChildBookmarksAction.h"

#include "VLBookmark.h"

VLSortChildBookmarksAction::VLSortChildBookmarksAction(std::shared_ptr<VLBookmark> parentBookmark,
                                                       std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_parentBookmark(std::move(parentBookmark))
{
}

VLSortChildBookmarksAction::~VLSortChildBookmarksAction() = default;

void VLSortChildBookmarksAction::main()
{
    // A null parent is accepted by the constructor, so it is turned into an empty optional here
    // instead of being dereferenced.
    const auto parentID = m_parentBookmark ? std::optional(m_parentBookmark->objectID()) : std::nullopt;
    bookmarkManager().sortChildBookmarksByNameOfParentBookmark(parentID, mainQueueHandler());
}
