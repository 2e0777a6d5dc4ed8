#include "VLLocateRepositoryAction.h"

#include "Assert.h"
#include "VLBookmark.h"

VLLocateRepositoryAction::VLLocateRepositoryAction(std::shared_ptr<VLBookmark> bookmark, QUrl folderURL,
                                                   std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_bookmark(std::move(bookmark))
    , m_folderURL(std::move(folderURL))
{
    VL_PARAMETER_ASSERT(m_bookmark, "bookmark");
}

VLLocateRepositoryAction::~VLLocateRepositoryAction() = default;

void VLLocateRepositoryAction::main()
{
    bookmarkManager().locateRepositoryOfBookmark(m_bookmark->objectID(), m_folderURL, mainQueueHandler());
}
