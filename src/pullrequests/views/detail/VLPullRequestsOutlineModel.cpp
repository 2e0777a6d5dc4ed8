/*
 * Presents a KDTreeNode tree to Qt views as a one-column item model. An index carries its node's
 * raw pointer, and a null node stands for the invisible root. Row numbers are looked up on demand
 * and cached by node. The tree manager's callbacks arrive in will/did pairs that open and close
 * the matching Qt notification, and the closing half empties the row cache before Qt tells the
 * views.
 */
#include "VLPullRequestsOutlineModel.h"

#include "VLReorderedTreeLevel.h"

namespace {

// childNodes() returns a reference, so the case without a provider needs a list that outlives the
// call.
const QList<KDTreeNode::Pointer> noNodes;

} // namespace

VLPullRequestsOutlineModel::VLPullRequestsOutlineModel(QObject* parent)
    : QAbstractItemModel(parent)
{
}

VLPullRequestsOutlineModel::~VLPullRequestsOutlineModel() = default;

void VLPullRequestsOutlineModel::setRootNodesProvider(RootNodesProvider provider)
{
    beginResetModel();
    m_rootNodesProvider = std::move(provider);
    m_rowsByNode.clear();
    endResetModel();
}

// Must be paired with endReplacingNodes(), with the nodes swapped in between.
void VLPullRequestsOutlineModel::beginReplacingNodes()
{
    beginResetModel();
}

void VLPullRequestsOutlineModel::endReplacingNodes()
{
    // The cache is keyed by raw pointers, so entries for replaced nodes must go before
    // endResetModel() makes views query again.
    m_rowsByNode.clear();
    endResetModel();
}

const QList<KDTreeNode::Pointer>& VLPullRequestsOutlineModel::childNodes(const KDTreeNode* parent) const
{
    if (parent)
        return parent->childNodes();
    return m_rootNodesProvider ? m_rootNodesProvider() : noNodes;
}

// A cache miss numbers the node's whole sibling list in one pass, so later lookups among those
// siblings need no search. The node must not be null; the result is -1 if its parent's list does
// not contain it.
int VLPullRequestsOutlineModel::rowOfNode(const KDTreeNode* node) const
{
    const auto found = m_rowsByNode.constFind(node);
    if (found != m_rowsByNode.constEnd())
        return *found;
    const QList<KDTreeNode::Pointer>& siblings = childNodes(node->parentNode());
    for (int row = 0; row < siblings.size(); ++row)
        m_rowsByNode.insert(siblings[row].get(), row);
    return m_rowsByNode.value(node, -1);
}

KDTreeNode* VLPullRequestsOutlineModel::nodeForIndex(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<KDTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex VLPullRequestsOutlineModel::indexForNode(const KDTreeNode* node) const
{
    if (!node)
        return {};
    const int row = rowOfNode(node);
    return row < 0 ? QModelIndex() : createIndex(row, 0, node);
}

QModelIndex VLPullRequestsOutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    const QList<KDTreeNode::Pointer>& nodes = childNodes(nodeForIndex(parent));
    if (column != 0 || row < 0 || row >= nodes.size())
        return {};
    return createIndex(row, 0, nodes[row].get());
}

QModelIndex VLPullRequestsOutlineModel::parent(const QModelIndex& child) const
{
    const KDTreeNode* node = nodeForIndex(child);
    return node ? indexForNode(node->parentNode()) : QModelIndex();
}

int VLPullRequestsOutlineModel::rowCount(const QModelIndex& parent) const
{
    // By Qt convention only column 0 has children. The root's invalid index has column -1 and so
    // passes.
    return parent.column() > 0 ? 0 : int(childNodes(nodeForIndex(parent)).size());
}

int VLPullRequestsOutlineModel::columnCount(const QModelIndex&) const
{
    return 1;
}

void VLPullRequestsOutlineModel::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                                        KDTreeNode* parent)
{
    // Only the ends of the list are used: 2, 3, 4 is announced as rows 2 to 4. It must therefore
    // be non-empty, ascending and without gaps.
    beginRemoveRows(indexForNode(parent), indexes.first(), indexes.last());
}

void VLPullRequestsOutlineModel::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>&, KDTreeNode*)
{
    m_rowsByNode.clear();
    endRemoveRows();
}

void VLPullRequestsOutlineModel::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes,
                                                                        KDTreeNode* parent)
{
    beginInsertRows(indexForNode(parent), indexes.first(), indexes.last());
}

void VLPullRequestsOutlineModel::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>&, KDTreeNode*)
{
    m_rowsByNode.clear();
    endInsertRows();
}

void VLPullRequestsOutlineModel::treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent,
                                                                int toIndex, KDTreeNode* toParent)
{
    // Qt names the row before which the moved row lands, as the rows stand before the move.
    const int destination = fromParent == toParent && toIndex > fromIndex ? toIndex + 1 : toIndex;
    // Within one parent, moving row 1 to index 3 passes destination 4, while moving row 3 to index
    // 1 passes 1.
    beginMoveRows(indexForNode(fromParent), fromIndex, fromIndex, indexForNode(toParent), destination);
}

void VLPullRequestsOutlineModel::treeManagerDidMoveItemAtIndex(KDTreeManager&, int, KDTreeNode*, int, KDTreeNode*)
{
    m_rowsByNode.clear();
    endMoveRows();
}

void VLPullRequestsOutlineModel::treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* parent)
{
    Q_EMIT layoutAboutToBeChanged({indexForNode(parent)}, VerticalSortHint);
}

void VLPullRequestsOutlineModel::treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* parent)
{
    // Cleared first because the lambda below must yield the new rows, while the persistent indexes
    // still hold the old ones. They are remapped before layoutChanged, when views resume using
    // them.
    m_rowsByNode.clear();
    const VLReorderedTreeLevel level = VLReorderedTreeLevel::ofPersistentIndexes(
        persistentIndexList(), parent, [this](const KDTreeNode* node) { return rowOfNode(node); });
    changePersistentIndexList(level.from, level.to);
    Q_EMIT layoutChanged({indexForNode(parent)}, VerticalSortHint);
}

void VLPullRequestsOutlineModel::treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items)
{
    // One report per parent, over the rows from its first updated row to its last: told of rows one
    // by one, the tree view placed each by summing the heights of the rows above it (10,000 updated
    // rows held the main thread for about 300 ms).
    QHash<const KDTreeNode*, std::pair<int, int>> spans;
    for (const KDTreeNode* item : items) {
        const int row = rowOfNode(item);
        // The node is not in its parent's list, so there is no row to report.
        if (row < 0)
            continue;
        const auto found = spans.find(item->parentNode());
        // Updated rows 2, 7 and 4 of one parent grow the span from 2–2 to 2–7, which also covers
        // the unchanged rows between.
        if (found == spans.end())
            spans.insert(item->parentNode(), {row, row});
        else
            *found = {qMin(found->first, row), qMax(found->second, row)};
    }
    for (auto it = spans.cbegin(); it != spans.cend(); ++it) {
        const KDTreeNode* parent = it.key();
        const QModelIndex parentIndex = indexForNode(parent);
        // An invalid index would be taken for the root, and the wrong rows would be reported as
        // changed.
        if (parent && !parentIndex.isValid())
            continue;
        Q_EMIT dataChanged(index(it->first, 0, parentIndex), index(it->second, 0, parentIndex));
    }
}
