/*
 * Presents the item controller's tree of working-tree nodes to Qt's item views without keeping
 * rows of its own. An index carries the address of its node, and the way back from node to row
 * goes through a cache filled on demand. Changes to the tree arrive as pairs of will and did
 * delegate calls, which open and close the matching Qt model operation; the did call drops the
 * cached rows before closing it. A click on a box leaves through the staging handler, and a state
 * set by markRow() overrides the computed one until reload().
 */
#include "VLWorkingCopyFileListModel.h"

#include "KDTreeManager.h"
#include "VLGitFileIcons.h"
#include "VLGitRepository.h"
#include "VLReorderedTreeLevel.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "VLWorkingCopyViewStyles.h"
#include "VLWorkingTreeItem.h"
#include "VLWorkingTreeItemController.h"
#include "VLWorkingTreeItemLoader.h"

#include <QMimeData>
#include <QSet>
#include <QUrl>
#include <utility>

namespace {

// The node address is the same in both columns, so callers need not move to column 0 first. An
// invalid index gives null; an index of another model must not come here, because the cast can't
// tell it apart.
const VLWorkingTreeItem* asItem(const QModelIndex& index)
{
    return static_cast<const VLWorkingTreeItem*>(index.internalPointer());
}

} // namespace

VLWorkingCopyFileListModel::VLWorkingCopyFileListModel(std::shared_ptr<VLGitRepository> repository,
                                                       QObject* parent)
    : QAbstractItemModel(parent)
    , m_repository(std::move(repository))
    , m_itemController(std::make_unique<VLWorkingTreeItemController>(m_repository))
{
    m_itemController->setSortDescriptors({VLWorkingTreeItem::workingTreeItemFileStatusSortDescriptor(),
                                          VLWorkingTreeItem::workingTreeItemFilePathSortDescriptor()});
    m_itemController->setDelegate(this);
}

VLWorkingCopyFileListModel::~VLWorkingCopyFileListModel()
{
    // Members are destroyed in reverse order, so the row cache and the marks go before the
    // controller. Detached here, the controller can't call back into them while it is torn down.
    m_itemController->setDelegate(nullptr);
}

VLWorkingTreeViewMode VLWorkingCopyFileListModel::viewMode() const
{
    // The controller knows modes as numbers: 0 is the list, and any other value reads as the tree.
    return m_itemController->viewMode() == 0 ? VLWorkingTreeViewMode::List : VLWorkingTreeViewMode::Tree;
}

void VLWorkingCopyFileListModel::setViewMode(VLWorkingTreeViewMode viewMode)
{
    m_itemController->setViewMode(viewMode == VLWorkingTreeViewMode::Tree ? 1 : 0);
}

void VLWorkingCopyFileListModel::setAutoExpandsItems(bool autoExpandsItems)
{
    m_itemController->setAutoExpandsItems(autoExpandsItems);
}

QString VLWorkingCopyFileListModel::filterString() const
{
    return m_itemController->filterString().value_or(QString());
}

void VLWorkingCopyFileListModel::setFilterString(const QString& filterString)
{
    // An empty text is handed on as no filter, the state filterString() turns back into an empty
    // string.
    m_itemController->itemLoader().setFilterString(
        filterString.isEmpty() ? std::nullopt : std::optional<QString>(filterString));
}

bool VLWorkingCopyFileListModel::isTree() const
{
    // A filter shows the matching paths as a list in both modes.
    return m_itemController->viewMode() != 0 && filterString().isEmpty();
}

void VLWorkingCopyFileListModel::reload()
{
    // The marks are taken out before the rows reload, so that a view asking data() or flags()
    // during the delegate calls already gets the real state.
    const QHash<QString, bool> markedRows = std::exchange(m_markedRows, {});
    m_itemController->reload();
    // Boxes of rows whose entry did not change show their state again.
    for (auto marked = markedRows.cbegin(); marked != markedRows.cend(); ++marked) {
        // Found by identifier because the reload may have moved the row or removed it; a removed
        // row gives an invalid index and is passed over.
        const QModelIndex index = indexForIdentifier(marked.key());
        if (index.isValid())
            Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    }
}

void VLWorkingCopyFileListModel::loadChildrenOfIndex(const QModelIndex& index)
{
    // The controller needs an item it can change, hence the direct cast instead of asItem(). An
    // invalid index has a null pointer here and does nothing.
    if (auto* item = static_cast<VLWorkingTreeItem*>(index.siblingAtColumn(0).internalPointer()))
        m_itemController->loadChildItemsOfItem(*item);
}

