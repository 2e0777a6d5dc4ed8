#include "KDTreeManager.h"

#include "KDTreeManagerDelegate.h"

#include <QCollator>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

int compareValues(const QVariant& first, const QVariant& second)
{
    const QPartialOrdering order = QVariant::compare(first, second);
    if (order == QPartialOrdering::Less)
        return -1;
    return order == QPartialOrdering::Greater ? 1 : 0;
}

QList<int> indexRun(qsizetype first, qsizetype last)
{
    QList<int> indexes;
    indexes.reserve(last - first + 1);
    for (qsizetype i = first; i <= last; ++i)
        indexes.append(int(i));
    return indexes;
}

// Positions (into `values`) of one longest strictly increasing subsequence.
QList<qsizetype> longestIncreasingSubsequence(const QList<qsizetype>& values)
{
    QList<qsizetype> tails; // positions of the smallest tail of each length
    QList<qsizetype> predecessors(values.size(), -1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto slot =
            std::lower_bound(tails.begin(), tails.end(), values[i],
                             [&](qsizetype position, qsizetype value) { return values[position] < value; });
        const qsizetype length = slot - tails.begin();
        if (length > 0)
            predecessors[i] = tails[length - 1];
        if (slot == tails.end())
            tails.append(i);
        else
            *slot = i;
    }
    QList<qsizetype> subsequence(tails.size());
    qsizetype position = tails.isEmpty() ? -1 : tails.last();
    for (qsizetype i = tails.size() - 1; i >= 0; --i) {
        subsequence[i] = position;
        position = predecessors[position];
    }
    return subsequence;
}

} // namespace

void KDTreeManager::setSortDescriptors(const QList<KDSortDescriptor>& sortDescriptors)
{
    if (m_sortDescriptors == sortDescriptors)
        return;
    m_sortDescriptors = sortDescriptors;
    sortNodesRecursively(m_rootNodes);
}

const QList<KDTreeNode::Pointer>& KDTreeManager::childNodes(const KDTreeNode* parent) const
{
    return parent ? parent->m_childNodes : m_rootNodes;
}

QList<KDTreeNode::Pointer>& KDTreeManager::mutableChildNodes(KDTreeNode* parent)
{
    return parent ? parent->m_childNodes : m_rootNodes;
}

KDTreeNode* KDTreeManager::nodeForIdentifier(const QString& identifier) const
{
    return m_nodesByIdentifier.value(identifier);
}

qsizetype KDTreeManager::indexOfNode(const KDTreeNode& node) const
{
    if (m_nodesByIdentifier.value(node.identifier()) != &node)
        return -1;
    const QList<KDTreeNode::Pointer>& siblings = childNodes(node.parentNode());
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &node)
            return i;
    }
    return -1;
}

void KDTreeManager::updateParentNode(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& childNodes)
{
    if (parent && m_nodesByIdentifier.value(parent->identifier()) != parent)
        return; // not a node of this tree
    QList<KDTreeNode*> updatedNodes;
    updateChildNodes(parent, childNodes, updatedNodes);
    if (m_delegate && !updatedNodes.isEmpty())
        m_delegate->treeManagerDidUpdateItems(*this, updatedNodes);
}

