#pragma once

#include <QList>

class VLRepositorySidebarItem;
class VLRepositorySidebarItemsController;

// What the sidebar's item tree tells the view that shows it. Each change is announced before the
// tree changes ("will") and reported after ("did"), its rows one ascending run of positions within
// the parent (none: the root level). Main thread only.
class VLRepositorySidebarItemsControllerDelegate {
public:
    virtual ~VLRepositorySidebarItemsControllerDelegate() = default;

    // The whole tree is new: show it afresh.
    virtual void repositorySidebarItemsControllerDidReloadItems(VLRepositorySidebarItemsController&) {}
    virtual void repositorySidebarItemsControllerWillChangeItems(VLRepositorySidebarItemsController&) {}
    virtual void
    repositorySidebarItemsControllerWillDeleteItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                const QList<int>& /*indexes*/,
                                                                VLRepositorySidebarItem* /*parent*/)
    {
    }
    virtual void
    repositorySidebarItemsControllerDidDeleteItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                               const QList<int>& /*indexes*/,
                                                               VLRepositorySidebarItem* /*parent*/)
    {
    }
    virtual void
    repositorySidebarItemsControllerWillInsertItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                                const QList<int>& /*indexes*/,
                                                                VLRepositorySidebarItem* /*parent*/)
    {
    }
    virtual void
    repositorySidebarItemsControllerDidInsertItemsAtIndexPaths(VLRepositorySidebarItemsController&,
                                                               const QList<int>& /*indexes*/,
                                                               VLRepositorySidebarItem* /*parent*/)
    {
    }
    virtual void repositorySidebarItemsControllerWillMoveItemAtIndex(VLRepositorySidebarItemsController&,
                                                                     int /*fromIndex*/,
                                                                     VLRepositorySidebarItem*,
                                                                     int /*toIndex*/,
                                                                     VLRepositorySidebarItem*)
    {
    }
    virtual void repositorySidebarItemsControllerDidMoveItemAtIndex(VLRepositorySidebarItemsController&,
                                                                    int /*fromIndex*/,
                                                                    VLRepositorySidebarItem*, int /*toIndex*/,
                                                                    VLRepositorySidebarItem*)
    {
    }
    // The parent's rows stay and only change places.
    virtual void repositorySidebarItemsControllerWillReorderItems(VLRepositorySidebarItemsController&,
                                                                  VLRepositorySidebarItem* /*parent*/)
    {
    }
    virtual void repositorySidebarItemsControllerDidReorderItems(VLRepositorySidebarItemsController&,
                                                                 VLRepositorySidebarItem* /*parent*/)
    {
    }
    // Rows that stay, brought up to date (their badges may have changed).
    virtual void
    repositorySidebarItemsControllerDidUpdateItems(VLRepositorySidebarItemsController&,
                                                   const QList<VLRepositorySidebarItem*>& /*items*/,
                                                   VLRepositorySidebarItem* /*parent*/)
    {
    }
    virtual void repositorySidebarItemsControllerDidChangeItems(VLRepositorySidebarItemsController&) {}
};
