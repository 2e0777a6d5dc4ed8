// A tree manager bringing one level of 5,000, 20,000 and 80,000 nodes into a new order, as a reload
// of the working tree's rows does when their sort changes: reversed (every node but one moves) and
// shuffled, with a delegate that follows every move and reorder as an item model does. Median of
// five runs; the time per node shows whether it grows with the level. Prints figures; asserts
// nothing.
#include "KDTreeManager.h"
#include "KDTreeManagerDelegate.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <numeric>
#include <cstdio>
#include <vector>

namespace {

class CountingDelegate : public KDTreeManagerDelegate {
public:
    qsizetype moves = 0;
    qsizetype reorders = 0;
    void treeManagerDidMoveItemAtIndex(KDTreeManager&, int, KDTreeNode*, int, KDTreeNode*) override { ++moves; }
    void treeManagerDidReorderItems(KDTreeManager&, KDTreeNode*) override { ++reorders; }
};

QList<KDTreeNode::Pointer> nodesInOrder(const QList<int>& order)
{
    QList<KDTreeNode::Pointer> nodes;
    nodes.reserve(order.size());
    for (const int number : order)
        nodes.append(std::make_shared<KDTreeNode>(QString::number(number)));
    return nodes;
}

void measure(const char* name, const QList<int>& before, const QList<int>& after)
{
    std::vector<double> times;
    qsizetype moves = 0;
    qsizetype reorders = 0;
    for (int run = 0; run < 5; ++run) {
        KDTreeManager manager;
        CountingDelegate delegate;
        manager.setDelegate(&delegate);
        manager.updateParentNode(nullptr, nodesInOrder(before));
        const QList<KDTreeNode::Pointer> reordered = nodesInOrder(after);
        QElapsedTimer timer;
        timer.start();
        manager.updateParentNode(nullptr, reordered);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        moves = delegate.moves;
        reorders = delegate.reorders;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s of %lld nodes: median %.1f ms, %.2f us a node (%lld moves, %lld reorders)\n", name,
                qlonglong(before.size()), times[2], times[2] * 1000 / double(before.size()), qlonglong(moves),
                qlonglong(reorders));
}

} // namespace

int main()
{
    for (const int count : {5000, 20000, 80000}) {
        QList<int> order(count);
        std::iota(order.begin(), order.end(), 0);
        QList<int> reversed = order;
        std::reverse(reversed.begin(), reversed.end());
        measure("reversal", order, reversed);
        QList<int> shuffled = order;
        QRandomGenerator random(7);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        measure("shuffle", order, shuffled);
    }
    return 0;
}
