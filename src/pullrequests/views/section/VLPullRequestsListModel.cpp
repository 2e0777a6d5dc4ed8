/*
 * Presents the item controller's rows to a Qt view from a separate copy, so that the count Qt sees
 * changes exactly between a begin and an end call. The controller's rows are already those after
 * the change when a step arrives, so deletions work on the copy alone, while insertions and
 * refreshes fetch their items from the controller. Steps must arrive in the order in which they
 * are reported, since each one's indexes refer to the rows left by the one before. A row that is
 * no pull-request item counts as the placeholder.
 */
#include "VLPullRequestsListModel.h"

#include "VLBadgeHelpers.h"
#include "VLBadgeItem.h"
#include "VLPullRequestOneLineText.h"
#include "VLPullRequestsEmptyItem.h"
#include "VLPullRequestsItemController.h"
#include "VLPullRequestsPullRequestItem.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"

#include <algorithm>

VLPullRequestsListModel::VLPullRequestsListModel(VLPullRequestsItemController& itemController, QObject* parent)
    : QAbstractListModel(parent)
    , m_itemController(itemController)
{
}

int VLPullRequestsListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children: Qt passes a valid parent to ask for those of a row, and the answer
    // must be 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

std::shared_ptr<VLPullRequestsItem> VLPullRequestsListModel::itemAtRow(int row) const
{
    // Out-of-range rows, such as the -1 of an invalid index, give null, so callers test the item
    // and not the row.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

int VLPullRequestsListModel::rowForIdentifier(const QString& identifier) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row)->identifier() == identifier)
            return row;
    return -1;
}

QVariant VLPullRequestsListModel::data(const QModelIndex& index, int role) const
{
    const auto item = index.isValid() ? itemAtRow(index.row()) : nullptr;
    if (!item)
        return {};
    // Null for the placeholder row; the cast is how the roles below tell the two kinds of row
    // apart.
    const auto pullRequestItem = std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(item);
    switch (role) {
    case Qt::DisplayRole:
        if (pullRequestItem)
            return VLPullRequestOneLineText(pullRequestItem->title());
        return m_isLoading ? tr("Loading Pull Requests…") : tr("No Pull Requests");
    case Qt::ToolTipRole:
        return pullRequestItem ? pullRequestItem->title() : QVariant();
    case InfoRole:
        return pullRequestItem ? VLPullRequestOneLineText(pullRequestItem->info()) : QVariant();
    case BadgeRole:
        if (pullRequestItem && pullRequestItem->servicePullRequest())
            return VLBadgeHelpers::badgeItemForPullRequest(*pullRequestItem->servicePullRequest())->title();
        return {};
    case BadgeColorsRole:
        if (pullRequestItem && pullRequestItem->servicePullRequest()) {
            const auto badge =
                VLBadgeHelpers::badgeItemForPullRequest(*pullRequestItem->servicePullRequest());
            // The order is a contract with whoever reads the role by position: text, background,
            // selected text, selected background.
            return QVariantList{badge->textColor, badge->backgroundColor, badge->selectedTextColor,
                                badge->selectedBackgroundColor};
        }
        return {};
    case IdentifierRole:
        return item->identifier();
    case AvatarURLRole:
    case AvatarNameRole: {
        const auto user = pullRequestItem && pullRequestItem->servicePullRequest()
                              ? pullRequestItem->servicePullRequest()->user()
                              : nullptr;
        if (role == AvatarURLRole)
            return user ? user->avatarURL() : QVariant();
        return user && !user->fullName().isEmpty() ? user->fullName() : pullRequestItem->userName();
    }
    case IsPlaceholderRole:
        return !pullRequestItem;
    default:
        return {};
    }
}

Qt::ItemFlags VLPullRequestsListModel::flags(const QModelIndex& index) const
{
    const auto item = index.isValid() ? itemAtRow(index.row()) : nullptr;
    // Without flags the placeholder can be neither selected nor made current by a click.
    if (!std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(item))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void VLPullRequestsListModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    // The loading state shows in the placeholder's text alone, so pull-request rows are not
    // repainted.
    for (int row = 0; row < m_rows.size(); ++row)
        if (!std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(m_rows.at(row)))
            Q_EMIT dataChanged(index(row), index(row), {Qt::DisplayRole});
}

void VLPullRequestsListModel::reloadRows()
{
    // A reset makes the view forget its selection and current row; whoever wants them kept must
    // note them beforehand and set them again.
    beginResetModel();
    m_rows = m_itemController.items();
    endResetModel();
}

void VLPullRequestsListModel::deleteRows(const QList<qsizetype>& indexes)
{
    QList<qsizetype> descending = indexes;
    // Going from the highest index down keeps the remaining ones valid. For {1, 3}, row 3 goes
    // first and then row 1; the other way round, removing 1 would shift the old row 3 to 2.
    std::sort(descending.begin(), descending.end(), std::greater<>());
    for (const qsizetype index : descending) {
        if (index < 0 || index >= m_rows.size())
            continue;
        beginRemoveRows({}, int(index), int(index));
        m_rows.removeAt(index);
        endRemoveRows();
    }
}

void VLPullRequestsListModel::insertRows(const QList<qsizetype>& indexes)
{
    // The indexes are those of the controller's rows after the step, ascending.
    const auto& items = m_itemController.items();
    for (const qsizetype index : indexes) {
        // An index equal to the row count appends. With rows A, D and the controller at A, B, C,
        // D, the indexes {1, 2} put B at 1 and then C at 2.
        if (index < 0 || index > m_rows.size() || index >= items.size())
            continue;
        beginInsertRows({}, int(index), int(index));
        m_rows.insert(index, items.at(index));
        endInsertRows();
    }
}

void VLPullRequestsListModel::moveRow(qsizetype fromIndex, qsizetype toIndex)
{
    if (fromIndex == toIndex || fromIndex < 0 || toIndex < 0 || fromIndex >= m_rows.size() || toIndex >= m_rows.size())
        return;
    // Qt names the row before which the moved row lands, in the rows before the move.
    beginMoveRows({}, int(fromIndex), int(fromIndex), {}, int(toIndex > fromIndex ? toIndex + 1 : toIndex));
    // QList::move takes the final position, unlike beginMoveRows. Moving 1 to 3 tells Qt 4 and the
    // list 3; moving 3 to 1 tells both 1. Equal indexes are turned away above, because
    // beginMoveRows refuses a move onto itself.
    m_rows.move(fromIndex, toIndex);
    endMoveRows();
}

void VLPullRequestsListModel::refreshRows(const QList<qsizetype>& indexes)
{
    const auto& items = m_itemController.items();
    for (const qsizetype index : indexes) {
        if (index < 0 || index >= m_rows.size())
            continue;
        // The item object may have been replaced, so the copy takes the controller's current one
        // before the view is told to read the row again.
        if (index < items.size())
            m_rows[index] = items.at(index);
        Q_EMIT dataChanged(this->index(int(index)), this->index(int(index)));
    }
}
