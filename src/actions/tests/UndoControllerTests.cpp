/*
 * Drives an undo controller with a small integer setting whose setter registers its own reversal,
 * so that undoing calls the setter again and thereby registers the redo. The tests follow the
 * value, the menu titles and the registered steps through undo, redo, withdrawal, renaming, the
 * limit on steps and the lock. Each test starts with a fresh undo manager, an empty history and
 * the value 0.
 */
#include "NotificationCenter.h"
#include "UndoManager.h"
#include "VLUndoController.h"

#include <gtest/gtest.h>

namespace {

// A value whose changes register their way back, as the repository controller's commands do.
struct Setting : std::enable_shared_from_this<Setting> {
    explicit Setting(VLUndoController& controller)
        : undoController(controller)
    {
    }
    // Registers the way back to the old value. From 0, set(1) registers a step named "Set 1" that
    // restores 0; undoing it runs set(0), which registers a step named "Set 0" that restores 1.
    std::shared_ptr<VLUndoAction> set(int newValue)
    {
        const int oldValue = value;
        value = newValue;
        // shared_from_this needs a setting already owned by a shared pointer, as the fixture's is.
        // The handler captures just the old number and gets the setting as its argument.
        auto undoAction =
            undoController.registerUndoWithTarget(shared_from_this(), [oldValue](Setting& setting) {
                // Keeps the steps registered during an undo or redo, which the tests could not
                // reach otherwise, so that their mode can be asked.
                setting.registered.append(setting.set(oldValue));
            });
        undoController.setUndoActionName(QStringLiteral("Set %1").arg(newValue));
        return undoAction;
    }
    VLUndoController& undoController;
    int value = 0;
    QList<std::shared_ptr<VLUndoAction>> registered;
};

struct UndoControllerTest : ::testing::Test {
    // Declared before the setting, which holds a reference to it: members are built in this order
    // and destroyed in reverse.
    VLUndoController controller{std::make_shared<UndoManager>()};
    std::shared_ptr<Setting> setting = std::make_shared<Setting>(controller);
};

} // namespace

TEST_F(UndoControllerTest, stepsKnowWhetherTheyWereRegisteredByAnUndoOrARedo)
{
    const auto first = setting->set(1);
    EXPECT_EQ(first->mode(), VLUndoActionMode::Normal);
    EXPECT_EQ(first->name(), "Set 1");
    EXPECT_EQ(controller.undoMenuItemTitle(), "Undo Set 1");

    controller.undo();
    ASSERT_EQ(setting->registered.size(), 1);
    EXPECT_TRUE(setting->registered.at(0)->isUndoing());
    EXPECT_EQ(setting->value, 0);
    // The title comes from the set(0) that the undo ran, hence "Set 0" and not "Set 1".
    EXPECT_EQ(controller.redoMenuItemTitle(), "Redo Set 0");

    controller.redo();
    ASSERT_EQ(setting->registered.size(), 2);
    EXPECT_TRUE(setting->registered.at(1)->isRedoing());
    EXPECT_FALSE(setting->registered.at(1)->isUndoing());
    EXPECT_EQ(setting->value, 1);
    EXPECT_TRUE(controller.canUndo());
    EXPECT_FALSE(controller.canRedo());
}

TEST_F(UndoControllerTest, withdrawingAStepLeavesTheOthers)
{
    setting->set(1);
    const auto second = setting->set(2);
    setting->set(3);
    // Takes the middle step out. Undoing "Set 3" restores 2, and the next undo is "Set 1", which
    // restores 0, so the value never passes through 1.
    controller.invalidateUndoAction(second);
    // A null step is accepted and changes nothing.
    controller.invalidateUndoAction(nullptr);
    controller.undo();
    EXPECT_EQ(setting->value, 2);
    EXPECT_EQ(controller.undoMenuItemTitle(), "Undo Set 1");
    controller.undo();
    EXPECT_EQ(setting->value, 0);
    EXPECT_FALSE(controller.canUndo());
}

// A command that learns as it ends what it did renames its own step, also below later ones.
TEST_F(UndoControllerTest, aStepIsRenamedWhereverItStands)
{
    const auto first = setting->set(1);
    setting->set(2);
    controller.renameUndoAction(first, QStringLiteral("Set One"));
    controller.renameUndoAction(nullptr, QStringLiteral("Nothing"));
    // The renamed step lies below "Set 2", so its new name reaches the menu only after that one is
    // undone.
    EXPECT_EQ(controller.undoMenuItemTitle(), "Undo Set 2");
    controller.undo();
    EXPECT_EQ(controller.undoMenuItemTitle(), "Undo Set One");
    EXPECT_EQ(first->name(), "Set One");
}

TEST_F(UndoControllerTest, keepsThirtySteps)
{
    for (int value = 1; value <= 40; ++value)
        setting->set(value);
    int undone = 0;
    while (controller.canUndo()) {
        controller.undo();
        ++undone;
    }
    // Of the 40 steps the oldest ten have been dropped. The oldest one left is "Set 11", which
    // restores 10, so the value stops there and not at 0.
    EXPECT_EQ(undone, VLUndoControllerLevelsOfUndo);
    EXPECT_EQ(setting->value, 10);
}

TEST_F(UndoControllerTest, theLockHidesUndoAndRedoAndAnnouncesItself)
{
    int changes = 0;
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLUndoControllerDidChangeNotification), &controller,
        [&](const Notification&) { ++changes; });
    setting->set(1);
    EXPECT_GT(changes, 0);
    // Registering a step announces changes too, so the count starts over to measure the lock
    // alone.
    changes = 0;
    controller.lock(QStringLiteral("first"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(controller.undoManager());
    EXPECT_FALSE(controller.canUndo());
    // While locked, an undo is ignored and the value stays 1.
    controller.undo();
    EXPECT_EQ(setting->value, 1);

    // A second lock and a stranger's unlock change nothing.
    controller.lock(QStringLiteral("second"));
    controller.unlock(QStringLiteral("second"));
    EXPECT_EQ(controller.lockIdentifier(), "first");
    EXPECT_EQ(changes, 1);

    // Only the identifier that took the lock releases it. The step registered before the lock is
    // still there to be undone.
    controller.unlock(QStringLiteral("first"));
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(controller.undoManager());
    controller.undo();
    EXPECT_EQ(setting->value, 0);
    EXPECT_TRUE(controller.canRedo());
}
