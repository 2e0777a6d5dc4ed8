#pragma once

#include "KDSortDescriptor.h"
#include "KDTreeNode.h"

#include <QHash>
#include <QList>

class KDTreeManagerDelegate;

// Holds a tree of nodes in the order of its sort descriptors and brings it up to date from new
// nodes incrementally: a new node whose identifier a node of the same parent already has is not
// inserted but updates that node, so node objects of rows that persist survive every update, and
// the delegate learns of exactly the rows deleted, moved (or a level reordered), inserted and
// updated. Each node keeps the sort keys of its values, so an update sorts only the nodes that are
// new or whose values changed and merges them into the rest. Identifiers are unique across the
// tree. Not thread-safe: one thread drives a manager.
class KDTreeManager {
public:
    KDTreeManager() = default;
    KDTreeManager(const KDTreeManager&) = delete;
    KDTreeManager& operator=(const KDTreeManager&) = delete;

    KDTreeManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(KDTreeManagerDelegate* delegate) { m_delegate = delegate; }

    // Setting them sorts every level again, with no reports: a caller that shows the tree
    // reloads it whole.
    const QList<KDSortDescriptor>& sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(const QList<KDSortDescriptor>& sortDescriptors);

    const QList<KDTreeNode::Pointer>& rootNodes() const { return m_rootNodes; }
    // The children of the node; the root nodes for none.
    const QList<KDTreeNode::Pointer>& childNodes(const KDTreeNode* parent) const;
    KDTreeNode* nodeForIdentifier(const QString& identifier) const;
    // Its index among its parent's children (or the root nodes); -1 for a node not held.
    qsizetype indexOfNode(const KDTreeNode& node) const;

    // Makes the nodes (sorted, each with the children it brings) the parent's children; no parent
    // is the root level. A node of an identifier given twice counts once, the first.
    void updateParentNode(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& childNodes);

    // Single steps for a caller that knows where one node goes, so a change of one row costs no
    // match of its siblings. They keep the order the caller gives (for trees without sort
    // descriptors). Each is reported as one step; a parent or node not of this tree, an identifier
    // held already or an index out of range changes nothing and answers false.
    bool insertNode(KDTreeNode* parent, const KDTreeNode::Pointer& node, qsizetype index);
    bool removeNode(KDTreeNode& node);
    bool moveNode(KDTreeNode& node, qsizetype toIndex);
    // Reports nodes of this tree that the caller changed in place (same identifiers, same places),
    // so that a change of what rows show costs no match of their siblings.
    void noteUpdatedNodes(const QList<KDTreeNode*>& nodes);

private:
    QList<KDTreeNode::Pointer>& mutableChildNodes(KDTreeNode* parent);
    void updateChildNodes(KDTreeNode* parent, QList<KDTreeNode::Pointer> childNodes,
                          QList<KDTreeNode*>& updatedNodes);
    QList<qsizetype> sortedPositions(const QList<KDTreeNode::Pointer>& nodes, const QList<KDTreeNode*>& heldNodes,
                                     const QList<qsizetype>& heldPositions) const;
    void deleteNodesAtIndexes(KDTreeNode* parent, const QList<qsizetype>& indexes);
    void moveNodesIntoOrder(KDTreeNode* parent, const QList<qsizetype>& finalPositions);
    void reorderNodes(KDTreeNode* parent, const QList<qsizetype>& inFinalOrder);
    void insertNewNodes(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& finalNodes,
                        const QList<bool>& isNew);
    void sortNodes(QList<KDTreeNode::Pointer>& nodes) const;
    void sortNodesRecursively(QList<KDTreeNode::Pointer>& nodes) const;
    void registerNode(const KDTreeNode::Pointer& node);
    void unregisterNode(const KDTreeNode::Pointer& node);

    KDTreeManagerDelegate* m_delegate = nullptr;
    QList<KDSortDescriptor> m_sortDescriptors;
    QList<KDTreeNode::Pointer> m_rootNodes;
    QHash<QString, KDTreeNode*> m_nodesByIdentifier;
};
