#pragma once

#include <QList>

class VLPullRequestsItemController;

// What the item controller tells the list that shows its rows, on the main thread. A reload is
// either one DidReloadItems (show everything anew) or WillChange, the steps, DidChange.
class VLPullRequestsItemControllerDelegate {
public:
    virtual ~VLPullRequestsItemControllerDelegate() = default;
    virtual void pullRequestsItemControllerDidReloadItems(VLPullRequestsItemController&) {}
    virtual void pullRequestsItemControllerWillChangeItems(VLPullRequestsItemController&) {}
    virtual void pullRequestsItemControllerDidDeleteItemsAtIndexes(VLPullRequestsItemController&,
                                                                   const QList<qsizetype>&)
    {
    }
    virtual void pullRequestsItemControllerDidInsertItemsAtIndexes(VLPullRequestsItemController&,
                                                                   const QList<qsizetype>&)
    {
    }
    virtual void pullRequestsItemControllerDidMoveItemAtIndex(VLPullRequestsItemController&, qsizetype, qsizetype) {}
    virtual void pullRequestsItemControllerDidUpdateItemsAtIndexes(VLPullRequestsItemController&,
                                                                   const QList<qsizetype>&)
    {
    }
    virtual void pullRequestsItemControllerDidChangeItems(VLPullRequestsItemController&) {}
};
