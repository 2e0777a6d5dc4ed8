#pragma once

#include <QtGlobal>

class VLHistoryItemController;

// Told on the main thread what changed in a history list's rows; every method is optional.
class VLHistoryItemControllerDelegate {
public:
    virtual ~VLHistoryItemControllerDelegate() = default;

    // A reload's rows are about to replace the rows (a view may keep the earlier ones meanwhile).
    virtual void historyItemControllerWillReloadItems(VLHistoryItemController&) {}
    // Every row may have changed (a reload, a new query).
    virtual void historyItemControllerDidReloadItems(VLHistoryItemController&) {}
    // The walk's rows gave way to the sorted ones: the rows above `first` stand as they were,
    // the others changed; there were `oldRowCount` rows.
    virtual void historyItemControllerDidSettleItems(VLHistoryItemController& controller, qsizetype first,
                                                     qsizetype oldRowCount)
    {
        Q_UNUSED(first)
        Q_UNUSED(oldRowCount)
        historyItemControllerDidReloadItems(controller);
    }
    // Rows were appended from `first` on.
    virtual void historyItemControllerDidInsertItems(VLHistoryItemController&, qsizetype first,
                                                     qsizetype count)
    {
        Q_UNUSED(first)
        Q_UNUSED(count)
    }
    // Loading began or ended, or the error changed.
    virtual void historyItemControllerDidChangeLoadingState(VLHistoryItemController&) {}
    virtual void historyItemControllerDidCountCommits(VLHistoryItemController&) {}
};
