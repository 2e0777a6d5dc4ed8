#pragma once

#include "VLQuickActionItem.h"

#include <QAbstractListModel>
#include <QList>

// The palette's rows for its table: each row's item, title, subtitle, icon and hint.
class VLQuickActionItemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        SubtitleRole = Qt::UserRole + 1,
        ActionInfoRole,
        // True for the row that says nothing was found.
        EmptyRowRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setItems(const QList<VLQuickActionItemPtr>& items);
    const QList<VLQuickActionItemPtr>& items() const { return m_items; }
    VLQuickActionItemPtr itemAtRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Only object and action rows may be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<VLQuickActionItemPtr> m_items;
};
