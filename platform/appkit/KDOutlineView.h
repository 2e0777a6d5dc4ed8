#pragma once

#include "KDItemViewActions.h"

#include <QModelIndexList>
#include <QTreeView>

// A tree of items over an item model, selected by whole rows.
class KDOutlineView : public KDItemViewActions<QTreeView> {
    Q_OBJECT
public:
    explicit KDOutlineView(QWidget* parent = nullptr);

    // The selected items (first column) in tree order.
    QModelIndexList selectedItems() const;
    QModelIndex selectedItem() const;
    void selectItems(const QModelIndexList& items, bool byExtendingSelection = false);
    // Expands the item's ancestors too, so that the item is shown.
    void revealItem(const QModelIndex& item);
    bool isItemExpanded(const QModelIndex& item) const { return isExpanded(item); }
};
