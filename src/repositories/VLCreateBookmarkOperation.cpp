/*
 * Looks up the repository, its possible bookmark and the parent in one context block, then creates
 * and saves a bookmark only if none was there. Errors leave the block through a captured variable,
 * and the operation finishes with them outside it.
 */
#include "VLCreateBookmarkOperation.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitRepository.h"

VLCreateBookmarkOperation::VLCreateBookmarkOperation(ObjectID repositoryID, QString title,
                                                     std::optional<ObjectID> parentBookmarkID,
                                                     std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkOperation(std::move(context))
    , m_repositoryID(std::move(repositoryID))
    , m_bookmarkTitle(std::move(title))
    , m_parentBookmarkID(std::move(parentBookmarkID))
{
    VL_PARAMETER_ASSERT(!m_repositoryID.isNull(), "repositoryID");
}

void VLCreateBookmarkOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    ObjectID bookmarkID;
    context()->performAndWait([&] {
        const auto repository = VLGitRepository::repositoryWithID(m_repositoryID, *context(), &error);
        if (!repository)
            return;
        // Tested before the parent is looked up, so a repository that has a bookmark succeeds even
        // with a parent ID that no longer loads, and the tree stays as it is.
        if (const auto existing = repository->bookmark()) {
            bookmarkID = existing->objectID();
            return;
        }
        const auto parent = parentBookmarkOrRoot(m_parentBookmarkID, &error);
        if (!parent)
            return;
        const auto bookmark = VLBookmark::bookmarkWithTitle(m_bookmarkTitle, repository, *context());
        // Index 0 puts the newest first: bookmarking A and then B in one parent lists B above A.
        parent->insertObjectInChildrenAtIndex(bookmark, 0);
        if (saveContext(&error))
            bookmarkID = bookmark->objectID();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    m_createdBookmarkID = bookmarkID;
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs({bookmarkID});
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