void KDTreeManager::updateChildNodes(KDTreeNode* parent, QList<KDTreeNode::Pointer> childNodes,
                                     QList<KDTreeNode*>& updatedNodes)
{
    QHash<QString, qsizetype> targetPositions;
    targetPositions.reserve(childNodes.size());
    QList<KDTreeNode::Pointer> targetNodes;
    targetNodes.reserve(childNodes.size());
    for (KDTreeNode::Pointer& node : childNodes) {
        if (!node || targetPositions.contains(node->identifier()))
            continue;
        targetPositions.insert(node->identifier(), targetNodes.size());
        targetNodes.append(std::move(node));
    }
    sortNodes(targetNodes);
    for (qsizetype i = 0; i < targetNodes.size(); ++i)
        targetPositions[targetNodes[i]->identifier()] = i;

    const QList<KDTreeNode::Pointer>& current = mutableChildNodes(parent);
    QList<qsizetype> deletedIndexes;
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (!targetPositions.contains(current[i]->identifier()))
            deletedIndexes.append(i);
    }
    deleteNodesAtIndexes(parent, deletedIndexes);

    // Every node left has its new node; the new nodes take their places in the final order.
    QHash<KDTreeNode*, qsizetype> targetIndexes;
    QList<KDTreeNode::Pointer> finalNodes = targetNodes;
    QList<bool> isNew(targetNodes.size(), true);
    QList<std::pair<KDTreeNode*, KDTreeNode::Pointer>> matchedNodes;
    for (const KDTreeNode::Pointer& node : mutableChildNodes(parent)) {
        const qsizetype position = targetPositions.value(node->identifier());
        targetIndexes.insert(node.get(), position);
        matchedNodes.append({node.get(), targetNodes[position]});
        finalNodes[position] = node;
        isNew[position] = false;
    }
    moveNodesIntoOrder(parent, targetIndexes);
    insertNewNodes(parent, finalNodes, isNew);

    for (const auto& [node, newNode] : matchedNodes) {
        const bool changed = m_delegate ? m_delegate->treeManagerUpdateItem(*this, *node, *newNode)
                                        : (node->title() != newNode->title());
        if (!m_delegate)
            node->setTitle(newNode->title());
        if (changed)
            updatedNodes.append(node);
    }
    // The kept nodes now stand in their final order: their levels follow in it.
    for (qsizetype position = 0; position < finalNodes.size(); ++position) {
        if (isNew[position])
            continue;
        const KDTreeNode::Pointer& newNode = targetNodes[position];
        QList<KDTreeNode::Pointer> grandchildren = newNode->m_childNodes;
        newNode->removeAllChildNodes();
        updateChildNodes(finalNodes[position].get(), std::move(grandchildren), updatedNodes);
    }
}

void KDTreeManager::deleteNodesAtIndexes(KDTreeNode* parent, const QList<qsizetype>& indexes)
{
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    qsizetype runEnd = indexes.size() - 1;
    while (runEnd >= 0) {
        qsizetype runStart = runEnd;
        while (runStart > 0 && indexes[runStart - 1] == indexes[runStart] - 1)
            --runStart;
        const qsizetype first = indexes[runStart];
        const qsizetype last = indexes[runEnd];
        const QList<int> run = indexRun(first, last);
        if (m_delegate)
            m_delegate->treeManagerWillDeleteItemsAtIndexPaths(*this, run, parent);
        // Kept alive until the report: whoever shows them may still point at them.
        const QList<KDTreeNode::Pointer> removed = nodes.mid(first, last - first + 1);
        nodes.remove(first, last - first + 1);
        for (const KDTreeNode::Pointer& node : removed) {
            unregisterNode(node);
            node->m_parentNode = nullptr;
        }
        if (m_delegate)
            m_delegate->treeManagerDidDeleteItemsAtIndexPaths(*this, run, parent);
        runEnd = runStart - 1;
    }
}

void KDTreeManager::moveNodesIntoOrder(KDTreeNode* parent, const QHash<KDTreeNode*, qsizetype>& targetIndexes)
{
    // The longest run already in order stays; every other node moves behind the node that
    // precedes it in the final order, taken in that order, so each moves once.
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    QList<qsizetype> positions;
    positions.reserve(nodes.size());
    for (const KDTreeNode::Pointer& node : nodes)
        positions.append(targetIndexes.value(node.get()));
    const QList<qsizetype> staying = longestIncreasingSubsequence(positions);
    if (staying.size() == nodes.size())
        return;
    QList<bool> isStaying(nodes.size(), false);
    for (const qsizetype position : staying)
        isStaying[position] = true;
    // Target indexes are distinct places in the final list: placing each node there orders them.
    const qsizetype places = *std::max_element(positions.cbegin(), positions.cend()) + 1;
    QList<KDTreeNode*> byPlace(places, nullptr);
    QList<KDTreeNode*> moving;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        byPlace[positions[i]] = nodes[i].get();
        if (!isStaying[i])
            moving.append(nodes[i].get());
    }
    QList<KDTreeNode*> inFinalOrder;
    inFinalOrder.reserve(nodes.size());
    for (KDTreeNode* node : byPlace) {
        if (node)
            inFinalOrder.append(node);
    }
    const auto byTarget = [&](KDTreeNode* a, KDTreeNode* b) { return targetIndexes[a] < targetIndexes[b]; };
    std::sort(moving.begin(), moving.end(), byTarget);
    const auto indexOf = [&nodes](const KDTreeNode* node) {
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (nodes[i].get() == node)
                return i;
        }
        return qsizetype(-1);
    };
    qsizetype rank = 0;
    for (KDTreeNode* node : moving) {
        while (inFinalOrder[rank] != node)
            ++rank;
        const qsizetype from = indexOf(node);
        const qsizetype predecessor = rank == 0 ? -1 : indexOf(inFinalOrder[rank - 1]);
        const qsizetype to = from > predecessor ? predecessor + 1 : predecessor;
        if (from == to)
            continue;
        if (m_delegate)
            m_delegate->treeManagerWillMoveItemAtIndex(*this, int(from), parent, int(to), parent);
        nodes.move(from, to);
        if (m_delegate)
            m_delegate->treeManagerDidMoveItemAtIndex(*this, int(from), parent, int(to), parent);
    }
}

