#include "VLHistoryCommitListModel.h"

#include "Error.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryItemController.h"

#include <QCoreApplication>

VLHistoryCommitListModel::VLHistoryCommitListModel(VLHistoryItemController& itemController, QObject* parent)
    : QAbstractListModel(parent)
    , m_itemController(itemController)
{
    m_commitRows = m_itemController.items().size();
    m_extraRow = expectedExtraRow();
}

int VLHistoryCommitListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_commitRows + (m_extraRow ? 1 : 0));
}

VLHistoryCommitListModel::RowKind VLHistoryCommitListModel::rowKind(int row) const
{
    return row < m_commitRows ? RowKind::Commit : m_extraRow.value_or(RowKind::Empty);
}

const VLHistoryCommitItem& VLHistoryCommitListModel::commitItem(int row) const
{
    return m_itemController.items().at(row);
}

QString VLHistoryCommitListModel::messageText() const
{
    if (m_extraRow == RowKind::Loading)
        return QCoreApplication::translate("VLHistoryCommitListModel", "Loading Commits…");
    if (const ErrorPtr& error = m_itemController.error())
        return error->localizedDescription();
    return QCoreApplication::translate("VLHistoryCommitListModel", "No Commits");
}

QVariant VLHistoryCommitListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RowKind kind = rowKind(index.row());
    switch (role) {
    case RowKindRole:
        return int(kind);
    case CommitHashRole:
        return kind == RowKind::Commit ? QVariant(commitItem(index.row()).commit().commitHash()) : QVariant();
    case Qt::DisplayRole:
        return kind == RowKind::Commit ? commitItem(index.row()).commit().subject() : messageText();
    case Qt::ToolTipRole:
        return kind == RowKind::Commit ? QVariant(commitItem(index.row()).commit().message()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags VLHistoryCommitListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || rowKind(index.row()) != RowKind::Commit)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

bool VLHistoryCommitListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_itemController.hasAdditionalCommits() && !m_itemController.isLoading() &&
           m_commitRows > 0;
}

void VLHistoryCommitListModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_itemController.loadMoreItems();
}

void VLHistoryCommitListModel::setReloadObservers(std::function<void()> willReload,
                                                  std::function<void()> didReload)
{
    m_willReload = std::move(willReload);
    m_didReload = std::move(didReload);
}

std::optional<VLHistoryCommitListModel::RowKind> VLHistoryCommitListModel::expectedExtraRow() const
{
    if (m_itemController.isLoading() ||
        (m_itemController.hasAdditionalCommits() && !m_itemController.error()))
        return RowKind::Loading;
    if (m_itemController.items().isEmpty())
        return RowKind::Empty;
    return std::nullopt;
}

void VLHistoryCommitListModel::updateExtraRow()
{
    const std::optional<RowKind> expected = expectedExtraRow();
    if (expected == m_extraRow) {
        if (m_extraRow)
            Q_EMIT dataChanged(index(int(m_commitRows)), index(int(m_commitRows)));
        return;
    }
    const int row = int(m_commitRows);
    if (m_extraRow && expected) {
        m_extraRow = expected;
        Q_EMIT dataChanged(index(row), index(row));
    } else if (expected) {
        beginInsertRows({}, row, row);
        m_extraRow = expected;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_extraRow.reset();
        endRemoveRows();
    }
}

void VLHistoryCommitListModel::historyItemControllerDidReloadItems(VLHistoryItemController& controller)
{
    if (m_willReload)
        m_willReload();
    beginResetModel();
    m_commitRows = controller.items().size();
    m_extraRow = expectedExtraRow();
    m_graphColumnCount = 0;
    widenGraphForRows(0);
    endResetModel();
    if (m_didReload)
        m_didReload();
}

void VLHistoryCommitListModel::historyItemControllerDidInsertItems(VLHistoryItemController& controller,
                                                                   qsizetype first, qsizetype count)
{
    Q_UNUSED(controller)
    beginInsertRows({}, int(first), int(first + count - 1));
    m_commitRows = first + count;
    const int columns = m_graphColumnCount;
    widenGraphForRows(first);
    endInsertRows();
    if (columns != m_graphColumnCount && first > 0)
        Q_EMIT dataChanged(index(0), index(int(first) - 1));
}

void VLHistoryCommitListModel::widenGraphForRows(qsizetype first)
{
    const QList<VLHistoryCommitItem>& items = m_itemController.items();
    for (qsizetype row = first; row < m_commitRows; ++row) {
        const auto& lines = items[row].graphLines();
        if (!lines)
            continue;
        int columns = lines->commitIndex + 1;
        for (const ZODivCommitGraphLine& line : lines->commitLines)
            columns = std::max({columns, line.startIndex + 1, line.endIndex + 1});
        m_graphColumnCount = std::max(m_graphColumnCount, columns);
    }
}

void VLHistoryCommitListModel::historyItemControllerDidChangeLoadingState(VLHistoryItemController&)
{
    updateExtraRow();
}
