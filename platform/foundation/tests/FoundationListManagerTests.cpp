/*
 * Checks that KDListManager turns one list into another through delete, insert and move steps that
 * a delegate can replay. Replay applies each reported step to its own rows and compares them with
 * the list passed along, so a wrong index shows at the step that caused it. One test feeds in
 * random pairs of lists, the other narrows a small list by hand. Both set the rows to the old list
 * before calling updateList, since the reported indexes only make sense from that start.
 */
#include "KDListManager.h"
#include "KDListManagerDelegate.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>
#include <random>

namespace {

class Item : public KDListItem {
public:
    explicit Item(QString identifier)
        : m_identifier(std::move(identifier))
    {
    }
    QString identifier() const override { return m_identifier; }

private:
    QString m_identifier;
};

// Replays each step on its own copy of the list, as a table does with its rows.
class Replay : public KDListManagerDelegate {
public:
    void listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override
    {
        // Goes back to front so that a removal does not shift the rows still to go: with indexes 1
        // and 3, row 3 leaves first and 1 still names the same row.
        for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
            rows.removeAt(*index);
        EXPECT_EQ(identifiers(rows), identifiers(list));
    }
    void listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes, const List& list) override
    {
        // Goes front to back because the indexes are positions in the list after the insertion:
        // with 1 and 2, position 2 is right only once row 1 is in.
        for (qsizetype index : indexes)
            rows.insert(index, list[index]);
        EXPECT_EQ(identifiers(rows), identifiers(list));
    }
    void listManagerDidMoveItemAtIndex(qsizetype from, qsizetype to, const List& list) override
    {
        rows.move(from, to);
        ++moves;
        EXPECT_EQ(identifiers(rows), identifiers(list));
    }
    static QStringList identifiers(const List& list)
    {
        QStringList result;
        for (const auto& item : list)
            result << item->identifier();
        return result;
    }
    List rows;
    int moves = 0;
};

KDListManager::List listOf(const QStringList& identifiers)
{
    KDListManager::List list;
    for (const QString& identifier : identifiers)
        list << std::make_shared<Item>(identifier);
    return list;
}

} // namespace

TEST(KDListManager, stepsTurnTheOldListIntoTheNewOneAndKeptItemsStayTheSameObjects)
{
    // The fixed seed repeats the same random numbers on the next run, so a failing round can be
    // reproduced.
    QRandomGenerator random(47);
    for (int round = 0; round < 300; ++round) {
        QStringList pool;
        for (int index = 0; index < 12; ++index)
            pool << QString::number(index);
        const auto pick = [&] {
            QStringList picked;
            // Each identifier stays with a chance of two in three, about 8 of the 12, and none
            // appears twice in a list.
            for (const QString& identifier : pool)
                if (random.bounded(3) != 0)
                    picked << identifier;
            // Mostly in order, as a filter leaves them; sometimes shuffled.
            if (random.bounded(4) == 0)
                std::shuffle(picked.begin(), picked.end(), std::mt19937(random.generate()));
            return picked;
        };
        const KDListManager::List oldList = listOf(pick());
        KDListManager::List newList = listOf(pick());
        // The default case keeps newList made of fresh objects, so there the manager itself has to
        // put the old object in place of an equal new one.
        switch (random.bounded(4)) {
        case 0:
            // Mostly a filter hands back the objects it listed before.
            for (auto& item : newList)
                for (const auto& old : oldList)
                    if (old->identifier() == item->identifier() && random.bounded(4) != 0)
                        item = old;
            break;
        case 1:
            // A narrower pattern: some of the very objects, in their order (perhaps all).
            newList.clear();
            for (const auto& old : oldList)
                if (random.bounded(3) != 0)
                    newList << old;
            break;
        case 2:
            // A wider pattern: the very objects in their order, with new ones among them.
            newList.clear();
            for (const auto& old : oldList) {
                // The prefix keeps these identifiers apart from the pool's plain numbers, so they
                // count as insertions.
                if (random.bounded(3) == 0)
                    newList << std::make_shared<Item>(QStringLiteral("new ") + old->identifier());
                newList << old;
            }
            break;
        default:
            break;
        }
        Replay replay;
        replay.rows = oldList;
        int updates = 0;
        // The callback is expected once per kept item, even where kept and fresh are the same
        // object, as in cases 1 and 2. The comparison of updates with keptCount depends on that.
        const auto result =
            KDListManager(&replay).updateList(oldList, newList, [&](const auto& kept, const auto& fresh) {
                EXPECT_EQ(kept->identifier(), fresh->identifier());
                ++updates;
            });
        ASSERT_EQ(Replay::identifiers(result), Replay::identifiers(newList));
        EXPECT_EQ(Replay::identifiers(replay.rows), Replay::identifiers(newList));
        int keptCount = 0;
        for (const auto& item : result) {
            const auto old = std::find_if(oldList.begin(), oldList.end(), [&](const auto& o) {
                return o->identifier() == item->identifier();
            });
            if (old != oldList.end()) {
                EXPECT_EQ(old->get(), item.get()) << "a kept item is the object the old list held";
                ++keptCount;
            }
        }
        EXPECT_EQ(updates, keptCount);
    }
}

TEST(KDListManager, narrowingAFilteredListOnlyDeletes)
{
    Replay replay;
    const auto oldList = listOf({"a", "b", "c", "d"});
    replay.rows = oldList;
    // The empty third argument stands in for the callback, so an update has to work without one.
    // The kept "b" moves from index 1 to 0 through deletions alone.
    const auto result = KDListManager(&replay).updateList(oldList, listOf({"b", "d"}), {});
    EXPECT_EQ(replay.moves, 0);
    EXPECT_EQ(result[0].get(), oldList[1].get());
    EXPECT_EQ(Replay::identifiers(replay.rows), (QStringList{"b", "d"}));
}
