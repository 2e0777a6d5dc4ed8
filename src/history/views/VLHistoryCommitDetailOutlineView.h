#pragma once

#include "VLDiffChunkContentRowHeightCache.h"
#include "VLHistoryCommitDetailItemControllerDelegate.h"

#include <QHash>
#include <QTreeWidget>
#include <memory>

class VLGitCommit;
class VLGitRepository;
class VLHistoryCommitDetailItemController;

// The detail of one commit: header, message, change summary and one row per changed file, which
// expands into the file's diff. It follows its item controller row by row, so rows kept across a
// load keep their expansion. Main thread.
class VLHistoryCommitDetailOutlineView : public QTreeWidget, private VLHistoryCommitDetailItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLHistoryCommitDetailOutlineView(const std::shared_ptr<VLGitRepository>& repository,
                                              QWidget* parent = nullptr);
    ~VLHistoryCommitDetailOutlineView() override;

    VLHistoryCommitDetailItemController& commitDetailItemController() const { return *m_itemController; }
    // Shows the commit (a null commit empties the outline) and loads its changes.
    void setCommit(const VLGitCommit& commit);
    // The outline row of a detail row, or null.
    QTreeWidgetItem* treeItemForItem(const Item& item) const { return m_treeItems.value(item.get()); }
    void setAllFileItemsExpanded(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void historyCommitDetailItemControllerDidDeleteItems(VLHistoryCommitDetailItemController*,
                                                         const QList<qsizetype>& indexes, const Item& parent) override;
    void historyCommitDetailItemControllerDidInsertItems(VLHistoryCommitDetailItemController*,
                                                         const QList<qsizetype>& indexes, const Item& parent) override;
    void historyCommitDetailItemControllerDidUpdateItems(VLHistoryCommitDetailItemController*,
                                                         const QList<Item>& formerItems) override;
    void historyCommitDetailItemControllerDidChangeItems(VLHistoryCommitDetailItemController*) override;
    void historyCommitDetailItemControllerDidReloadItems(VLHistoryCommitDetailItemController*) override;

    void reloadAllItems();
    QTreeWidgetItem* makeTreeItem(const Item& item);
    void forgetTreeItem(QTreeWidgetItem* treeItem);
    QWidget* makeCell(const Item& item);
    void updateHeightOfTreeItem(QTreeWidgetItem* treeItem);
    void updateExpandButton();
    Item itemOfTreeItem(const QTreeWidgetItem* treeItem) const;

    std::unique_ptr<VLHistoryCommitDetailItemController> m_itemController;
    QHash<VLHistoryCommitDetailItem*, QTreeWidgetItem*> m_treeItems;
    QHash<QTreeWidgetItem*, Item> m_items;
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
};
