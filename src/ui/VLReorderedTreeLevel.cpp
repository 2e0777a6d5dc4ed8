/*
 * Pairs each persistent index whose row changes under one parent with its new index. Entries at
 * the same position in `from` and `to` belong together.
 */
#include "VLReorderedTreeLevel.h"

#include "KDTreeNode.h"

#include <QAbstractItemModel>

VLReorderedTreeLevel
VLReorderedTreeLevel::ofPersistentIndexes(const QModelIndexList& persistentIndexes, const KDTreeNode* parent,
                                          const std::function<int(const KDTreeNode*)>& rowOfNode)
{
    VLReorderedTreeLevel level;
    for (const QModelIndex& index : persistentIndexes) {
        const auto* node = static_cast<const KDTreeNode*>(index.internalPointer());
        // The parent is compared by node, so indexes of other levels are left out.
        if (!node || node->parentNode() != parent)
            continue;
        const int row = rowOfNode(node);
        if (row == index.row())
            continue;
        level.from.append(index);
        // The column is kept, so a node with persistent indexes in several columns gets a pair for
        // each.
        level.to.append(index.model()->index(row, index.column(), index.parent()));
    }
    return level;
}
