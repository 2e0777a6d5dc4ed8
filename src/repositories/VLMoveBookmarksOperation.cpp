/*
 * Moves a list of bookmarks into one group as a contiguous run. A first pass loads and checks them
 * all, and a second pass changes the tree, so a refusal on the last bookmark still leaves the
 * first in place. A failed lookup is kept apart from the other errors: it does not stop the move
 * and is reported after the notification has been posted.
 */
#include "VLMoveBookmarksOperation.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"

namespace {

ErrorPtr refusedMoveError(const QString& reason)
{
    return VLAppErrors::appValidationErrorWithMessage(reason);
}

} // namespace

VLMoveBookmarksOperation::VLMoveBookmarksOperation(std::shared_ptr<ManagedObjectContext> context,
                                                   QList<ObjectID> bookmarkIDs, ObjectID parentBookmarkID,
                                                   qsizetype childIndex)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkIDs(std::move(bookmarkIDs))
    , m_parentBookmarkID(std::move(parentBookmarkID))
    , m_childIndex(childIndex)
{
    VL_PARAMETER_ASSERT(!m_parentBookmarkID.isNull(), "parentBookmarkID");
}

void VLMoveBookmarksOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    ErrorPtr lookupError;
    QList<ObjectID> movedIDs;
    context()->performAndWait([&] {
        const auto parent = bookmarkWithID(m_parentBookmarkID, &error);
        if (!parent)
            return;
        if (parent->isBookmark()) {
            error = refusedMoveError(QStringLiteral("A bookmark can only be moved into a group."));
            return;
        }
        QList<std::shared_ptr<VLBookmark>> moved;
        for (const auto& bookmarkID : m_bookmarkIDs) {
            ErrorPtr loadError;
            const auto bookmark = bookmarkWithID(bookmarkID, &loadError);
            if (!bookmark) {
                // With several failed lookups the last error is the one reported.
                lookupError = loadError;
                continue;
            }
            if (bookmark->isRootBookmark()) {
                error = refusedMoveError(QStringLiteral("The list of repositories itself cannot be moved."));
                return;
            }
            if (bookmark == parent || bookmark->isDescendantOfBookmark(parent)) {
                error = refusedMoveError(QStringLiteral("A group cannot be moved into itself."));
                return;
            }
            // An ID given twice is moved once, at its first position in the list.
            if (!moved.contains(bookmark))
                moved.append(bookmark);
        }
        const auto count = parent->childBookmarks().size();
        // A negative index, or one past the end, becomes the number of children, which appends.
        auto target = m_childIndex < 0 ? count : std::min(m_childIndex, count);
        for (const auto& bookmark : moved) {
            if (bookmark->parent() == parent) {
                const auto index = bookmark->sortingOrder();
                // Taking out a child that lies before the target shifts the target down by one.
                // With children A, B, C and target 3, moving A gives index 0 and target 2, so the
                // result is B, C, A; the target then returns to 3 for the next bookmark.
                if (index < target)
                    --target;
                parent->moveChildrenAtIndexes({index}, target);
            } else {
                parent->insertObjectInChildrenAtIndex(bookmark, target);
            }
            ++target;
            movedIDs.append(bookmark->objectID());
        }
        if (!saveContext(&error))
            movedIDs.clear();
    });
    if (error) {
        finishWithError(error);
        return;
    }
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs(movedIDs);
    // The parent is reported as updated only if something was moved into it.
    if (!movedIDs.isEmpty())
        changeset.addUpdatedObjectIDs({m_parentBookmarkID});
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
    if (lookupError)
        finishWithError(lookupError);
}