void VLWorkingCopyFileListModel::unloadChildrenOfIndex(const QModelIndex& index)
{
    if (auto* item = static_cast<VLWorkingTreeItem*>(index.siblingAtColumn(0).internalPointer()))
        m_itemController->unloadChildItemsOfItem(*item);
}

bool VLWorkingCopyFileListModel::hasLoadedChildrenOfIndex(const QModelIndex& index) const
{
    // A folder row exists only for a folder with entries: without rows it is not loaded.
    const VLWorkingTreeItem* item = asItem(index);
    return item && item->hasChildNodes();
}

// A null parent stands for the top level.
const QList<std::shared_ptr<KDTreeNode>>&
VLWorkingCopyFileListModel::childNodes(const KDTreeNode* parent) const
{
    return m_itemController->treeManager().childNodes(parent);
}

// A miss numbers the whole sibling list, so further lookups in the same folder are hash hits:
// asking for the third of five children stores rows 0 to 4 and returns 2. A node absent from its
// parent's list gives -1. The keys are bare addresses, so the cache must be cleared whenever rows
// are removed, added or moved.
int VLWorkingCopyFileListModel::rowOfNode(const KDTreeNode* node) const
{
    const auto found = m_rowsByNode.constFind(node);
    if (found != m_rowsByNode.constEnd())
        return *found;
    const QList<KDTreeNode::Pointer>& siblings = childNodes(node->parentNode());
    for (qsizetype row = 0; row < siblings.size(); ++row)
        m_rowsByNode.insert(siblings[row].get(), int(row));
    return m_rowsByNode.value(node, -1);
}

std::optional<VLGitWorkingTreeEntry> VLWorkingCopyFileListModel::entryForIndex(const QModelIndex& index) const
{
    // An index of another model, such as a proxy, carries a pointer that is not one of these
    // nodes, so it is turned away before the cast.
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    return asItem(index)->workingTreeEntry();
}

QModelIndex VLWorkingCopyFileListModel::indexForIdentifier(const QString& identifier) const
{
    return indexForNode(m_itemController->treeManager().nodeForIdentifier(identifier));
}

// Null gives the invalid index, which is Qt's name for the root. The delegate methods rely on this
// when they pass a null parent for a change at the top level.
QModelIndex VLWorkingCopyFileListModel::indexForNode(const KDTreeNode* node, int column) const
{
    if (!node)
        return {};
    const int row = rowOfNode(node);
    return row < 0 ? QModelIndex() : createIndex(row, column, node);
}

// Kept under the identifier, so the mark follows the row through moves and model resets. Marking a
// row again replaces the earlier state. The index may be of either column; only the status cell is
// repainted.
void VLWorkingCopyFileListModel::markRow(const QModelIndex& index, bool staged)
{
    if (!index.isValid() || index.model() != this)
        return;
    m_markedRows.insert(asItem(index)->identifier(), staged);
    const QModelIndex statusIndex = index.siblingAtColumn(StatusColumn);
    Q_EMIT dataChanged(statusIndex, statusIndex, {Qt::CheckStateRole});
}

void VLWorkingCopyFileListModel::holdPlaceOfRow(const QModelIndex& index)
{
    if (index.isValid() && index.model() == this)
        m_itemController->holdPlaceOfItem(*asItem(index));
}

// Calls the controller's reload, since reload() of this class would also drop the marks.
void VLWorkingCopyFileListModel::releaseHeldPlaces()
{
    // The boxes asked for stay marked: their commands may still run.
    if (m_itemController->releaseHeldPlaces())
        m_itemController->reload();
}

QModelIndex VLWorkingCopyFileListModel::index(int row, int column, const QModelIndex& parent) const
{
    const QList<KDTreeNode::Pointer>& nodes = childNodes(parent.isValid() ? asItem(parent) : nullptr);
    if (row < 0 || row >= nodes.size() || column < 0 || column > FileNameColumn)
        return {};
    return createIndex(row, column, nodes[row].get());
}

QModelIndex VLWorkingCopyFileListModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    // The parent is given in column 0, the only column whose rows have children according to
    // rowCount() and hasChildren().
    return indexForNode(asItem(child)->parentNode());
}

// Counts only loaded rows: a folder not yet expanded has 0 here while hasChildren() says true.
int VLWorkingCopyFileListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childNodes(parent.isValid() ? asItem(parent) : nullptr).size());
}

int VLWorkingCopyFileListModel::columnCount(const QModelIndex&) const
{
    return 2;
}

bool VLWorkingCopyFileListModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return !childNodes(nullptr).isEmpty();
    // A folder not loaded yet still opens.
    return parent.column() == 0 && !asItem(parent)->isLeaf();
}

