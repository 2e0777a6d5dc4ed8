/*
 * Drives KDTreeManager through whole-level updates, sorting and single steps, and checks both the
 * resulting tree and the reports it sends on the way. Rows are made from strings of
 * blank-separated identifiers and the tree is read back as such a string, which keeps the
 * expectations short. A MirroringDelegate holds a second picture of the tree that follows the
 * reports, so a wrong or missing report shows as a difference between the two. Tests that count
 * steps clear its counters after the setup update but keep the mirror.
 */
#include "KDTreeManager.h"
#include "KDTreeManagerDelegate.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

namespace {

// Adds a rank to the identifier and title, a value in which several rows can tie. It reaches the
// manager through valueForKey, under the key that a sort descriptor names.
class Node : public KDTreeNode {
public:
    Node(const QString& identifier, int rank, QString title = QString())
        : KDTreeNode(identifier, std::move(title))
        , rank(rank)
    {
    }
    // Answers name with the identifier, not the title, and leaves other keys to the base class. A
    // key renamed here has to be renamed in the tests' sort descriptors too.
    QVariant valueForKey(const QString& key) const override
    {
        if (key == QLatin1String("rank"))
            return rank;
        if (key == QLatin1String("name"))
            return identifier();
        return KDTreeNode::valueForKey(key);
    }
    int rank;
};

KDTreeNode::Pointer node(const QString& identifier, int rank = 0, const QString& title = QString())
{
    return std::make_shared<Node>(identifier, rank, title);
}

// Uses each identifier as the title as well, so two calls with the same word give rows that count
// as unchanged. Surplus blanks are skipped, so an empty string makes an empty list, which empties
// a level when passed to an update.
QList<KDTreeNode::Pointer> nodes(const QString& identifiers)
{
    QList<KDTreeNode::Pointer> made;
    for (const QString& identifier : identifiers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        made.append(node(identifier, 0, identifier));
    return made;
}

// The way back from nodes(): it works as long as no identifier contains a blank, and an empty list
// gives an empty string.
QString identifiersOf(const QList<KDTreeNode::Pointer>& list)
{
    QStringList identifiers;
    for (const KDTreeNode::Pointer& each : list)
        identifiers.append(each->identifier());
    return identifiers.join(QLatin1Char(' '));
}

// Keeps its own copy of each level's identifiers the way an item model would and applies every
// report to it; each "will" must describe the tree as it still is, each "did" as it now is.
class MirroringDelegate : public KDTreeManagerDelegate {
public:
    // Keyed by parent, with nullptr for the root level. Looking up a parent not seen yet makes an
    // empty entry, which equals a node without children. The keys are bare addresses that keep no
    // node alive, so entries have to go when their nodes do.
    QHash<KDTreeNode*, QStringList> levels;
    int deletedRows = 0, insertedRows = 0, moves = 0, reorders = 0;
    QStringList movesMade; // "from>to" of each move
    QStringList updated;

    // Only the title is carried over; the held item keeps the rank it was made with. The
    // comparison has to come before setTitle, since afterwards the titles are equal and no change
    // would be reported.
    bool treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item, const KDTreeNode& withItem) override
    {
        const bool changed = item.title() != withItem.title();
        item.setTitle(withItem.title());
        return changed;
    }
    // Forgets the levels below the rows while the old indexes still lead to them. After the
    // deletion the nodes may be gone and their addresses taken by new ones. The parent's own list
    // changes only in the did call.
    void treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                KDTreeNode* parent) override
    {
        expectContiguous(indexes);
        expectMirrorMatches(manager, parent);
        pending = indexes;
        for (const int index : indexes)
            forgetLevels(*manager.childNodes(parent)[index]);
    }
    void treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                               KDTreeNode* parent) override
    {
        EXPECT_EQ(indexes, pending);
        // A single remove is enough because the will call checked that the indexes have no gaps: 3
        // and 4 take d and e out of a b c d e f.
        levels[parent].remove(indexes.first(), indexes.size());
        deletedRows += int(indexes.size());
        expectMirrorMatches(manager, parent);
    }
    void treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                                KDTreeNode* parent) override
    {
        expectContiguous(indexes);
        expectMirrorMatches(manager, parent);
    }
    void treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager, const QList<int>& indexes,
                                               KDTreeNode* parent) override
    {
        // The indexes are those of the finished level, so they have to be applied in ascending
        // order: x at 1 and then y at 2 turn a b into a x y b.
        for (const int index : indexes) {
            const KDTreeNode::Pointer& inserted = manager.childNodes(parent)[index];
            levels[parent].insert(index, inserted->identifier());
            mirrorLevels(*inserted);
        }
        // Counts rows of the reported level only. A folder that arrives with two children adds
        // one, not three.
        insertedRows += int(indexes.size());
        expectMirrorMatches(manager, parent);
    }
    void treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int, KDTreeNode* fromParent, int,
                                        KDTreeNode* toParent) override
    {
        // Moves are expected within one level, which is why the did call changes the list of
        // fromParent alone.
        EXPECT_EQ(fromParent, toParent);
        expectMirrorMatches(manager, fromParent);
    }
    void treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex, KDTreeNode* fromParent,
                                       int toIndex, KDTreeNode*) override
    {
        // toIndex is the place the row has after it was taken out, as QList::move understands it:
        // 0>3 turns a b c d into b c d a.
        levels[fromParent].move(fromIndex, toIndex);
        ++moves;
        movesMade.append(QStringLiteral("%1>%2").arg(fromIndex).arg(toIndex));
        expectMirrorMatches(manager, fromParent);
    }
    void treeManagerWillReorderItems(KDTreeManager& manager, KDTreeNode* parent) override
    {
        expectMirrorMatches(manager, parent);
    }
    // A reorder names no indexes, so the mirror cannot replay it and takes the new order from the
    // tree. What can still be checked is that no row was lost, added or doubled, hence the
    // comparison of both lists in sorted form.
    void treeManagerDidReorderItems(KDTreeManager& manager, KDTreeNode* parent) override
    {
        // The same rows, only in other places.
        QStringList now =
            identifiersOf(manager.childNodes(parent)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QStringList before = levels[parent];
        // Stored before now is sorted below; later it would record the sorted order instead of the
        // tree's.
        levels[parent] = now;
        std::sort(now.begin(), now.end());
        std::sort(before.begin(), before.end());
        EXPECT_EQ(now, before);
        ++reorders;
    }
    void treeManagerDidUpdateItems(KDTreeManager&, const QList<KDTreeNode*>& items) override
    {
        for (KDTreeNode* item : items)
            updated.append(item->identifier());
    }

    void expectMirrorMatches(KDTreeManager& manager, KDTreeNode* parent)
    {
        EXPECT_EQ(levels[parent].join(QLatin1Char(' ')), identifiersOf(manager.childNodes(parent)));
    }
    void mirrorAll(KDTreeManager& manager)
    {
        levels.clear();
        for (const KDTreeNode::Pointer& root : manager.rootNodes()) {
            levels[nullptr].append(root->identifier());
            mirrorLevels(*root);
        }
    }
    // Leaves levels alone, because the next reports build on them: with an emptied mirror the
    // first will check on a level with rows would fail.
    void reset()
    {
        deletedRows = insertedRows = moves = reorders = 0;
        movesMade.clear();
        updated.clear();
    }

private:
    void mirrorLevels(KDTreeNode& node)
    {
        QStringList& level = levels[&node];
        level.clear();
        for (const KDTreeNode::Pointer& child : node.childNodes()) {
            level.append(child->identifier());
            mirrorLevels(*child);
        }
    }
    void forgetLevels(KDTreeNode& node)
    {
        levels.remove(&node);
        for (const KDTreeNode::Pointer& child : node.childNodes())
            forgetLevels(*child);
    }
    // Rows that do not touch need separate reports. When a b c d e f becomes a x c y f, b at 1
    // cannot share one with d and e at 3 and 4.
    static void expectContiguous(const QList<int>& indexes)
    {
        ASSERT_FALSE(indexes.isEmpty());
        for (qsizetype i = 1; i < indexes.size(); ++i)
            EXPECT_EQ(indexes[i], indexes[i - 1] + 1);
    }
    QList<int> pending;
};

} // namespace

