/*
 * Asks the bookmark manager to point a bookmark's record at other folders. One constructor fills a
 * single chosen folder, the other a pair of directories, and main tells from the folder URL which
 * request to make.
 */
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

VLLocateRepositoryAction::VLLocateRepositoryAction(std::shared_ptr<VLBookmark> bookmark,
                                                   QUrl workingTreeDirectoryURL, QUrl gitDirectoryURL)
    : m_bookmark(std::move(bookmark))
    , m_workingTreeDirectoryURL(std::move(workingTreeDirectoryURL))
    , m_gitDirectoryURL(std::move(gitDirectoryURL))
{
    VL_PARAMETER_ASSERT(m_bookmark, "bookmark");
}

VLLocateRepositoryAction::~VLLocateRepositoryAction() = default;

void VLLocateRepositoryAction::main()
{
    // The constructor with two directories leaves the folder URL empty, which selects this branch.
    // The bookmark itself stays here; the manager gets its object ID.
    if (m_folderURL.isEmpty())
        bookmarkManager().locateRepositoryOfBookmark(m_bookmark->objectID(), m_workingTreeDirectoryURL,
                                                     m_gitDirectoryURL, mainQueueHandler());
    else
        bookmarkManager().locateRepositoryOfBookmark(m_bookmark->objectID(), m_folderURL, mainQueueHandler());
}
