#pragma once

#include <QList>
#include <QUrl>
#include <memory>

class VLBookmarksSidebarItem;

// Where dragged rows and folders may be dropped on the repositories manager's outline. The proposed
// item is the parent of the drop (null: the outline's top level); the index counts among its
// children, negative for a drop onto the item itself.
namespace VLBookmarksSidebarDraggingValidator {
using Items = QList<std::shared_ptr<VLBookmarksSidebarItem>>;
// Between the children of the root or a folder, or onto a folder; never into a dragged row's subtree.
bool validateDragOperationForDraggedItems(const Items& draggedItems,
                                          const std::shared_ptr<VLBookmarksSidebarItem>& proposedItem,
                                          qsizetype proposedChildIndex);
// Onto the whole outline, onto a folder or between children, when any dragged folder counts.
bool validateDragOperationForDraggedFileURLs(const QList<QUrl>& draggedFileURLs,
                                             const std::shared_ptr<VLBookmarksSidebarItem>& proposedItem,
                                             qsizetype proposedChildIndex);
// One folder counts as it is (an offer to create a repository follows); of several, only those that
// are Git repositories themselves.
QList<QUrl> validateDraggedFileURLs(const QList<QUrl>& draggedFileURLs);
} // namespace VLBookmarksSidebarDraggingValidator