// The expected moves also fix the order of the steps: deletions, moves, insertions. From a b c d
// to x d b y a z, c goes first and leaves a b d; 1>2 gives a d b, 0>2 gives d b a, and x, y and z
// come last, so they shift none of the move indexes.
TEST(KDTreeManager, reportsTheFewestStepsThatTurnTheOldRowsIntoTheNew)
{
    struct Case {
        const char* before;
        const char* after;
        int deleted, inserted;
        // Each move from an index to the index it then has, in the order made.
        const char* moves;
    };
    // The fewest moves are the rows outside the longest run that is already in order. For h b g d
    // a f c e that run has three of the eight rows, such as b d f, so five moves remain.
    const Case cases[] = {
        {"", "a b c", 0, 3, ""},
        {"a b c", "a b c", 0, 0, ""},
        {"a b c", "", 3, 0, ""},
        {"a b c d", "b c d a", 0, 0, "0>3"},
        {"a b c d e", "e a b c d", 0, 0, "4>0"},
        {"a b c d", "d c b a", 0, 0, "2>3 1>3 0>3"},
        {"a b c d e f", "a x c y f", 3, 2, ""},
        {"a b c d", "x d b y a z", 1, 3, "1>2 0>2"},
        {"a b c d e f g h", "h b g d a f c e", 0, 0, "7>0 7>3 1>5 3>7 5>7"},
        {"a b c d e f g h", "c d e f g h a b", 0, 0, "0>7 0>7"},
        {"a b c d e f g h", "x h y g f e d c b z a", 0, 3, "6>7 5>7 4>7 3>7 2>7 1>7 0>7"},
    };
    for (const Case& c : cases) {
        KDTreeManager manager;
        MirroringDelegate delegate;
        manager.setDelegate(&delegate);
        manager.updateParentNode(nullptr, nodes(c.before));
        // This copy keeps the old nodes alive through the update, so their identifiers stay
        // readable and no new node can take an old address and pass for the same object.
        const QList<KDTreeNode::Pointer> kept = manager.rootNodes();
        delegate.reset();

        manager.updateParentNode(nullptr, nodes(c.after));
        EXPECT_EQ(identifiersOf(manager.rootNodes()), c.after) << c.before << " → " << c.after;
        EXPECT_EQ(delegate.deletedRows, c.deleted) << c.before << " → " << c.after;
        EXPECT_EQ(delegate.insertedRows, c.inserted) << c.before << " → " << c.after;
        EXPECT_EQ(delegate.movesMade.join(QLatin1Char(' ')), QString::fromLatin1(c.moves))
            << c.before << " → " << c.after;
        EXPECT_TRUE(delegate.updated.isEmpty()) << "same titles";
        for (const KDTreeNode::Pointer& old : kept) {
            // Rows the update deleted are not found and are passed over.
            if (KDTreeNode* found = manager.nodeForIdentifier(old->identifier())) {
                EXPECT_EQ(found, old.get()) << "the row's object survives";
            }
        }
    }
}

