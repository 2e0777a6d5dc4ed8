/*
 * Presents the items controller's tree of nodes to Qt as a one-column item model. An index carries
 * a raw pointer to its node, which the tree owns; parent and row are worked out from the tree on
 * demand, with rows cached in m_rowsByNode. The controller reports changes in will and did pairs,
 * which become Qt's begin and end calls around the change. The cache must be emptied between the
 * tree's change and the end call, because views ask for rows as soon as they hear of it.
 */
#include "VLRepositorySidebarOutlineModel.h"

#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLReorderedTreeLevel.h"
#include "VLRepositorySidebarCellView.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLSidebarItemPasteboardItem.h"
#include "VLSingleLineText.h"

#include <QMimeData>

namespace {

// childNodes() returns a reference, so the empty answer given without a controller needs a list
// that outlives the call.
const QList<std::shared_ptr<KDTreeNode>> noNodes;

// The downcast is unchecked: it relies on the controller's tree holding nothing but
// VLRepositorySidebarItem nodes. The const goes because callers get a changeable item from a const
// index.
VLRepositorySidebarItem* sidebarItem(const KDTreeNode* node)
{
    return static_cast<VLRepositorySidebarItem*>(const_cast<KDTreeNode*>(node));
}

} // namespace

VLRepositorySidebarOutlineModel::VLRepositorySidebarOutlineModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

VLRepositorySidebarOutlineModel::~VLRepositorySidebarOutlineModel()
{
    // Reads the controller, so it must still be alive or have been taken away with
    // setItemsController(nullptr). One that reports to another delegate by now keeps that
    // delegate.
    if (m_itemsController && m_itemsController->delegate() == this)
        m_itemsController->setDelegate(nullptr);
}

void VLRepositorySidebarOutlineModel::setItemsController(VLRepositorySidebarItemsController* controller)
{
    // Detaching the old controller and attaching the new one happen inside one reset, so views
    // drop their indexes, whose pointers lead into the old tree, before they read the new one.
    // Null is allowed and leaves the model empty.
    beginResetModel();
    if (m_itemsController && m_itemsController->delegate() == this)
        m_itemsController->setDelegate(nullptr);
    m_itemsController = controller;
    if (m_itemsController)
        m_itemsController->setDelegate(this);
    // Keys are bare addresses: a new node at the address of a deleted one would otherwise be given
    // the old row.
    m_rowsByNode.clear();
    endResetModel();
}

// A null parent stands for the invisible root, whose children are the controller's top-level
// items.
const QList<std::shared_ptr<KDTreeNode>>&
VLRepositorySidebarOutlineModel::childNodes(const KDTreeNode* parent) const
{
    if (!m_itemsController)
        return noNodes;
    return parent ? parent->childNodes() : m_itemsController->sidebarItems();
}

// A miss stores the rows of the whole sibling list, so asking for each of a thousand siblings
// costs one pass and not a thousand searches. Gives -1 for a node that its parent's list does not
// hold, which indexForItem() turns into an invalid index.
int VLRepositorySidebarOutlineModel::rowOfNode(const KDTreeNode* node) const
{
    const auto found = m_rowsByNode.constFind(node);
    if (found != m_rowsByNode.constEnd())
        return *found;
    const QList<std::shared_ptr<KDTreeNode>>& siblings = childNodes(node->parentNode());
    for (int row = 0; row < siblings.size(); ++row)
        m_rowsByNode.insert(siblings[row].get(), row);
    return m_rowsByNode.value(node, -1);
}

VLRepositorySidebarItem* VLRepositorySidebarOutlineModel::itemForIndex(const QModelIndex& index) const
{
    // The pointer was stored as a KDTreeNode and must be read back as one before the downcast,
    // since an index keeps it without its type.
    return index.isValid() ? sidebarItem(static_cast<const KDTreeNode*>(index.internalPointer())) : nullptr;
}

QModelIndex VLRepositorySidebarOutlineModel::indexForItem(const KDTreeNode* item) const
{
    if (!item)
        return {};
    const int row = rowOfNode(item);
    return row < 0 ? QModelIndex() : createIndex(row, 0, item);
}

// An invalid parent gives a null item and so the top level. Rows out of range and columns other
// than 0 give an invalid index, as Qt expects.
QModelIndex VLRepositorySidebarOutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    const QList<std::shared_ptr<KDTreeNode>>& nodes = childNodes(itemForIndex(parent));
    if (column != 0 || row < 0 || row >= nodes.size())
        return {};
    return createIndex(row, 0, nodes[row].get());
}

QModelIndex VLRepositorySidebarOutlineModel::parent(const QModelIndex& child) const
{
    // A top-level item has a null parent node, for which indexForItem() answers with the invalid
    // index, Qt's root.
    const VLRepositorySidebarItem* item = itemForIndex(child);
    return item ? indexForItem(item->parentNode()) : QModelIndex();
}

