/*
 * Decides whether a drag over the outline may be dropped, with one check for rows and one for file
 * URLs. Both are functions without state that test the proposed parent and index before the
 * dragged content.
 */
#include "VLBookmarksSidebarDraggingValidator.h"

#include "VLBookmarksSidebarItem.h"
#include "VLGitRepository.h"

namespace VLBookmarksSidebarDraggingValidator {

bool validateDragOperationForDraggedItems(const Items& draggedItems,
                                          const std::shared_ptr<VLBookmarksSidebarItem>& proposedItem,
                                          qsizetype proposedChildIndex)
{
    // A row needs a parent item, so the top level is refused here.
    if (!proposedItem || draggedItems.isEmpty())
        return false;
    if (proposedChildIndex < 0 && !proposedItem->isBookmarkFolderType())
        return false;
    for (const auto& dragged : draggedItems) {
        if (dragged->isBookmarkRootFolderType() || dragged->identifier() == proposedItem->identifier() ||
            dragged->bookmark()->isDescendantOfBookmark(proposedItem->bookmark()))
            return false;
    }
    return true;
}

bool validateDragOperationForDraggedFileURLs(const QList<QUrl>& draggedFileURLs,
                                             const std::shared_ptr<VLBookmarksSidebarItem>& proposedItem,
                                             qsizetype proposedChildIndex)
{
    // With no parent, only a negative index goes on: null with -1 reaches the URL check, null with
    // 0 is refused.
    if (!proposedItem && proposedChildIndex >= 0)
        return false;
    if (proposedItem && proposedChildIndex < 0 && !proposedItem->isBookmarkFolderType())
        return false;
    return !validateDraggedFileURLs(draggedFileURLs).isEmpty();
}

QList<QUrl> validateDraggedFileURLs(const QList<QUrl>& draggedFileURLs)
{
    // A single URL is returned unchecked, so for one the position alone decides.
    if (draggedFileURLs.size() == 1)
        return draggedFileURLs;
    return VLGitRepository::validateFileURLs(draggedFileURLs, {}, nullptr);
}

} // namespace VLBookmarksSidebarDraggingValidator
