#pragma once

#include <QList>

class KDTreeManager;
class KDTreeNode;

// What a tree manager tells the party that shows its tree. Every report is optional. Rows change
// in steps an item model can follow one by one: each step is announced before the manager's child
// lists change ("will") and reported after ("did"), with its rows as one ascending run of indexes
// within the parent (none: the root level) as they are at that moment. Within one update, deletions
// come first (the last run first), then moves, then insertions (the first run first), level by
// level from the top, and the nodes brought up to date come last in one report. A level whose new
// order takes more than a few moves is reported as one reorder instead of its moves.
class KDTreeManagerDelegate {
public:
    virtual ~KDTreeManagerDelegate() = default;

    // Brings a node the tree holds up to date from a new node of the same identifier; answers
    // whether anything it shows changed (only then is it reported as updated).
    virtual bool treeManagerUpdateItem(KDTreeManager&, KDTreeNode& /*item*/, const KDTreeNode& /*withItem*/)
    {
        return false;
    }
    virtual void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& /*indexes*/,
                                                        KDTreeNode* /*parent*/)
    {
    }
    virtual void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& /*indexes*/,
                                                       KDTreeNode* /*parent*/)
    {
    }
    virtual void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& /*indexes*/,
                                                        KDTreeNode* /*parent*/)
    {
    }
    virtual void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& /*indexes*/,
                                                       KDTreeNode* /*parent*/)
    {
    }
    // `toIndex` is the node's index once moved.
    virtual void treeManagerWillMoveItemAtIndex(KDTreeManager&, int /*fromIndex*/, KDTreeNode* /*fromParent*/,
                                                int /*toIndex*/, KDTreeNode* /*toParent*/)
    {
    }
    virtual void treeManagerDidMoveItemAtIndex(KDTreeManager&, int /*fromIndex*/, KDTreeNode* /*fromParent*/,
                                               int /*toIndex*/, KDTreeNode* /*toParent*/)
    {
    }
    // The parent's children keep their nodes and change only their places, as in a layout change of
    // that level: no row is deleted or inserted between the two reports.
    virtual void treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* /*parent*/) {}
    virtual void treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* /*parent*/) {}
    virtual void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& /*items*/) {}
};