int VLRepositorySidebarOutlineModel::rowCount(const QModelIndex& parent) const
{
    // Qt gives children to column 0 alone. The root's column is -1, so it passes this test.
    return parent.column() > 0 ? 0 : int(childNodes(itemForIndex(parent)).size());
}

int VLRepositorySidebarOutlineModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool VLRepositorySidebarOutlineModel::hasChildren(const QModelIndex& parent) const
{
    const VLRepositorySidebarItem* item = itemForIndex(parent);
    // Not the same as a row count above zero: an item that is not expandable gets no arrow, even
    // with child nodes.
    return item ? item->isExpandableItem() && item->hasChildNodes() : rowCount(parent) > 0;
}

QVariant VLRepositorySidebarOutlineModel::data(const QModelIndex& index, int role) const
{
    const VLRepositorySidebarItem* item = itemForIndex(index);
    if (!item)
        return {};
    // Not checked for null: an index with an item is made while a controller is set, and the reset
    // on its removal makes such indexes invalid. An index kept across that reset must not be
    // passed in.
    const VLGitRepository& repository = *m_itemsController->repository();
    switch (role) {
    case Qt::DisplayRole:
        // A submodule's name may hold a tab or a line break, which would draw as a gap or cut the row.
        return VLSingleLineText::fromText(item->title());
    case Qt::DecorationRole:
        return item->isGroupItem()
                   ? QVariant()
                   : QVariant(VLRepositorySidebarCellView::imageForSidebarType(item->itemType()));
    case Qt::ToolTipRole: {
        // A row without a tool tip of its own still reads whole there when a narrow sidebar cuts it.
        const QString toolTip = VLRepositorySidebarCellView::toolTipForItem(*item, repository);
        return toolTip.isEmpty() ? VLSingleLineText::fromText(item->title()) : toolTip;
    }
    case ItemTypeRole:
        return qint64(item->itemType());
    case IdentifierRole:
        return item->identifier();
    case BadgeTextsRole: {
        QStringList texts;
        for (const VLSidebarBadgeItem& badge :
             VLRepositorySidebarCellView::badgeItemsForItem(*item, repository))
            texts.append(badge.text);
        return texts;
    }
    case AccessoryImageRole:
        return VLRepositorySidebarCellView::accessoryImageNameForItem(*item, repository);
    case EnabledRole: {
        // A submodule whose configuration, folder or Git directory is missing reads greyed.
        const auto submodule = std::dynamic_pointer_cast<VLGitSubmodule>(item->representedObject());
        // Rows that represent something else give a null cast and read as enabled. This role is
        // apart from flags(), so a greyed submodule can still be selected.
        return !submodule || submodule->isValid();
    }
    default:
        return {};
    }
}

Qt::ItemFlags VLRepositorySidebarOutlineModel::flags(const QModelIndex& index) const
{
    const VLRepositorySidebarItem* item = itemForIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    // Enabled but not selectable. The selection model reads this flag to leave such rows out of
    // ranges and to refuse them as a single choice.
    if (item->isGroupItem() || item->itemType() == VLRepositorySidebarItemType::RefFolder)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item->isRefItemType())
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList VLRepositorySidebarOutlineModel::mimeTypes() const
{
    return {QString::fromLatin1(VLSidebarPasteboardType)};
}

QMimeData* VLRepositorySidebarOutlineModel::mimeData(const QModelIndexList& indexes) const
{
    // Rows without a ref are passed over. The list and firstRef fill together, so a list that is
    // not empty means firstRef is set.
    QList<const VLRepositorySidebarItem*> items;
    std::shared_ptr<VLGitRef> firstRef;
    for (const QModelIndex& index : indexes) {
        const VLRepositorySidebarItem* item = itemForIndex(index);
        const std::shared_ptr<VLGitRef> ref = item ? item->ref() : nullptr;
        if (!ref)
            continue;
        if (!firstRef)
            firstRef = ref;
        items.append(item);
    }
    // Null makes Qt's view start no drag.
    if (items.isEmpty() || !m_itemsController)
        return nullptr;
    const VLRepositorySidebarItem& first = *items.first();
    auto* data = new QMimeData;
    // The payload describes the first ref and adds the count: three dragged branches give the
    // first one's identifier, revision and full name, with 3. The caller takes over the returned
    // object.
    VLSidebarItemPasteboardItem(m_itemsController->repository()->uuid(), qint64(first.itemType()),
                                first.identifier(), firstRef->revision(), firstRef->fullRefName(), items.size())
        .writeToPasteboard(*data);
    data->setText(firstRef->refName());
    return data;
}