TEST(KDTreeManager, randomUpdatesOfATwoLevelTreeCanBeFollowedStepByStep)
{
    // The fixed seed makes a build repeat the same rounds, so a failing round number can be
    // reproduced.
    QRandomGenerator random(7);
    KDTreeManager manager;
    MirroringDelegate delegate;
    manager.setDelegate(&delegate);
    // Three ranks over up to twelve folders tie often; the name settles each tie, which leaves
    // exactly one right order.
    manager.setSortDescriptors({{QStringLiteral("rank"), false}, {QStringLiteral("name"), true}});
    for (int round = 0; round < 200; ++round) {
        QList<KDTreeNode::Pointer> roots;
        for (int i = 0; i < 12; ++i) {
            // Leaves out about a third of the folders, and below about half of the files, so rows
            // come and go on both levels from round to round.
            if (random.bounded(3) == 0)
                continue;
            const QString folder = QStringLiteral("d%1").arg(i);
            auto root = node(folder, random.bounded(3), QString::number(random.bounded(2)));
            for (int j = 0; j < 6; ++j) {
                if (random.bounded(2) == 0)
                    root->addChildNode(node(folder + QStringLiteral("/f%1").arg(j), random.bounded(3)));
            }
            roots.append(root);
        }
        manager.updateParentNode(nullptr, roots);

        // The tree holds exactly what was given, sorted, and every level was followed.
        QStringList expected;
        // Sorts the given nodes, not the held ones, because only the given ones are sure to carry
        // this round's ranks. Names compare as plain strings, so with equal ranks d10 comes before
        // d2.
        std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
            const auto& x = static_cast<const Node&>(*a);
            const auto& y = static_cast<const Node&>(*b);
            return x.rank != y.rank ? x.rank > y.rank : x.identifier() < y.identifier();
        });
        ASSERT_EQ(identifiersOf(manager.rootNodes()), identifiersOf(roots)) << round;
        for (const KDTreeNode::Pointer& root : manager.rootNodes()) {
            EXPECT_EQ(root->parentNode(), nullptr);
            EXPECT_EQ(manager.nodeForIdentifier(root->identifier()), root.get());
            for (const KDTreeNode::Pointer& child : root->childNodes()) {
                EXPECT_EQ(child->parentNode(), root.get());
                EXPECT_EQ(manager.nodeForIdentifier(child->identifier()), child.get());
            }
            delegate.expectMirrorMatches(manager, root.get());
        }
    }
}

