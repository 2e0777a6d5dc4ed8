#pragma once

#include <QList>

class VLCloneActivityItemController;

// Told on the main thread how the clone-activity rows changed: a whole reload, or steps between
// "will change" and "did change" (row indexes as each step leaves the list).
class VLCloneActivityItemControllerDelegate {
public:
    virtual ~VLCloneActivityItemControllerDelegate() = default;
    virtual void cloneActivityItemControllerDidReloadItems(VLCloneActivityItemController& controller) = 0;
    virtual void cloneActivityItemControllerWillChangeItems(VLCloneActivityItemController&) {}
    virtual void cloneActivityItemControllerDidDeleteItemsAtIndexes(VLCloneActivityItemController& controller,
                                                                    const QList<qsizetype>& indexes) = 0;
    virtual void cloneActivityItemControllerDidInsertItemsAtIndexes(VLCloneActivityItemController& controller,
                                                                    const QList<qsizetype>& indexes) = 0;
    virtual void cloneActivityItemControllerDidMoveItemAtIndex(VLCloneActivityItemController& controller,
                                                               qsizetype fromIndex, qsizetype toIndex) = 0;
    virtual void cloneActivityItemControllerDidUpdateItemsAtIndexes(VLCloneActivityItemController& controller,
                                                                    const QList<qsizetype>& indexes) = 0;
    virtual void cloneActivityItemControllerDidChangeItems(VLCloneActivityItemController&) {}
};
