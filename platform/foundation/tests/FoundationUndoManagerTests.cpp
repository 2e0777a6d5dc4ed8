#include "NotificationCenter.h"
#include "UndoManager.h"

#include <gtest/gtest.h>

namespace {

// Each change registers the change back, so its undo registers the redo, and the redo the undo.
struct Document : std::enable_shared_from_this<Document> {
    explicit Document(UndoManager& manager)
        : undoManager(manager)
    {
    }
    void setText(const QString& newText, const QString& actionName = {})
    {
        const QString oldText = text;
        text = newText;
        undoManager.registerUndoWithTarget(shared_from_this(),
                                           [oldText](Document& document) { document.setText(oldText); });
        if (!actionName.isEmpty())
            undoManager.setActionName(actionName);
    }
    UndoManager& undoManager;
    QString text;
};

struct UndoManagerTest : ::testing::Test {
    UndoManager manager;
    std::shared_ptr<Document> document = std::make_shared<Document>(manager);
};

} // namespace

TEST_F(UndoManagerTest, undoAndRedoWalkThroughThreeLevelsUnderTheirNames)
{
    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo");
    document->setText("one", "Type One");
    document->setText("two", "Type Two");
    document->setText("three", "Type Three");

    struct Step {
        void (UndoManager::*move)();
        const char* text;
        const char* undoTitle;
        const char* redoTitle;
    };
    const Step steps[] = {
        {&UndoManager::undo, "two", "Undo Type Two", "Redo Type Three"},
        {&UndoManager::undo, "one", "Undo Type One", "Redo Type Two"},
        {&UndoManager::undo, "", "Undo", "Redo Type One"},
        {&UndoManager::undo, "", "Undo", "Redo Type One"}, // nothing left to undo
        {&UndoManager::redo, "one", "Undo Type One", "Redo Type Two"},
        {&UndoManager::redo, "two", "Undo Type Two", "Redo Type Three"},
        {&UndoManager::redo, "three", "Undo Type Three", "Redo"},
        {&UndoManager::redo, "three", "Undo Type Three", "Redo"},
        // A redo registered its undo again: the same steps can be walked once more.
        {&UndoManager::undo, "two", "Undo Type Two", "Redo Type Three"},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        (manager.*step.move)();
        EXPECT_EQ(document->text, step.text);
        EXPECT_EQ(manager.undoMenuItemTitle(), step.undoTitle);
        EXPECT_EQ(manager.redoMenuItemTitle(), step.redoTitle);
        EXPECT_FALSE(manager.isUndoing() || manager.isRedoing());
    }
}

