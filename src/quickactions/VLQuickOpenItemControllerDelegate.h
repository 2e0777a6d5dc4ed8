#pragma once

#include <QList>

class VLQuickOpenItemController;

// The quick-open table, told how the item list changes.
class VLQuickOpenItemControllerDelegate {
public:
    virtual ~VLQuickOpenItemControllerDelegate() = default;
    // The list was replaced as a whole.
    virtual void quickOpenItemControllerDidReloadItems(VLQuickOpenItemController& controller) = 0;
    virtual void quickOpenItemControllerWillChangeItems(VLQuickOpenItemController& controller) = 0;
    // Indexes of the list before the step.
    virtual void quickOpenItemControllerDidDeleteItemsAtIndexes(VLQuickOpenItemController& controller,
                                                                const QList<qsizetype>& indexes) = 0;
    // Indexes of the list after the step.
    virtual void quickOpenItemControllerDidInsertItemsAtIndexes(VLQuickOpenItemController& controller,
                                                                const QList<qsizetype>& indexes) = 0;
    virtual void quickOpenItemControllerDidMoveItemAtIndex(VLQuickOpenItemController& controller,
                                                           qsizetype fromIndex, qsizetype toIndex) = 0;
    virtual void quickOpenItemControllerDidChangeItems(VLQuickOpenItemController& controller) = 0;
};
