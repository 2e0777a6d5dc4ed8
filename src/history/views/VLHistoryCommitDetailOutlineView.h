#pragma once

#include "KDItemViewActions.h"
#include "NotificationCenter.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLHistoryCommitDetailItemControllerDelegate.h"

#include <QHash>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <memory>

class VLGitCommit;
class VLGitRepository;
class VLHistoryCommitActionView;
class VLHistoryCommitDetailItemController;

// The detail of one commit: header, message, change summary and one row per changed file, which
// expands into the file's diff. It follows its item controller row by row, so rows kept across a
// load keep their expansion. File rows can be dragged out; what the drag carries comes from the
// owner. The actions row shows only once its owner fills it. A diff's lines stand on the diff
// styles' background (a theme's), the other rows on the outline's. Main thread.
class VLHistoryCommitDetailOutlineView : public KDItemViewActions<QTreeWidget>,
                                         private VLHistoryCommitDetailItemControllerDelegate {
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
    Item itemOfTreeItem(const QTreeWidgetItem* treeItem) const;
    // The file rows selected, in row order.
    QList<Item> selectedFileItems() const;
    // The file rows a command of the clicked row acts on: that row's alone, or the selected ones
    // when it is one of them.
    QList<Item> affectedFileItems() const;

    using ActionViewConfigurator = std::function<void(VLHistoryCommitActionView& actionView)>;
    using DragDataProvider = std::function<QMimeData*(const QList<Item>& fileItems)>;
    // Fills the actions row each time it is made; without one the row stays hidden.
    void setActionViewConfigurator(ActionViewConfigurator configurator)
    {
        m_actionViewConfigurator = std::move(configurator);
    }
    // Null while the actions row is not shown.
    VLHistoryCommitActionView* actionView() const;
    void setDragDataProvider(DragDataProvider provider) { m_dragDataProvider = std::move(provider); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

private:
    void pageThroughRows(bool isDownward);
    void historyCommitDetailItemControllerDidDeleteItems(VLHistoryCommitDetailItemController*,
                                                         const QList<qsizetype>& indexes,
                                                         const Item& parent) override;
    void historyCommitDetailItemControllerDidInsertItems(VLHistoryCommitDetailItemController*,
                                                         const QList<qsizetype>& indexes,
                                                         const Item& parent) override;
    void historyCommitDetailItemControllerDidUpdateItems(VLHistoryCommitDetailItemController*,
                                                         const QList<Item>& formerItems) override;
    void historyCommitDetailItemControllerDidChangeItems(VLHistoryCommitDetailItemController*) override;
    void historyCommitDetailItemControllerDidReloadItems(VLHistoryCommitDetailItemController*) override;

    void reloadAllItems();
    QTreeWidgetItem* makeTreeItem(const Item& item, int depth);
    void forgetTreeItem(QTreeWidgetItem* treeItem);
    void placeCell(QTreeWidgetItem* treeItem);
    void makeVisibleCells();
    struct VisibleSpan {
        int top;
        int bottom;
    };
    // Without a span every row's; y is the top of the next row. False once below the span.
    bool makeCellsOfRows(QTreeWidgetItem* parent, const VisibleSpan* span, int* y);
    int rowHeight(QTreeWidgetItem* treeItem, const Item& item) const;
    // The colour a selected row's texts take over the selection; none when the row is not selected.
    std::optional<QColor> highlightedTextColor(const QTreeWidgetItem* treeItem) const;
    static bool needsCellForHeight(const Item& item);
    static bool heightDependsOnWidth(const VLHistoryCommitDetailItem& item);
    static constexpr qsizetype EagerCellLimit = 200;
    QWidget* makeCell(const Item& item);
    void updateHeightOfTreeItem(QTreeWidgetItem* treeItem);
    void updateHeightOfTreeItem(QTreeWidgetItem* treeItem, int depth);
    // The header's Expand All / Collapse All and how many files it says are shown.
    void updateHeaderCell();
    void viewStylesDidChange();

    std::unique_ptr<VLHistoryCommitDetailItemController> m_itemController;
    QHash<VLHistoryCommitDetailItem*, QTreeWidgetItem*> m_treeItems;
    QHash<QTreeWidgetItem*, Item> m_items;
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
    int m_laidOutWidth = -1;
    ActionViewConfigurator m_actionViewConfigurator;
    DragDataProvider m_dragDataProvider;
    QPointer<QWidget> m_actionView;
    ObserverToken m_viewStylesObserver;
};
