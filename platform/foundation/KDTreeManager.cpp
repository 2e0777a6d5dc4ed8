#include "KDTreeManager.h"

#include "KDTreeManagerDelegate.h"

#include <QCollator>
#include <QVariant>
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

// The values a node gave for the sort descriptors' keys, and the collation key of each text
// compared in the user's language (of the case-folded text, since the C locale's collation ignores
// the case setting).
struct KDTreeNodeSortKeys {
    std::vector<QVariant> values;
    std::vector<std::optional<QCollatorSortKey>> textKeys;
};

namespace {

// Each move shifts the level's list and is followed by whoever shows it: past a few, the level is
// brought into its order at once and reported as one reorder, so that a new sort of thousands of
// rows costs time in proportion to their number.
constexpr qsizetype MovesReportedOneByOne = 16;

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

// How many slots of a line are occupied before a slot, in logarithmic time (a Fenwick tree).
class SlotCounts {
public:
    explicit SlotCounts(const QList<qsizetype>& occupied)
        : m_sums(occupied.size() + 1, 0)
    {
        for (qsizetype i = 1; i < m_sums.size(); ++i) {
            m_sums[i] += occupied[i - 1];
            if (const qsizetype above = i + (i & -i); above < m_sums.size())
                m_sums[above] += m_sums[i];
        }
    }

    void add(qsizetype slot, qsizetype delta)
    {
        for (qsizetype i = slot + 1; i < m_sums.size(); i += i & -i)
            m_sums[i] += delta;
    }

    qsizetype countBefore(qsizetype slot) const
    {
        qsizetype count = 0;
        for (qsizetype i = slot; i > 0; i -= i & -i)
            count += m_sums[i];
        return count;
    }

private:
    QList<qsizetype> m_sums;
};

// Makes and compares the sort keys of nodes for one list of descriptors; the collator is made only
// when a text needs a key.
class SortKeyMaker {
public:
    explicit SortKeyMaker(const QList<KDSortDescriptor>& descriptors)
        : m_descriptors(descriptors)
    {
    }

    std::vector<QVariant> valuesOfNode(const KDTreeNode& node) const
    {
        std::vector<QVariant> values;
        values.reserve(m_descriptors.size());
        for (const KDSortDescriptor& descriptor : m_descriptors)
            values.push_back(node.valueForKey(descriptor.key));
        return values;
    }

    std::shared_ptr<const KDTreeNodeSortKeys> keysWithValues(std::vector<QVariant> values)
    {
        auto keys = std::make_shared<KDTreeNodeSortKeys>();
        keys->textKeys.reserve(values.size());
        for (qsizetype i = 0; i < m_descriptors.size(); ++i) {
            if (m_descriptors[i].comparison != KDSortDescriptor::Comparison::LocalizedCaseInsensitive) {
                keys->textKeys.emplace_back();
                continue;
            }
            if (!m_collator) {
                m_collator.emplace();
                m_collator->setCaseSensitivity(Qt::CaseInsensitive);
            }
            keys->textKeys.emplace_back(m_collator->sortKey(values[size_t(i)].toString().toCaseFolded()));
        }
        keys->values = std::move(values);
        return keys;
    }

