/*
 * Passes a rename on to the bookmark manager, naming the bookmark by its object ID; the title goes
 * through as given, with no trimming or check for emptiness here.
 */
#include "VLRenameBookmarkAction.h"

#include "Assert.h"
#include "VLBookmark.h"

VLRenameBookmarkAction::VLRenameBookmarkAction(std::shared_ptr<VLBookmark> bookmark, QString title,
                                               std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_bookmark(std::move(bookmark))
    , m_title(std::move(title))
{
    VL_PARAMETER_ASSERT(m_bookmark, "bookmark");
}

VLRenameBookmarkAction::~VLRenameBookmarkAction() = default;

void VLRenameBookmarkAction::main()
{
    bookmarkManager().renameBookmark(m_bookmark->objectID(), m_title, mainQueueHandler());
}