TEST_F(UndoManagerTest, handlersSeeWhetherTheyRunAsUndoOrRedo)
{
    QList<std::pair<bool, bool>> seen;
    const auto record = [&](Document& d) {
        seen.append({d.undoManager.isUndoing(), d.undoManager.isRedoing()});
    };
    const std::function<void(Document&)> redoStep = [&](Document& d) {
        record(d);
        d.undoManager.registerUndoWithTarget(d.shared_from_this(), [&](Document& again) { record(again); });
    };
    manager.registerUndoWithTarget(document, [&](Document& d) {
        record(d);
        d.undoManager.registerUndoWithTarget(d.shared_from_this(), redoStep);
    });
    manager.undo();
    manager.redo();
    manager.undo();
    EXPECT_EQ(seen, (QList<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
}

TEST_F(UndoManagerTest, aNewChangeAfterAnUndoDropsTheRedo)
{
    document->setText("one");
    document->setText("two");
    manager.undo();
    ASSERT_TRUE(manager.canRedo());
    document->setText("other");
    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    EXPECT_EQ(document->text, "one");
}

TEST_F(UndoManagerTest, theLevelLimitDropsTheOldestSteps)
{
    manager.setLevelsOfUndo(30);
    for (int i = 1; i <= 35; ++i)
        document->setText(QString::number(i));
    int undone = 0;
    while (manager.canUndo()) {
        manager.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 30);
    EXPECT_EQ(document->text, "5");

    int redone = 0;
    while (manager.canRedo()) {
        manager.redo();
        ++redone;
    }
    EXPECT_EQ(redone, 30);
    EXPECT_EQ(document->text, "35");

    // Lowering the limit trims what is kept at once.
    manager.setLevelsOfUndo(2);
    manager.undo();
    manager.undo();
    manager.undo();
    EXPECT_EQ(document->text, "33");
}

TEST_F(UndoManagerTest, removingATargetTakesOnlyItsRegistrations)
{
    auto other = std::make_shared<Document>(manager);
    document->setText("mine", "Mine");
    other->setText("theirs", "Theirs");
    manager.beginUndoGrouping();
    document->setText("both mine");
    other->setText("both theirs");
    manager.endUndoGrouping();
    manager.setActionName("Both");
    manager.undo(); // the redo step of the group now holds both documents too

    manager.removeAllActionsWithTarget(other.get());
    // Their own step went; the shared steps keep the other document's part.
    EXPECT_EQ(manager.redoActionName(), "Both");
    EXPECT_EQ(manager.undoActionName(), "Mine");
    manager.redo();
    EXPECT_EQ(document->text, "both mine");
    EXPECT_EQ(other->text, "theirs");
    manager.undo();
    manager.undo();
    EXPECT_EQ(document->text, "");
    EXPECT_EQ(other->text, "theirs");
    EXPECT_FALSE(manager.canUndo());

    // A removed target is no longer kept alive by the manager.
    const std::weak_ptr<Document> weakOther = other;
    other.reset();
    EXPECT_TRUE(weakOther.expired());
}

TEST_F(UndoManagerTest, nestedGroupsUndoAsOneStepInReverseOrder)
{
    QStringList order;
    manager.beginUndoGrouping();
    manager.registerUndoWithTarget(document, [&](Document&) { order << "first"; });
    manager.beginUndoGrouping();
    manager.registerUndoWithTarget(document, [&](Document&) { order << "second"; });
    manager.setActionName("Inner");
    manager.endUndoGrouping();
    EXPECT_EQ(manager.groupingLevel(), 1);
    EXPECT_FALSE(manager.canUndo());
    manager.undo(); // refused while a group is open
    manager.endUndoGrouping();

    EXPECT_EQ(manager.undoActionName(), "Inner");
    manager.undo();
    EXPECT_EQ(order, (QStringList{"second", "first"}));
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo()); // the handlers registered nothing

    // An empty group leaves no step.
    manager.beginUndoGrouping();
    manager.endUndoGrouping();
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(UndoManagerTest, announcesEachChangeOnceAndNeverMidway)
{
    int changes = 0;
    ObserverToken token =
        NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(UndoManagerDidChangeNotification),
                                                        &manager, [&](const Notification&) { ++changes; });
    document->setText("one");
    EXPECT_EQ(changes, 1);
    manager.undo(); // its handler registers the redo without a notification of its own
    EXPECT_EQ(changes, 2);
    manager.beginUndoGrouping();
    document->setText("two");
    document->setText("three");
    EXPECT_EQ(changes, 2);
    manager.endUndoGrouping();
    EXPECT_EQ(changes, 3);
}

// A step that cannot act now (an undo or a redo alike) stays where it was, and the steps on the
// other stack stay reachable: nothing the refusing handler registered becomes a step.
TEST_F(UndoManagerTest, aRefusedStepStaysWhereItWasAndTheOtherStackKeepsItsSteps)
{
    bool refuses = true;
    int taken = 0;
    // Each time it acts it registers itself as the opposite step.
    std::function<void(Document&)> refusing = [&](Document& d) {
        d.undoManager.registerUndoWithTarget(d.shared_from_this(), refusing);
        if (refuses)
            d.undoManager.refuseRunningStep();
        else
            ++taken;
    };
    document->setText("one", "Type One");
    manager.registerUndoWithTarget(document, refusing);
    manager.setActionName("Refusing");
    document->setText("two", "Type Two");
    manager.undo();
    ASSERT_EQ(manager.redoMenuItemTitle(), "Redo Type Two");

    manager.undo();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Refusing");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Type Two");
    refuses = false;
    manager.undo();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type One");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Refusing");

    refuses = true;
    manager.redo();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type One");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Refusing");
    EXPECT_FALSE(manager.isUndoing() || manager.isRedoing());
    refuses = false;
    manager.redo();
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Refusing");
    EXPECT_EQ(document->text, "one");
}