// Only the final order and the mirror are checked, so single moves and a whole reorder are both
// accepted.
TEST(KDTreeManager, largeReorderingsCanBeFollowedStepByStep)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 20; ++round) {
        QStringList before;
        for (int i = 0; i < 300; ++i)
            before.append(QStringLiteral("n%1").arg(i));
        QStringList after = before;
        // Some rounds move a few nodes, others shuffle all, and some drop and add nodes too.
        if (round % 2 == 0) {
            // Grows from one move in round 0 to nineteen in round 18.
            for (int i = 0; i < 1 + round; ++i)
                after.move(random.bounded(int(after.size())), random.bounded(int(after.size())));
        } else {
            std::shuffle(after.begin(), after.end(), random);
        }
        // Every third round, so it falls on even and odd rounds and joins both kinds of
        // reordering. Each pass takes one row out and puts one in, which keeps 300 rows. The
        // insertion bound is one larger because bounded() excludes its limit and the place behind
        // the last row is allowed.
        if (round % 3 == 0) {
            for (int i = 0; i < 30; ++i) {
                after.removeAt(random.bounded(int(after.size())));
                after.insert(random.bounded(int(after.size()) + 1), QStringLiteral("new%1").arg(i));
            }
        }
        KDTreeManager manager;
        MirroringDelegate delegate;
        manager.setDelegate(&delegate);
        manager.updateParentNode(nullptr, nodes(before.join(QLatin1Char(' '))));
        manager.updateParentNode(nullptr, nodes(after.join(QLatin1Char(' '))));
        ASSERT_EQ(identifiersOf(manager.rootNodes()), after.join(QLatin1Char(' '))) << round;
        delegate.expectMirrorMatches(manager, nullptr);
    }
}

// Turning 999 surviving rows around would take 998 single moves, and one reorder report is
// expected instead. The eight-row reversal in the table of cases is still expected as seven moves.
TEST(KDTreeManager, aLevelTurnedAroundIsReportedAsOneReorderKeepingEveryNode)
{
    QStringList before;
    for (int i = 0; i < 1000; ++i)
        before.append(QStringLiteral("n%1").arg(i));
    QStringList after = before;
    std::reverse(after.begin(), after.end());
    // Position 10 of the reversed list holds n989, as 999 - 10 = 989. This and the new row keep
    // one deletion and one insertion in the same update as the reorder.
    after.removeAt(10);
    after.insert(500, QStringLiteral("new"));
    KDTreeManager manager;
    MirroringDelegate delegate;
    manager.setDelegate(&delegate);
    manager.updateParentNode(nullptr, nodes(before.join(QLatin1Char(' '))));
    // The pointers are only compared, never followed, since the one for n989 may outlive its node.
    QHash<QString, KDTreeNode*> held;
    for (const KDTreeNode::Pointer& each : manager.rootNodes())
        held.insert(each->identifier(), each.get());
    delegate.reset();

    manager.updateParentNode(nullptr, nodes(after.join(QLatin1Char(' '))));
    EXPECT_EQ(identifiersOf(manager.rootNodes()), after.join(QLatin1Char(' ')));
    EXPECT_EQ(delegate.reorders, 1);
    EXPECT_EQ(delegate.moves, 0);
    EXPECT_EQ(delegate.deletedRows, 1);
    EXPECT_EQ(delegate.insertedRows, 1);
    delegate.expectMirrorMatches(manager, nullptr);
    for (qsizetype i = 0; i < manager.rootNodes().size(); ++i) {
        const KDTreeNode::Pointer& each = manager.rootNodes()[i];
        if (held.contains(each->identifier())) {
            EXPECT_EQ(each.get(), held.value(each->identifier())) << "the row's object survives";
        }
        // Looking up an index by node has to follow the reorder too: n0 goes from 0 to 999.
        EXPECT_EQ(manager.indexOfNode(*each), i);
    }
}