// Answers first the roles that hold for the whole row, then the check state of the status column,
// then title, icon and colour of the file column.
QVariant VLWorkingCopyFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const VLWorkingTreeItem& item = *asItem(index);
    const VLGitWorkingTreeEntry& entry = item.workingTreeEntry();
    switch (role) {
    case IdentifierRole:
        return item.identifier();
    case LeftStatusRole:
        return unsigned(entry.shownLeftStatus());
    case RightStatusRole:
        return unsigned(entry.shownRightStatus());
    case Qt::ToolTipRole:
        return index.column() == StatusColumn ? item.statusToolTip() : entry.path();
    case Qt::BackgroundRole:
        // Answered before the columns part, so the conflict colour runs across both cells.
        if (entry.isUnmerged())
            return VLViewStyles::repository().workingCopy().unmergedItemRowBackgroundColor;
        return {};
    default:
        break;
    }
    if (index.column() == StatusColumn) {
        if (role != Qt::CheckStateRole)
            return {};
        // The mark is looked up before isStageable(), so a marked box keeps showing the asked
        // state even if the item alone would show no box.
        const auto marked = m_markedRows.constFind(item.identifier());
        if (marked != m_markedRows.constEnd())
            return *marked ? Qt::Checked : Qt::Unchecked;
        // A box that no click can tick is left out: the row's tooltip says why.
        if (!item.isStageable())
            return {};
        // -1 means partly staged and 1 fully staged; any other value shows an empty box.
        switch (item.stagingStatus()) {
        case -1:
            return Qt::PartiallyChecked;
        case 1:
            return Qt::Checked;
        default:
            return Qt::Unchecked;
        }
    }
    switch (role) {
    case Qt::DisplayRole:
        return item.displayTitle();
    case Qt::DecorationRole:
        return VLGitFileIcons::fileIconForWorkingTreeEntry(entry);
    case Qt::ForegroundRole:
        if (item.isIgnored() || item.isAssumeUnchanged())
            return item.displayTitleTextColor();
        return {};
    default:
        return {};
    }
}

QVariant VLWorkingCopyFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == StatusColumn ? tr("Status") : tr("File");
}

// Only the first key is reversed. The file column in descending order gives the reversed path,
// then status as usual; the status column in ascending order gives the constructor's order. Any
// column other than the status column sorts by path.
void VLWorkingCopyFileListModel::sort(int column, Qt::SortOrder order)
{
    const KDSortDescriptor& status = VLWorkingTreeItem::workingTreeItemFileStatusSortDescriptor();
    const KDSortDescriptor& path = VLWorkingTreeItem::workingTreeItemFilePathSortDescriptor();
    const bool byStatus = column == StatusColumn;
    const KDSortDescriptor& first = byStatus ? status : path;
    const KDSortDescriptor& second = byStatus ? path : status;
    const QList<KDSortDescriptor> descriptors{
        order == Qt::AscendingOrder ? first : first.reversedSortDescriptor(), second};
    if (descriptors != m_itemController->sortDescriptors())
        m_itemController->setSortDescriptors(descriptors);
}

// Changes nothing in the model itself: the request goes to the handler, and the box shows it once
// markRow() is called. An invalid index has column -1 and is refused before its pointer is read.
bool VLWorkingCopyFileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != StatusColumn ||
        !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // A mixed box stages what is left: a click on it asks for "on".
    const bool stage = asItem(index)->stagingStatus() == -1 || value.toInt() != Qt::Unchecked;
    if (m_stagingHandler)
        m_stagingHandler(index, stage);
    return true;
}

Qt::ItemFlags VLWorkingCopyFileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    const VLWorkingTreeItem& item = *asItem(index);
    // A marked row loses the checkable flag, which also makes setData() refuse a second click
    // before the reload.
    if (index.column() == StatusColumn && item.isStageable() && !m_markedRows.contains(item.identifier()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QStringList VLWorkingCopyFileListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* VLWorkingCopyFileListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    // A selected row usually arrives as one index per column, both with the same node. Two full
    // rows, one of them deleted, make four indexes and a single URL.
    QSet<const VLWorkingTreeItem*> seen;
    for (const QModelIndex& index : indexes) {
        const VLWorkingTreeItem* item = asItem(index);
        if (!index.isValid() || seen.contains(item))
            continue;
        seen.insert(item);
        // A deleted file has nothing to hand over.
        if (!item->workingTreeEntry().isDeleted())
            urls.append(item->workingTreeEntry().absoluteFileURL());
    }
    // Without data the view starts no drag. Otherwise the caller owns the returned object.
    if (urls.isEmpty())
        return nullptr;
    auto* mimeData = new QMimeData;
    mimeData->setUrls(urls);
    return mimeData;
}

Qt::DropActions VLWorkingCopyFileListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}