    int compare(const KDTreeNodeSortKeys& a, const KDTreeNodeSortKeys& b) const
    {
        for (qsizetype i = 0; i < m_descriptors.size(); ++i) {
            const size_t at = size_t(i);
            int order = a.textKeys[at] ? a.textKeys[at]->compare(*b.textKeys[at])
                                       : compareValues(a.values[at], b.values[at]);
            if (!m_descriptors[i].ascending)
                order = -order;
            if (order != 0)
                return order;
        }
        return 0;
    }

private:
    const QList<KDSortDescriptor>& m_descriptors;
    std::optional<QCollator> m_collator;
};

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

void KDTreeManager::noteUpdatedNodes(const QList<KDTreeNode*>& nodes)
{
    if (m_delegate && !nodes.isEmpty())
        m_delegate->treeManagerDidUpdateItems(*this, nodes);
}

void KDTreeManager::updateChildNodes(KDTreeNode* parent, QList<KDTreeNode::Pointer> childNodes,
                                     QList<KDTreeNode*>& updatedNodes)
{
    if (childNodes.isEmpty() && mutableChildNodes(parent).isEmpty())
        return;
    // The new nodes as given, one per identifier; each slot holds its position plus one.
    QHash<QString, qsizetype> slotOfIdentifier;
    slotOfIdentifier.reserve(childNodes.size());
    QList<KDTreeNode::Pointer> targetNodes;
    targetNodes.reserve(childNodes.size());
    for (KDTreeNode::Pointer& node : childNodes) {
        if (!node)
            continue;
        qsizetype& slot = slotOfIdentifier[node->identifier()];
        if (slot != 0)
            continue;
        targetNodes.append(std::move(node));
        slot = targetNodes.size();
    }

    // The held node of each new node, and the held nodes that stay with their new nodes' positions,
    // in the order they stand.
    const QList<KDTreeNode::Pointer>& current = mutableChildNodes(parent);
    QList<KDTreeNode*> heldNodes(targetNodes.size(), nullptr);
    QList<qsizetype> heldPositions;
    heldPositions.reserve(current.size());
    QList<qsizetype> deletedIndexes;
    for (qsizetype i = 0; i < current.size(); ++i) {
        const qsizetype slot = slotOfIdentifier.value(current[i]->identifier());
        if (slot == 0) {
            deletedIndexes.append(i);
            continue;
        }
        heldNodes[slot - 1] = current[i].get();
        heldPositions.append(slot - 1);
    }
    const QList<qsizetype> order = sortedPositions(targetNodes, heldNodes, heldPositions);
    QList<qsizetype> finalPositions(targetNodes.size());
    for (qsizetype rank = 0; rank < order.size(); ++rank)
        finalPositions[order[rank]] = rank;

    deleteNodesAtIndexes(parent, deletedIndexes);

    // Every node left has its new node; the new nodes take their places in the final order.
    QList<KDTreeNode::Pointer> finalNodes(targetNodes.size());
    QList<bool> isNew(targetNodes.size(), true);
    QList<qsizetype> positionsOfHeld;
    positionsOfHeld.reserve(heldPositions.size());
    QList<std::pair<KDTreeNode*, KDTreeNode::Pointer>> matchedNodes;
    matchedNodes.reserve(heldPositions.size());
    for (qsizetype i = 0; i < targetNodes.size(); ++i) {
        if (!heldNodes[i])
            finalNodes[finalPositions[i]] = targetNodes[i];
    }
    for (const KDTreeNode::Pointer& node : mutableChildNodes(parent)) {
        const qsizetype position = finalPositions[slotOfIdentifier.value(node->identifier()) - 1];
        positionsOfHeld.append(position);
        matchedNodes.append({node.get(), targetNodes[order[position]]});
        finalNodes[position] = node;
        isNew[position] = false;
    }
    moveNodesIntoOrder(parent, positionsOfHeld);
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
        const KDTreeNode::Pointer& newNode = targetNodes[order[position]];
        QList<KDTreeNode::Pointer> grandchildren = newNode->m_childNodes;
        newNode->removeAllChildNodes();
        updateChildNodes(finalNodes[position].get(), std::move(grandchildren), updatedNodes);
    }
}

bool KDTreeManager::insertNode(KDTreeNode* parent, const KDTreeNode::Pointer& node, qsizetype index)
{
    if (!node || (parent && m_nodesByIdentifier.value(parent->identifier()) != parent) ||
        m_nodesByIdentifier.contains(node->identifier()))
        return false;
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    if (index < 0 || index > nodes.size())
        return false;
    const QList<int> run{int(index)};
    if (m_delegate)
        m_delegate->treeManagerWillInsertItemsAtIndexPaths(*this, run, parent);
    node->m_parentNode = parent;
    nodes.insert(index, node);
    registerNode(node);
    if (m_delegate)
        m_delegate->treeManagerDidInsertItemsAtIndexPaths(*this, run, parent);
    return true;
}

