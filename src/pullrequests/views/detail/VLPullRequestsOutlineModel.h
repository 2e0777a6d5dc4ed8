#pragma once

#include "KDTreeManagerDelegate.h"
#include "KDTreeNode.h"

#include <QAbstractItemModel>
#include <QHash>
#include <functional>

// A tree manager's tree as an item model of one column that follows the manager step by step, so
// rows that persist keep their expansion and selection. Subclasses answer what a row shows. The
// delegate base is shared with any other delegate interface a subclass takes on (virtual), so the
// manager's steps always reach these callbacks.
class VLPullRequestsOutlineModel : public QAbstractItemModel, public virtual KDTreeManagerDelegate {
    Q_OBJECT
public:
    using RootNodesProvider = std::function<const QList<KDTreeNode::Pointer>&()>;

    explicit VLPullRequestsOutlineModel(QObject* parent = nullptr);
    ~VLPullRequestsOutlineModel() override;

    void setRootNodesProvider(RootNodesProvider provider);
    KDTreeNode* nodeForIndex(const QModelIndex& index) const;
    QModelIndex indexForNode(const KDTreeNode* node) const;

    // Around a change of the whole tree.
    void beginReplacingNodes();
    void endReplacingNodes();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;

    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager&, const QList<int>& indexes, KDTreeNode* parent) override;
    void treeManagerWillMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                        KDTreeNode* toParent) override;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int fromIndex, KDTreeNode* fromParent, int toIndex,
                                       KDTreeNode* toParent) override;
    void treeManagerWillReorderItems(KDTreeManager&, KDTreeNode* parent) override;
    void treeManagerDidReorderItems(KDTreeManager&, KDTreeNode* parent) override;
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override;

private:
    const QList<KDTreeNode::Pointer>& childNodes(const KDTreeNode* parent) const;
    int rowOfNode(const KDTreeNode* node) const;

    RootNodesProvider m_rootNodesProvider;
    mutable QHash<const KDTreeNode*, int> m_rowsByNode;
};
