#pragma once

#include "VLQuickOpenItem.h"

#include <QAbstractListModel>
#include <QList>

// Quick open's rows, changed step by step as the item controller reports, so that rows the user
// still sees stay where they are.
class VLQuickOpenItemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { LocationRole = Qt::UserRole + 1, GroupRole };

    using QAbstractListModel::QAbstractListModel;

    void reloadItems(const QList<VLQuickOpenItemPtr>& items);
    void deleteItemsAtIndexes(const QList<qsizetype>& indexes);
    void insertItemsAtIndexes(const QList<qsizetype>& indexes, const QList<VLQuickOpenItemPtr>& items);
    void moveItem(qsizetype fromIndex, qsizetype toIndex);
    VLQuickOpenItemPtr itemAtRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Group rows cannot be selected.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<VLQuickOpenItemPtr> m_items;
};
