/*
 * Receives the item controller's changes as a bracketed sequence: will change, then per parent
 * deletions, insertions and updates, then did change. The empty defaults let a receiver override
 * only what it needs.
 */
#pragma once

#include <QList>
#include <memory>

class VLBookmarksSidebarItem;
class VLBookmarksSidebarItemController;

// What the item controller reports to the outline, on the main thread. A parent of null is the
// top level; indexes are positions in the parent's children, deletions before insertions.
class VLBookmarksSidebarItemControllerDelegate {
public:
    virtual ~VLBookmarksSidebarItemControllerDelegate() = default;
    // Sent once, after the first load, in place of index changes.
    virtual void bookmarksSidebarItemControllerDidReloadItems(VLBookmarksSidebarItemController&) {}
    // These pairs nest: each folder level sends its own pair inside that of the whole change.
    virtual void bookmarksSidebarItemControllerWillChangeItems(VLBookmarksSidebarItemController&) {}
    // Indexes are ascending and count in the list before the deletion, though the parent already
    // holds the shortened list.
    virtual void bookmarksSidebarItemControllerDidDeleteItems(VLBookmarksSidebarItemController&,
                                                              const QList<qsizetype>& indexes,
                                                              const std::shared_ptr<VLBookmarksSidebarItem>& parent)
    {
        Q_UNUSED(indexes) Q_UNUSED(parent)
    }
    // Indexes count in the finished list, which the parent already holds.
    virtual void bookmarksSidebarItemControllerDidInsertItems(VLBookmarksSidebarItemController&,
                                                              const QList<qsizetype>& indexes,
                                                              const std::shared_ptr<VLBookmarksSidebarItem>& parent)
    {
        Q_UNUSED(indexes) Q_UNUSED(parent)
    }
    virtual void bookmarksSidebarItemControllerDidUpdateItems(VLBookmarksSidebarItemController&,
                                                              const QList<std::shared_ptr<VLBookmarksSidebarItem>>& items)
    {
        Q_UNUSED(items)
    }
    virtual void bookmarksSidebarItemControllerDidChangeItems(VLBookmarksSidebarItemController&) {}
};
