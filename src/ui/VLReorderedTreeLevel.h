#pragma once

#include <QModelIndexList>
#include <functional>

class KDTreeNode;

// Where the persistent indexes of one parent's rows go once that level of a tree manager stands in a
// new order, for an item model whose indexes point at their nodes. A model reports such a reorder
// as a layout change of the level (Qt moves persistent indexes by itself only for row moves) and
// hands these to `changePersistentIndexList`.
class VLReorderedTreeLevel {
public:
    static VLReorderedTreeLevel ofPersistentIndexes(const QModelIndexList& persistentIndexes,
                                                    const KDTreeNode* parent,
                                                    const std::function<int(const KDTreeNode*)>& rowOfNode);

    QModelIndexList from;
    QModelIndexList to;
};
