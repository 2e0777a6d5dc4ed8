#pragma once

#include "VLHistoryCommitDetailItem.h"

#include <QList>
#include <memory>

class VLHistoryCommitDetailItemController;

// Told on the main thread of every change of the detail rows, as index sets within a parent row
// (null for the top level), so an outline can follow row by row.
class VLHistoryCommitDetailItemControllerDelegate {
public:
    using Item = std::shared_ptr<VLHistoryCommitDetailItem>;
    virtual ~VLHistoryCommitDetailItemControllerDelegate() = default;
    virtual void historyCommitDetailItemControllerWillChangeItems(VLHistoryCommitDetailItemController*) {}
    virtual void historyCommitDetailItemControllerDidDeleteItems(VLHistoryCommitDetailItemController*,
                                                                 const QList<qsizetype>&, const Item&)
    {
    }
    virtual void historyCommitDetailItemControllerDidInsertItems(VLHistoryCommitDetailItemController*,
                                                                 const QList<qsizetype>&, const Item&)
    {
    }
    // The rows given were replaced at their place (the former objects are given).
    virtual void historyCommitDetailItemControllerDidUpdateItems(VLHistoryCommitDetailItemController*,
                                                                 const QList<Item>&)
    {
    }
    virtual void historyCommitDetailItemControllerDidChangeItems(VLHistoryCommitDetailItemController*) {}
    virtual void historyCommitDetailItemControllerDidReloadItems(VLHistoryCommitDetailItemController*) {}
    virtual void historyCommitDetailItemControllerDidLoadChangesetItems(VLHistoryCommitDetailItemController*) {}
};