// A step whose handler must ask first stays where it was, the other stack as it is, until it is
// resumed; it then runs as undone or redone; once the stacks changed meanwhile it is not resumed.
TEST_F(UndoManagerTest, aDeferredStepStaysUntilResumedAndThenRunsAsUndoneOrRedone)
{
    int taken = 0;
    std::function<void(Document&)> asking = [&](Document& d) {
        if (!d.undoManager.isResumingStep()) {
            d.undoManager.deferRunningStep();
            return;
        }
        d.undoManager.registerUndoWithTarget(d.shared_from_this(), asking);
        ++taken;
    };
    document->setText("one", "Type One");
    manager.registerUndoWithTarget(document, asking);
    manager.setActionName("Asking");
    document->setText("two", "Type Two");
    manager.undo();

    manager.undo();
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Asking");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Type Two");
    EXPECT_TRUE(manager.resumeDeferredStep());
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(manager.isResumingStep());
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type One");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Asking");
    EXPECT_FALSE(manager.resumeDeferredStep());

    manager.redo();
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Asking");
    EXPECT_TRUE(manager.resumeDeferredStep());
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Asking");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Type Two");

    manager.undo();
    document->setText("three", "Type Three");
    EXPECT_FALSE(manager.resumeDeferredStep());
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Three");
}

// Another step renamed or withdrawn while a step is deferred leaves it to be resumed, undo and
// redo alike; a newer step over it, or its own withdrawal, does not.
TEST_F(UndoManagerTest, aDeferredStepIsResumedUnlessAnotherStepTookItsPlace)
{
    int taken = 0;
    std::function<void(Document&)> asking = [&](Document& d) {
        if (!d.undoManager.isResumingStep()) {
            d.undoManager.deferRunningStep();
            return;
        }
        d.undoManager.registerUndoWithTarget(d.shared_from_this(), asking);
        ++taken;
    };
    const auto other = std::make_shared<Document>(manager);
    other->setText("x", "Type X");
    manager.registerUndoWithTarget(document, asking);
    manager.setActionName("Asking");

    manager.undo();
    manager.setActionNameOfStepWithTarget(other.get(), "Renamed X");
    EXPECT_TRUE(manager.resumeDeferredStep());
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Asking");

    manager.redo();
    manager.removeAllActionsWithTarget(other.get());
    EXPECT_TRUE(manager.resumeDeferredStep());
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Asking");

    manager.undo();
    other->setText("y", "Type Y");
    EXPECT_FALSE(manager.resumeDeferredStep());
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Y");
    manager.undo();
    manager.undo();
    manager.removeAllActionsWithTarget(document.get());
    EXPECT_FALSE(manager.resumeDeferredStep());
    EXPECT_EQ(taken, 2);
}

// A step whose handler learns only later that it could not act goes back where it was, undo and
// redo alike, with the steps beyond it; once the stacks changed meanwhile it stays where it went.
TEST_F(UndoManagerTest, aStepRefusedAfterItsHandlerReturnedGoesBackWithTheStepsBeyondIt)
{
    document->setText("one", "Type One");
    document->setText("two", "Type Two");
    document->setText("three", "Type Three");
    manager.undo();
    manager.undo();
    manager.refuseLastRunStep();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Two");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Type Three");
    manager.redo();
    manager.refuseLastRunStep();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Two");
    EXPECT_EQ(manager.redoMenuItemTitle(), "Redo Type Three");
    manager.redo();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Three");

    manager.undo();
    document->setText("four", "Type Four");
    manager.refuseLastRunStep();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Four");
    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    manager.refuseLastRunStep();
    manager.refuseLastRunStep();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Four");
    EXPECT_EQ(manager.undoActionName(), "Type Four");
    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    EXPECT_EQ(manager.undoMenuItemTitle(), "Undo Type Two");
}
