/*
 * Exercises a key-value store that remembers which keys differ from their last committed values.
 * Writes through setObject or a typed setter mark changes, the hasChanged calls report them, and
 * commit makes the current values the old ones and clears the marks. The lock is only a flag for
 * callers to read, and both commit and reset release it.
 */
#include "VLStateManager.h"

#include <QDateTime>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One pair of successive values for the same key; name appears in the failure message.
struct ChangeCase {
    const char* name;
    QVariant first;
    QVariant second;
    bool changes;
};

} // namespace

TEST(VLStateManager, aValueMarksItsKeyOnlyWhenItDiffersFromTheCurrentOne)
{
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    // Values are compared by meaning: 3 equals 3.0, and one moment is equal in UTC and in local
    // time. A number and its text still differ.
    const QList<ChangeCase> cases = {
        {"equal strings", QString("main"), QString("main"), false},
        {"different strings", QString("main"), QString("develop"), true},
        {"equal numbers", 3, 3, false},
        {"int and equal double", 3, 3.0, false},
        {"different numbers", 3, 4, true},
        {"number and its text", 3, QString("3"), true},
        {"equal dates", date, date.toLocalTime(), false},
        {"different dates", date, date.addSecs(1), true},
        {"equal sizes", QSize(20, 20), QSize(20, 20), false},
        {"equal urls", QUrl("file:///a"), QUrl("file:///a"), false},
        {"equal lists", QVariantList{1, "a"}, QVariantList{1, "a"}, false},
        {"different lists", QVariantList{1, "a"}, QVariantList{1, "b"}, true},
    };
    for (const ChangeCase& c : cases) {
        VLStateManager state;
        state.setObject("key", c.first);
        EXPECT_TRUE(state.hasChangedValueForKey("key")) << c.name << ": a new key is a change";
        // Without this commit the key would still be marked from its first write, and the second
        // write could not be judged alone.
        state.commit();
        state.setObject("key", c.second);
        EXPECT_EQ(state.hasChanges(), c.changes) << c.name;
        EXPECT_EQ(state.hasChangedValueForKey("key"), c.changes) << c.name;
    }
}

TEST(VLStateManager, anInvalidValueRemovesTheKeyAndIsAChangeOnlyWhenItWasPresent)
{
    VLStateManager state;
    // Removing a key that was never there changes nothing, so it must not trigger an update.
    state.setObject("absent", QVariant());
    EXPECT_FALSE(state.hasChanges());

    state.setInteger("count", 2);
    state.commit();
    state.setObject("count", QVariant());
    EXPECT_TRUE(state.hasChangedValueForKey("count"));
    EXPECT_FALSE(state.objectForKey("count").isValid());
    EXPECT_EQ(state.oldObjectForKey("count"), 2) << "the committed value stays until the next commit";
}

TEST(VLStateManager, typedSettersAndGettersReadBackTheCurrentValues)
{
    VLStateManager state;
    state.setBool("flag", true);
    state.setInteger("count", 7);
    state.setFloat("ratio", 0.5);
    state.setSize("size", QSize(32, 16));
    EXPECT_TRUE(state.boolForKey("flag"));
    EXPECT_EQ(state.integerForKey("count"), 7);
    EXPECT_DOUBLE_EQ(state.floatForKey("ratio"), 0.5);
    EXPECT_EQ(state.sizeForKey("size"), QSize(32, 16));
    // An absent key reads as false or 0, so these getters cannot tell it from a stored false or 0;
    // objectForKey can, through isValid().
    EXPECT_FALSE(state.boolForKey("missing"));
    EXPECT_EQ(state.integerForKey("missing"), 0);
}

TEST(VLStateManager, changedKeysAreAskedOneByOneOrAsAnyOfASet)
{
    VLStateManager state;
    state.setObject("a", 1);
    state.setObject("b", 1);
    state.commit();
    state.setObject("b", 2);
    EXPECT_FALSE(state.hasChangedValueForKey("a"));
    EXPECT_TRUE(state.hasChangedValueForKey("b"));
    EXPECT_TRUE(state.hasChangedValuesForKeys({"a", "b"}));
    // One changed key in the set is enough, an unknown key such as "c" counts as unchanged, and an
    // empty set has no changes.
    EXPECT_FALSE(state.hasChangedValuesForKeys({"a", "c"}));
    EXPECT_FALSE(state.hasChangedValuesForKeys({}));
}

TEST(VLStateManager, commitKeepsTheValuesForgetsTheChangesAndUnlocks)
{
    VLStateManager state;
    state.setObject("title", QString("one"));
    state.lock();
    EXPECT_TRUE(state.isLocked());
    state.setObject("title", QString("two"));
    EXPECT_EQ(state.objectForKey("title"), QString("two")) << "writes do not check the lock";
    state.commit();
    EXPECT_FALSE(state.isLocked());
    EXPECT_FALSE(state.hasChanges());
    EXPECT_EQ(state.objectForKey("title"), QString("two"));
    EXPECT_EQ(state.oldObjectForKey("title"), QString("two"));
    // The comparison is now with the committed "two", so writing it again marks nothing.
    state.setObject("title", QString("two"));
    EXPECT_FALSE(state.hasChanges());
}

TEST(VLStateManager, removeAllObjectsMarksEveryPresentKey)
{
    VLStateManager state;
    state.setObject("a", 1);
    state.setObject("b", 2);
    state.commit();
    // Removal after a commit is a change for each key that had a value, just as setting an invalid
    // value is.
    state.removeAllObjects();
    EXPECT_TRUE(state.hasChangedValuesForKeys({"a"}));
    EXPECT_TRUE(state.hasChangedValueForKey("b"));
    EXPECT_FALSE(state.objectForKey("a").isValid());
}

TEST(VLStateManager, resetMakesEveryValueNewAgain)
{
    VLStateManager state;
    state.setObject("a", 1);
    state.commit();
    state.lock();
    // Unlike removeAllObjects, a reset leaves no marks and drops the committed values too, so
    // there is nothing left to compare the next write with.
    state.reset();
    EXPECT_FALSE(state.isLocked());
    EXPECT_FALSE(state.hasChanges());
    EXPECT_FALSE(state.oldObjectForKey("a").isValid());
    state.setObject("a", 1);
    EXPECT_TRUE(state.hasChangedValueForKey("a")) << "after a reset the same value counts as new";
}