void VLWorkingCopyFileListModel::workingTreeItemControllerWillDeleteItemsAtIndexPaths(
    VLWorkingTreeItemController&, const QList<int>& indexes, VLWorkingTreeItem* parent)
{
    // Qt takes one unbroken range, so the indexes must be non-empty, ascending and without gaps:
    // 3, 4, 5 is passed as 3 to 5.
    beginRemoveRows(indexForNode(parent), indexes.first(), indexes.last());
}

void VLWorkingCopyFileListModel::workingTreeItemControllerDidDeleteItemsAtIndexPaths(
    VLWorkingTreeItemController&, const QList<int>&, VLWorkingTreeItem*)
{
    // Cleared before endRemoveRows(), because views ask for rows as soon as that signals, and the
    // old numbers no longer fit.
    m_rowsByNode.clear();
    endRemoveRows();
}

void VLWorkingCopyFileListModel::workingTreeItemControllerWillInsertItemsAtIndexPaths(
    VLWorkingTreeItemController&, const QList<int>& indexes, VLWorkingTreeItem* parent)
{
    // The indexes are the rows' places after the insertion, again as one unbroken range.
    beginInsertRows(indexForNode(parent), indexes.first(), indexes.last());
}

void VLWorkingCopyFileListModel::workingTreeItemControllerDidInsertItemsAtIndexPaths(
    VLWorkingTreeItemController&, const QList<int>&, VLWorkingTreeItem*)
{
    m_rowsByNode.clear();
    endInsertRows();
}

void VLWorkingCopyFileListModel::workingTreeItemControllerWillMoveItemAtIndex(VLWorkingTreeItemController&,
                                                                              int fromIndex,
                                                                              VLWorkingTreeItem* fromParent,
                                                                              int toIndex,
                                                                              VLWorkingTreeItem* toParent)
{
    // The item model names the row the moved one goes before, counted before the move.
    const int destination = toIndex > fromIndex ? toIndex + 1 : toIndex;
    beginMoveRows(indexForNode(fromParent), fromIndex, fromIndex, indexForNode(toParent), destination);
}

void VLWorkingCopyFileListModel::workingTreeItemControllerDidMoveItemAtIndex(VLWorkingTreeItemController&,
                                                                             int, VLWorkingTreeItem*, int,
                                                                             VLWorkingTreeItem*)
{
    m_rowsByNode.clear();
    endMoveRows();
}

void VLWorkingCopyFileListModel::workingTreeItemControllerWillReorderItems(VLWorkingTreeItemController&,
                                                                           VLWorkingTreeItem* parent)
{
    Q_EMIT layoutAboutToBeChanged({indexForNode(parent)}, VerticalSortHint);
}

void VLWorkingCopyFileListModel::workingTreeItemControllerDidReorderItems(VLWorkingTreeItemController&,
                                                                          VLWorkingTreeItem* parent)
{
    // The order of these steps matters. The cache goes first so that rowOfNode() reads the new
    // order, and the persistent indexes are changed before layoutChanged(), when views look up
    // their selection and expansion through them.
    m_rowsByNode.clear();
    const VLReorderedTreeLevel level = VLReorderedTreeLevel::ofPersistentIndexes(
        persistentIndexList(), parent, [this](const KDTreeNode* node) { return rowOfNode(node); });
    changePersistentIndexList(level.from, level.to);
    Q_EMIT layoutChanged({indexForNode(parent)}, VerticalSortHint);
}

void VLWorkingCopyFileListModel::workingTreeItemControllerDidUpdateItems(
    VLWorkingTreeItemController&, const QList<VLWorkingTreeItem*>& items)
{
    for (const VLWorkingTreeItem* item : items) {
        // An item without a row gives an invalid index and is skipped. The signal names no roles,
        // so both cells are refreshed entirely.
        const QModelIndex first = indexForNode(item, StatusColumn);
        if (first.isValid())
            Q_EMIT dataChanged(first, first.siblingAtColumn(FileNameColumn));
    }
}

void VLWorkingCopyFileListModel::workingTreeItemControllerWillReloadItems(VLWorkingTreeItemController&)
{
    beginResetModel();
}

void VLWorkingCopyFileListModel::workingTreeItemControllerDidReloadItems(VLWorkingTreeItemController&)
{
    // Nodes may have been replaced, so the cached addresses must go before views read the model
    // again. The marks stay, being kept by identifier.
    m_rowsByNode.clear();
    endResetModel();
}
