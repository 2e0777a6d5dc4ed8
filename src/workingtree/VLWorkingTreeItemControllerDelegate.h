#pragma once

#include <QList>

class VLWorkingTreeItem;
class VLWorkingTreeItemController;

// What the file list learns of its rows; every method is optional and runs on the main thread.
// Row changes come in the tree manager's steps (KDTreeManagerDelegate): announced before the rows
// change and reported after, one ascending run of indexes within the parent at a time (none: the
// root level), so that an item model follows them without a reset. A reload brackets its steps
// with will/did change; expanding and collapsing a folder report its children's insertion and
// removal the same way.
class VLWorkingTreeItemControllerDelegate {
public:
    virtual ~VLWorkingTreeItemControllerDelegate() = default;

    virtual void workingTreeItemControllerWillChangeItems(VLWorkingTreeItemController&) {}
    virtual void workingTreeItemControllerWillDeleteItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                                      const QList<int>& /*indexes*/,
                                                                      VLWorkingTreeItem* /*parent*/)
    {
    }
    virtual void workingTreeItemControllerDidDeleteItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                                     const QList<int>& /*indexes*/,
                                                                     VLWorkingTreeItem* /*parent*/)
    {
    }
    virtual void workingTreeItemControllerWillInsertItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                                      const QList<int>& /*indexes*/,
                                                                      VLWorkingTreeItem* /*parent*/)
    {
    }
    virtual void workingTreeItemControllerDidInsertItemsAtIndexPaths(VLWorkingTreeItemController&,
                                                                     const QList<int>& /*indexes*/,
                                                                     VLWorkingTreeItem* /*parent*/)
    {
    }
    // `toIndex` is the row's index once moved; rows move only within their parent.
    virtual void workingTreeItemControllerWillMoveItemAtIndex(VLWorkingTreeItemController&, int /*fromIndex*/,
                                                              VLWorkingTreeItem* /*fromParent*/,
                                                              int /*toIndex*/,
                                                              VLWorkingTreeItem* /*toParent*/)
    {
    }
    virtual void workingTreeItemControllerDidMoveItemAtIndex(VLWorkingTreeItemController&, int /*fromIndex*/,
                                                             VLWorkingTreeItem* /*fromParent*/,
                                                             int /*toIndex*/, VLWorkingTreeItem* /*toParent*/)
    {
    }
    // The parent's rows stay and only change places.
    virtual void workingTreeItemControllerWillReorderItems(VLWorkingTreeItemController&,
                                                           VLWorkingTreeItem* /*parent*/)
    {
    }
    virtual void workingTreeItemControllerDidReorderItems(VLWorkingTreeItemController&,
                                                          VLWorkingTreeItem* /*parent*/)
    {
    }
    // Rows whose entry or title changed in place.
    virtual void workingTreeItemControllerDidUpdateItems(VLWorkingTreeItemController&,
                                                         const QList<VLWorkingTreeItem*>& /*items*/)
    {
    }
    virtual void workingTreeItemControllerDidChangeItems(VLWorkingTreeItemController&) {}
    // Every row may have moved (the sort order changed); nothing was inserted or deleted.
    virtual void workingTreeItemControllerWillReloadItems(VLWorkingTreeItemController&) {}
    virtual void workingTreeItemControllerDidReloadItems(VLWorkingTreeItemController&) {}
};