TEST(KDTreeManager, aNodeThatPersistsIsUpdatedInPlaceAndReportedOnlyWhenItChanged)
{
    KDTreeManager manager;
    MirroringDelegate delegate;
    manager.setDelegate(&delegate);
    manager.updateParentNode(nullptr, {node("a", 0, "one"), node("b", 0, "two")});
    KDTreeNode* a = manager.nodeForIdentifier("a");
    delegate.reset();

    // The first a wins; had the second been used, the title would read ignored.
    manager.updateParentNode(nullptr, {node("a", 0, "uno"), node("b", 0, "two"), node("a", 0, "ignored")});
    EXPECT_EQ(manager.nodeForIdentifier("a"), a);
    EXPECT_EQ(a->title(), "uno");
    EXPECT_EQ(delegate.updated, QStringList{"a"});
    EXPECT_EQ(manager.rootNodes().size(), 2) << "an identifier given twice counts once";

    // Children of a held node: given, then taken away again.
    delegate.levels[a] = {};
    manager.updateParentNode(a, nodes("x y"));
    EXPECT_EQ(identifiersOf(a->childNodes()), "x y");
    EXPECT_EQ(manager.indexOfNode(*manager.nodeForIdentifier("y")), 1);
    // An empty list takes the children out of the lookup by identifier as well as out of the
    // level.
    manager.updateParentNode(a, {});
    EXPECT_FALSE(a->hasChildNodes());
    EXPECT_EQ(manager.nodeForIdentifier("x"), nullptr);

    const auto stranger = node("s");
    manager.updateParentNode(stranger.get(), nodes("z"));
    EXPECT_EQ(manager.nodeForIdentifier("z"), nullptr) << "a node the tree does not hold changes nothing";
}

TEST(KDTreeManager, sortsTextsWithoutRegardToCaseAndSortsAgainWhenTheDescriptorsChange)
{
    KDTreeManager manager;
    manager.setSortDescriptors(
        {{QStringLiteral("name"), true, KDSortDescriptor::Comparison::LocalizedCaseInsensitive}});
    manager.updateParentNode(nullptr, nodes("b A c B a"));
    // Put in lower case because A and a tie under this descriptor and their order among themselves
    // is left open. They still count as two rows.
    EXPECT_EQ(identifiersOf(manager.rootNodes()).toLower(), "a a b b c");
    // No update follows, so setting the descriptors has to sort the held rows by itself.
    manager.setSortDescriptors({manager.sortDescriptors().first().reversedSortDescriptor()});
    EXPECT_EQ(identifiersOf(manager.rootNodes()).toLower(), "c b b a a");
}

TEST(KDTreeManager, singleStepsInsertRemoveAndMoveOneNodeWithItsChildren)
{
    KDTreeManager manager;
    MirroringDelegate delegate;
    manager.setDelegate(&delegate);
    manager.updateParentNode(nullptr, nodes(QStringLiteral("a b c")));
    KDTreeNode* b = manager.nodeForIdentifier(QStringLiteral("b"));
    manager.updateParentNode(b, nodes(QStringLiteral("b1 b2")));
    delegate.mirrorAll(manager);
    delegate.reset();

    // Holding the folder here keeps it alive after it leaves the tree, so the second removeNode
    // below still gets a valid reference.
    const KDTreeNode::Pointer folder = node(QStringLiteral("x"));
    folder->addChildNodes(nodes(QStringLiteral("x1 x2")));
    EXPECT_TRUE(manager.insertNode(b, folder, 1));
    EXPECT_EQ(identifiersOf(b->childNodes()), QStringLiteral("b1 x b2"));
    // The parent is the very object passed in, so the manager takes the given node itself and not
    // a copy.
    EXPECT_EQ(manager.nodeForIdentifier(QStringLiteral("x2"))->parentNode(), folder.get());
    EXPECT_EQ(delegate.insertedRows, 1);

    EXPECT_TRUE(manager.moveNode(*manager.nodeForIdentifier(QStringLiteral("c")), 0));
    EXPECT_EQ(identifiersOf(manager.rootNodes()), QStringLiteral("c a b"));
    EXPECT_EQ(delegate.movesMade.join(QLatin1Char(' ')), QStringLiteral("2>0"));

    EXPECT_TRUE(manager.removeNode(*folder));
    EXPECT_EQ(identifiersOf(b->childNodes()), QStringLiteral("b1 b2"));
    EXPECT_EQ(manager.nodeForIdentifier(QStringLiteral("x1")), nullptr) << "its children leave with it";
    EXPECT_EQ(delegate.deletedRows, 1);

    // Refused, changing nothing: a held identifier, an index out of range, a node not held.
    EXPECT_FALSE(manager.insertNode(nullptr, node(QStringLiteral("a")), 0));
    // With three roots, 4 lies beyond the place behind the last row. For the move below 3 is
    // already too far, because the row leaves its own place and the last index stays 2.
    EXPECT_FALSE(manager.insertNode(nullptr, node(QStringLiteral("y")), 4));
    EXPECT_FALSE(manager.moveNode(*manager.nodeForIdentifier(QStringLiteral("a")), 3));
    EXPECT_FALSE(manager.removeNode(*folder));
    EXPECT_EQ(identifiersOf(manager.rootNodes()), QStringLiteral("c a b"));
}
