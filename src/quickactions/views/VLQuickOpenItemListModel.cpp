#include "VLQuickOpenItemListModel.h"

#include "VLSingleLineText.h"
#include "VLQuickOpenViewHelpers.h"

void VLQuickOpenItemListModel::reloadItems(const QList<VLQuickOpenItemPtr>& items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

namespace {

// More runs than this, and one reset costs the table less than a step per run.
constexpr qsizetype MaximumRunCount = 64;

qsizetype runCount(const QList<qsizetype>& indexes)
{
    qsizetype runs = 0;
    for (qsizetype at = 0; at < indexes.size(); ++at)
        if (at == 0 || indexes[at] != indexes[at - 1] + 1)
            ++runs;
    return runs;
}

} // namespace

void VLQuickOpenItemListModel::deleteItemsAtIndexes(const QList<qsizetype>& indexes)
{
    if (runCount(indexes) > MaximumRunCount) {
        beginResetModel();
        QList<VLQuickOpenItemPtr> kept;
        kept.reserve(m_items.size() - indexes.size());
        qsizetype next = 0;
        for (qsizetype row = 0; row < m_items.size(); ++row) {
            if (next < indexes.size() && indexes[next] == row)
                ++next;
            else
                kept.append(m_items[row]);
        }
        m_items = kept;
        endResetModel();
        return;
    }
    // From the end, one run of neighbouring rows at a time.
    qsizetype end = indexes.size();
    while (end > 0) {
        qsizetype begin = end - 1;
        while (begin > 0 && indexes[begin - 1] == indexes[begin] - 1)
            --begin;
        const int first = int(indexes[begin]);
        const int last = int(indexes[end - 1]);
        beginRemoveRows({}, first, last);
        m_items.remove(first, last - first + 1);
        endRemoveRows();
        end = begin;
    }
}

void VLQuickOpenItemListModel::insertItemsAtIndexes(const QList<qsizetype>& indexes,
                                                    const QList<VLQuickOpenItemPtr>& items)
{
    // Each run copies the rows once: thousands of scattered runs (a cleared pattern) would copy
    // the whole list thousands of times.
    if (runCount(indexes) > MaximumRunCount) {
        beginResetModel();
        m_items = items;
        endResetModel();
        return;
    }
    qsizetype begin = 0;
    while (begin < indexes.size()) {
        qsizetype end = begin + 1;
        while (end < indexes.size() && indexes[end] == indexes[end - 1] + 1)
            ++end;
        const int first = int(indexes[begin]);
        const int last = int(indexes[end - 1]);
        beginInsertRows({}, first, last);
        // One copy per run: row by row, a long run at the top would move the rest once per row.
        m_items = m_items.first(first) + items.mid(first, last - first + 1) + m_items.sliced(first);
        endInsertRows();
        begin = end;
    }
}

void VLQuickOpenItemListModel::moveItem(qsizetype fromIndex, qsizetype toIndex)
{
    if (fromIndex == toIndex)
        return;
    beginMoveRows({}, int(fromIndex), int(fromIndex), {}, int(toIndex > fromIndex ? toIndex + 1 : toIndex));
    m_items.move(fromIndex, toIndex);
    endMoveRows();
}

VLQuickOpenItemPtr VLQuickOpenItemListModel::itemAtRow(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items[row] : nullptr;
}

int VLQuickOpenItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant VLQuickOpenItemListModel::data(const QModelIndex& index, int role) const
{
    const auto item = itemAtRow(index.row());
    if (!item)
        return {};
    switch (role) {
    // A folder name may hold a line break, which would cut the row's two lines.
    case Qt::DisplayRole:
        return VLSingleLineText::fromText(item->title());
    case Qt::DecorationRole:
        return VLQuickOpenViewHelpers::imageForQuickOpenItem(*item);
    case LocationRole:
        return VLSingleLineText::fromText(
            VLQuickOpenViewHelpers::repositoryLocationForQuickOpenItem(*item));
    case GroupRole:
        return item->isGroupItem();
    default:
        return {};
    }
}

Qt::ItemFlags VLQuickOpenItemListModel::flags(const QModelIndex& index) const
{
    const auto item = itemAtRow(index.row());
    if (!item || item->isGroupItem())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