bool KDTreeManager::removeNode(KDTreeNode& node)
{
    const qsizetype index = indexOfNode(node);
    if (index < 0)
        return false;
    deleteNodesAtIndexes(node.parentNode(), {index});
    return true;
}

bool KDTreeManager::moveNode(KDTreeNode& node, qsizetype toIndex)
{
    const qsizetype fromIndex = indexOfNode(node);
    KDTreeNode* parent = node.parentNode();
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    if (fromIndex < 0 || toIndex < 0 || toIndex >= nodes.size())
        return false;
    if (fromIndex == toIndex)
        return true;
    if (m_delegate)
        m_delegate->treeManagerWillMoveItemAtIndex(*this, int(fromIndex), parent, int(toIndex), parent);
    nodes.move(fromIndex, toIndex);
    if (m_delegate)
        m_delegate->treeManagerDidMoveItemAtIndex(*this, int(fromIndex), parent, int(toIndex), parent);
    return true;
}

// The positions of the new nodes in sorted order, ties in the order given. A held node whose values
// did not change keeps its keys and its place among the others like it, which already stand
// sorted; only the rest are sorted and merged in. Every node that will be in the tree gets its
// keys.
QList<qsizetype> KDTreeManager::sortedPositions(const QList<KDTreeNode::Pointer>& nodes,
                                                const QList<KDTreeNode*>& heldNodes,
                                                const QList<qsizetype>& heldPositions) const
{
    QList<qsizetype> order(nodes.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    if (m_sortDescriptors.isEmpty())
        return order;
    SortKeyMaker maker(m_sortDescriptors);
    QList<std::shared_ptr<const KDTreeNodeSortKeys>> keys(nodes.size());
    QList<bool> keepsKeys(nodes.size(), false);
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        std::vector<QVariant> values = maker.valuesOfNode(*nodes[i]);
        KDTreeNode* held = heldNodes[i];
        if (held && held->m_sortKeys && held->m_sortKeys->values == values) {
            keys[i] = held->m_sortKeys;
            keepsKeys[i] = true;
        } else {
            keys[i] = maker.keysWithValues(std::move(values));
        }
        (held ? held : nodes[i].get())->m_sortKeys = keys[i];
    }
    const auto precedes = [&](qsizetype a, qsizetype b) {
        const int byKeys = maker.compare(*keys[a], *keys[b]);
        return byKeys != 0 ? byKeys < 0 : a < b;
    };
    QList<qsizetype> kept;
    kept.reserve(heldPositions.size());
    for (const qsizetype position : heldPositions) {
        if (keepsKeys[position])
            kept.append(position);
    }
    // Kept nodes of equal keys whose given order turned around need a sort of all.
    for (qsizetype i = 1; i < kept.size(); ++i) {
        if (!precedes(kept[i - 1], kept[i])) {
            std::sort(order.begin(), order.end(), precedes);
            return order;
        }
    }
    QList<qsizetype> others;
    others.reserve(nodes.size() - kept.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (!keepsKeys[i])
            others.append(i);
    }
    std::sort(others.begin(), others.end(), precedes);
    std::merge(kept.cbegin(), kept.cend(), others.cbegin(), others.cend(), order.begin(), precedes);
    return order;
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

void KDTreeManager::moveNodesIntoOrder(KDTreeNode* parent, const QList<qsizetype>& positions)
{
    // The longest run already in order stays; every other node moves behind the node that
    // precedes it in the final order, taken in that order, so each moves once. positions[i] is
    // the final place of the node now at i.
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    const QList<qsizetype> staying = longestIncreasingSubsequence(positions);
    if (staying.size() == nodes.size())
        return;
    const qsizetype count = nodes.size();
    // Target indexes are distinct places in the final list: placing each node there orders them.
    const qsizetype places = *std::max_element(positions.cbegin(), positions.cend()) + 1;
    QList<qsizetype> byPlace(places, -1);
    for (qsizetype i = 0; i < count; ++i)
        byPlace[positions[i]] = i;
    QList<qsizetype> inFinalOrder;
    inFinalOrder.reserve(count);
    for (const qsizetype index : std::as_const(byPlace)) {
        if (index >= 0)
            inFinalOrder.append(index);
    }
    if (count - staying.size() > MovesReportedOneByOne) {
        reorderNodes(parent, inFinalOrder);
        return;
    }
    QList<bool> isStaying(count, false);
    for (const qsizetype position : staying)
        isStaying[position] = true;

    // Every node has a slot on one line whose occupied slots stand in the order of the list at
    // each step, so a node's index is the count of occupied slots before its slot. Segment k holds
    // the k-th staying node (the first segment none), the places of the nodes that will follow it,
    // in final order, then the nodes behind it that have not moved yet, in list order: a moved node
    // lands right behind its predecessor, before those.
    const qsizetype segments = staying.size() + 1;
    QList<qsizetype> arrivals(segments, 0);
    QList<qsizetype> departures(segments, 0);
    for (qsizetype i = 0, segment = 0; i < count; ++i) {
        if (isStaying[i])
            ++segment;
        else
            ++departures[segment];
    }
    for (qsizetype segment = 0; const qsizetype index : std::as_const(inFinalOrder)) {
        if (isStaying[index])
            ++segment;
        else
            ++arrivals[segment];
    }
    QList<qsizetype> nextArrival(segments);
    QList<qsizetype> nextDeparture(segments);
    qsizetype slots = 0;
    for (qsizetype segment = 0; segment < segments; ++segment) {
        if (segment > 0)
            ++slots;
        nextArrival[segment] = slots;
        nextDeparture[segment] = slots + arrivals[segment];
        slots += arrivals[segment] + departures[segment];
    }
    QList<qsizetype> originSlots(count, -1);
    QList<qsizetype> targetSlots(count, -1);
    QList<qsizetype> occupied(slots, 0);
    for (qsizetype i = 0, segment = 0; i < count; ++i) {
        if (isStaying[i]) {
            occupied[nextArrival[++segment] - 1] = 1;
            continue;
        }
        originSlots[i] = nextDeparture[segment]++;
        occupied[originSlots[i]] = 1;
    }
    for (qsizetype segment = 0; const qsizetype index : std::as_const(inFinalOrder)) {
        if (isStaying[index])
            ++segment;
        else
            targetSlots[index] = nextArrival[segment]++;
    }

    SlotCounts counts(occupied);
    for (const qsizetype index : std::as_const(inFinalOrder)) {
        if (isStaying[index])
            continue;
        const qsizetype from = counts.countBefore(originSlots[index]);
        counts.add(originSlots[index], -1);
        const qsizetype to = counts.countBefore(targetSlots[index]);
        counts.add(targetSlots[index], 1);
        if (from == to)
            continue;
        if (m_delegate)
            m_delegate->treeManagerWillMoveItemAtIndex(*this, int(from), parent, int(to), parent);
        nodes.move(from, to);
        if (m_delegate)
            m_delegate->treeManagerDidMoveItemAtIndex(*this, int(from), parent, int(to), parent);
    }
}

void KDTreeManager::reorderNodes(KDTreeNode* parent, const QList<qsizetype>& inFinalOrder)
{
    QList<KDTreeNode::Pointer>& nodes = mutableChildNodes(parent);
    if (m_delegate)
        m_delegate->treeManagerWillReorderItems(*this, parent);
    QList<KDTreeNode::Pointer> reordered;
    reordered.reserve(nodes.size());
    for (const qsizetype index : inFinalOrder)
        reordered.append(std::move(nodes[index]));
    nodes = std::move(reordered);
    if (m_delegate)
        m_delegate->treeManagerDidReorderItems(*this, parent);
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
    if (m_sortDescriptors.isEmpty())
        return;
    SortKeyMaker maker(m_sortDescriptors);
    for (const KDTreeNode::Pointer& node : nodes)
        node->m_sortKeys = maker.keysWithValues(maker.valuesOfNode(*node));
    std::stable_sort(nodes.begin(), nodes.end(), [&maker](const KDTreeNode::Pointer& a, const KDTreeNode::Pointer& b) {
        return maker.compare(*a->m_sortKeys, *b->m_sortKeys) < 0;
    });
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