Qt::DropActions VLRepositorySidebarOutlineModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidReloadItems(
    VLRepositorySidebarItemsController&)
{
    beginResetModel();
    m_rowsByNode.clear();
    endResetModel();
    // Sent after the reset has ended, so that listeners asking for indexes get the new rows.
    Q_EMIT itemsDidReload();
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerWillChangeItems(
    VLRepositorySidebarItemsController&)
{
    Q_EMIT itemsWillChange();
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerWillDeleteItemsAtIndexPaths(
    VLRepositorySidebarItemsController&, const QList<int>& indexes, VLRepositorySidebarItem* parent)
{
    // Qt takes one range, so the indexes must be ascending and without gaps: 2, 3, 4 become rows 2
    // to 4. The list must not be empty. The parent's index is taken while the old rows still
    // stand.
    beginRemoveRows(indexForItem(parent), indexes.first(), indexes.last());
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidDeleteItemsAtIndexPaths(
    VLRepositorySidebarItemsController&, const QList<int>&, VLRepositorySidebarItem*)
{
    // With row 1 gone, the node cached at row 2 now stands at row 1. Clearing after
    // endRemoveRows() would let views read the old number.
    m_rowsByNode.clear();
    endRemoveRows();
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerWillInsertItemsAtIndexPaths(
    VLRepositorySidebarItemsController&, const QList<int>& indexes, VLRepositorySidebarItem* parent)
{
    // The same single range as for a removal, here given as the rows the new items will have once
    // they are in.
    beginInsertRows(indexForItem(parent), indexes.first(), indexes.last());
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidInsertItemsAtIndexPaths(
    VLRepositorySidebarItemsController&, const QList<int>& indexes, VLRepositorySidebarItem* parent)
{
    m_rowsByNode.clear();
    endInsertRows();
    // The indexes are built from the tree as it is after the insertion and sent after
    // endInsertRows(), when the view knows the rows and can expand them.
    QList<QModelIndex> inserted;
    const QList<std::shared_ptr<KDTreeNode>>& nodes = childNodes(parent);
    for (const int row : indexes)
        inserted.append(createIndex(row, 0, nodes[row].get()));
    Q_EMIT itemsInserted(inserted);
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerWillMoveItemAtIndex(
    VLRepositorySidebarItemsController&, int fromIndex, VLRepositorySidebarItem* fromParent, int toIndex,
    VLRepositorySidebarItem* toParent)
{
    // Qt names the row before which the moved row lands, as the rows stand before the move.
    const int destination = fromParent == toParent && toIndex > fromIndex ? toIndex + 1 : toIndex;
    // Here toIndex is the row's place after the move. From 1 to 3 under one parent the destination
    // is 4, from 3 to 1 it stays 1, and under another parent toIndex is used as it is.
    beginMoveRows(indexForItem(fromParent), fromIndex, fromIndex, indexForItem(toParent), destination);
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidMoveItemAtIndex(
    VLRepositorySidebarItemsController&, int, VLRepositorySidebarItem*, int, VLRepositorySidebarItem*)
{
    m_rowsByNode.clear();
    endMoveRows();
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerWillReorderItems(
    VLRepositorySidebarItemsController&, VLRepositorySidebarItem* parent)
{
    // The hint and the single parent tell views that rows change order under this parent alone, so
    // they need not lay out the rest anew.
    Q_EMIT layoutAboutToBeChanged({indexForItem(parent)}, VerticalSortHint);
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidReorderItems(
    VLRepositorySidebarItemsController&, VLRepositorySidebarItem* parent)
{
    // The order of steps matters: persistent indexes still carry the old rows, while rowOfNode(),
    // with its cache emptied, reads the new ones. Pairing both by node keeps selection and
    // expansion on their items instead of on row numbers.
    m_rowsByNode.clear();
    const VLReorderedTreeLevel level = VLReorderedTreeLevel::ofPersistentIndexes(
        persistentIndexList(), parent, [this](const KDTreeNode* node) { return rowOfNode(node); });
    changePersistentIndexList(level.from, level.to);
    Q_EMIT layoutChanged({indexForItem(parent)}, VerticalSortHint);
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidUpdateItems(
    VLRepositorySidebarItemsController&, const QList<VLRepositorySidebarItem*>& items,
    VLRepositorySidebarItem*)
{
    // The changed rows are folded into one range: rows 1 and 4 report 1 to 4, and the unchanged
    // ones between are merely read again. The items must be siblings, as one parent serves for the
    // whole range. If none has a row, last stays -1 and nothing is sent.
    int first = INT_MAX;
    int last = -1;
    QModelIndex parentIndex;
    for (const VLRepositorySidebarItem* item : items) {
        const QModelIndex index = indexForItem(item);
        if (!index.isValid())
            continue;
        parentIndex = index.parent();
        first = std::min(first, index.row());
        last = std::max(last, index.row());
    }
    if (last >= 0)
        Q_EMIT dataChanged(index(first, 0, parentIndex), index(last, 0, parentIndex));
}

void VLRepositorySidebarOutlineModel::repositorySidebarItemsControllerDidChangeItems(
    VLRepositorySidebarItemsController&)
{
    Q_EMIT itemsDidChange();
}