void KDTreeManager::insertNewNodes(KDTreeNode* parent, const QList<KDTreeNode::Pointer>& finalNodes,
                                   const QList<bool>& isNew)
{
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    qsizetype first = 0;
    while (first < finalNodes.size()) {
        if (!isNew[first]) {
            ++first;
            continue;
        }
        qsizetype last = first;
        while (last + 1 < finalNodes.size() && isNew[last + 1])
            ++last;
        const QList<int> run = indexRun(first, last);
        if (m_delegate)
            m_delegate->treeManagerWillInsertItemsAtIndexPaths(*this, run, parent);
        for (qsizetype i = first; i <= last; ++i) {
            const KDTreeNode::Pointer& node = finalNodes[i];
            sortNodesRecursively(node->m_childNodes);
            node->m_parentNode = parent;
            nodes.insert(i, node);
            registerNode(node);
        }
        if (m_delegate)
            m_delegate->treeManagerDidInsertItemsAtIndexPaths(*this, run, parent);
        first = last + 1;
    }
}

void KDTreeManager::sortNodes(QList<KDTreeNode::Pointer>& nodes) const
{
    if (m_sortDescriptors.isEmpty() || nodes.size() < 2)
        return;
    // Each node's values are read once; texts compare by collation keys made once per node, of the
    // case-folded text, since the C locale's collation ignores the case setting.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    struct KeyedNode {
        KDTreeNode::Pointer node;
        std::vector<QVariant> values;
        std::vector<std::optional<QCollatorSortKey>> textKeys;
    };
    std::vector<KeyedNode> keyedNodes;
    keyedNodes.reserve(nodes.size());
    for (KDTreeNode::Pointer& node : nodes) {
        KeyedNode keyed{std::move(node), {}, {}};
        for (const KDSortDescriptor& descriptor : m_sortDescriptors) {
            const QVariant value = keyed.node->valueForKey(descriptor.key);
            if (descriptor.comparison == KDSortDescriptor::Comparison::LocalizedCaseInsensitive) {
                keyed.textKeys.emplace_back(collator.sortKey(value.toString().toCaseFolded()));
                keyed.values.emplace_back();
            } else {
                keyed.textKeys.emplace_back();
                keyed.values.push_back(value);
            }
        }
        keyedNodes.push_back(std::move(keyed));
    }
    std::stable_sort(keyedNodes.begin(), keyedNodes.end(), [this](const KeyedNode& a, const KeyedNode& b) {
        for (qsizetype i = 0; i < m_sortDescriptors.size(); ++i) {
            int order = a.textKeys[i] ? a.textKeys[i]->compare(*b.textKeys[i])
                                      : compareValues(a.values[i], b.values[i]);
            if (!m_sortDescriptors[i].ascending)
                order = -order;
            if (order != 0)
                return order < 0;
        }
        return false;
    });
    for (qsizetype i = 0; i < nodes.size(); ++i)
        nodes[i] = std::move(keyedNodes[i].node);
}

void KDTreeManager::sortNodesRecursively(QList<KDTreeNode::Pointer>& nodes) const
{
    sortNodes(nodes);
    for (const KDTreeNode::Pointer& node : nodes)
        sortNodesRecursively(node->m_childNodes);
}

void KDTreeManager::registerNode(const KDTreeNode::Pointer& node)
{
    m_nodesByIdentifier.insert(node->identifier(), node.get());
    for (const KDTreeNode::Pointer& child : node->m_childNodes) {
        child->m_parentNode = node.get();
        registerNode(child);
    }
}

void KDTreeManager::unregisterNode(const KDTreeNode::Pointer& node)
{
    const auto found = m_nodesByIdentifier.constFind(node->identifier());
    if (found != m_nodesByIdentifier.constEnd() && *found == node.get())
        m_nodesByIdentifier.erase(found);
    for (const KDTreeNode::Pointer& child : node->m_childNodes)
        unregisterNode(child);
}
