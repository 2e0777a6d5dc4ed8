#pragma once

#include "KDListManager.h"
#include "KDListManagerDelegate.h"
#include "VLCloneActivityItem.h"

#include <QList>
#include <memory>

class VLCloneActivityItemControllerDelegate;
class VLGitCloneActivityManager;

// The rows of the clone-activity list, in the store's order (newest first). A reload changes the
// rows in steps, so that a table following it keeps its rows, and with them the user's selection:
// rows gone are deleted, kept ones moved into the new order, new ones inserted, and then every kept
// row is reported for its record's new state. Main thread.
class VLCloneActivityItemController : public KDListManagerDelegate {
public:
    explicit VLCloneActivityItemController(VLGitCloneActivityManager& cloneActivityManager);

    void setDelegate(VLCloneActivityItemControllerDelegate* delegate) { m_delegate = delegate; }
    const QList<std::shared_ptr<VLCloneActivityItem>>& items() const { return m_items; }
    // The item of a row; none outside the list.
    std::shared_ptr<VLCloneActivityItem> itemAtIndex(qsizetype index) const;
    void reload();

    void listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override;
    void listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override;
    void listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex, const List& list) override;

private:
    void setItemsFromList(const List& list);

    VLGitCloneActivityManager& m_cloneActivityManager;
    VLCloneActivityItemControllerDelegate* m_delegate = nullptr;
    QList<std::shared_ptr<VLCloneActivityItem>> m_items;
    KDListManager m_listManager{this};
};
