/*
 * Serves the palette's items to a list view as flat rows. Both data and flags look the item up by
 * row and cast it to VLQuickActionObjectItem: a row that passes gives its title, icon, subtitle
 * and hint and can be selected, while another item stands as the "No Matches" row.
 */
#include "VLQuickActionItemListModel.h"

#include "VLQuickActionObjectItem.h"
#include "VLQuickActionViewHelper.h"
#include "VLSingleLineText.h"

void VLQuickActionItemListModel::setItems(const QList<VLQuickActionItemPtr>& items)
{
    // The reset makes the view drop its selection, so the caller has to select a row again
    // afterwards.
    beginResetModel();
    m_items = items;
    endResetModel();
}

VLQuickActionItemPtr VLQuickActionItemListModel::itemAtRow(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items[row] : nullptr;
}

int VLQuickActionItemListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant VLQuickActionItemListModel::data(const QModelIndex& index, int role) const
{
    const auto item = itemAtRow(index.row());
    if (!item)
        return {};
    const auto row = std::dynamic_pointer_cast<VLQuickActionObjectItem>(item);
    // Answered before the two kinds of row part, so both give a bool here.
    if (role == EmptyRowRole)
        return !row;
    if (!row)
        return role == Qt::DisplayRole ? QVariant(tr("No Matches")) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return VLSingleLineText::fromText(row->title());
    case Qt::DecorationRole:
        return VLQuickActionViewHelper::iconForQuickActionItem(*row);
    case SubtitleRole:
        return VLQuickActionViewHelper::subtitleForQuickActionItem(*row);
    case ActionInfoRole:
        return VLQuickActionViewHelper::actionInfoForQuickActionItem(*row);
    default:
        return {};
    }
}

Qt::ItemFlags VLQuickActionItemListModel::flags(const QModelIndex& index) const
{
    // An index out of range gives a null item, which fails the cast too and so is not selectable.
    if (!std::dynamic_pointer_cast<VLQuickActionObjectItem>(itemAtRow(index.row())))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
