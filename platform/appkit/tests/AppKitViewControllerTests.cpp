/*
 * Checks the life of view controllers and window controllers by recording what they report while
 * widgets are shown, hidden, reparented and destroyed. Results that come within the call are
 * checked at once; those left to the main queue are checked after the test has drained or pumped
 * it. Several tests end a scope on purpose, so that a widget or a controller goes first, and look
 * at the survivor through a QPointer or a weak_ptr.
 */
#include "KDViewController.h"
#include "KDWindowController.h"
#include "MainQueuePump.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Writes down each appearance hook in the order it is called and counts updates, passing update on
// to the base class first.
class RecordingViewController : public KDViewController {
public:
    QStringList events;
    int updates = 0;

    void update() override
    {
        KDViewController::update();
        ++updates;
    }

protected:
    void viewDidLoad() override { events << "load"; }
    void viewWillAppear() override { events << "willAppear"; }
    void viewDidAppear() override { events << "didAppear"; }
    void viewWillDisappear() override { events << "willDisappear"; }
    void viewDidDisappear() override { events << "didDisappear"; }
};

} // namespace

TEST(KDViewController, viewLoadsOnceOnFirstUse)
{
    RecordingViewController controller;
    EXPECT_FALSE(controller.isViewLoaded());
    QWidget* view = controller.view();
    EXPECT_TRUE(controller.isViewLoaded());
    EXPECT_EQ(view, controller.view());
    EXPECT_EQ(controller.events, QStringList{"load"});
}

TEST(KDViewController, viewAppearsAndDisappearsWithItsWindow)
{
    RecordingViewController controller;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Asking for the view loads it, so "load" comes before any appearance; the second show below
    // brings the hooks again but no second load.
    layout->addWidget(controller.view());

    window.show();
    window.hide();
    window.show();
    EXPECT_EQ(controller.events, (QStringList{"load", "willAppear", "didAppear", "willDisappear",
                                              "didDisappear", "willAppear", "didAppear"}));
}

TEST(KDViewController, viewStaysWithAParentWidgetElseGoesWithItsController)
{
    QPointer<QWidget> view;
    QWidget parent;
    {
        RecordingViewController controller;
        view = controller.view();
        // Once the view has a parent widget, that parent owns it and the controller's end must
        // leave it alone.
        view->setParent(&parent);
    }
    EXPECT_FALSE(view.isNull()) << "a view taken over by a parent stays with it";

    {
        RecordingViewController controller;
        view = controller.view();
    }
    EXPECT_TRUE(view.isNull()) << "an unparented view goes with its controller";
}

TEST(KDViewController, manyMarksGiveOneUpdate)
{
    RecordingViewController controller;
    controller.setNeedsUpdate(true);
    controller.setNeedsUpdate(true);
    controller.setNeedsUpdate(true);
    // Marking only schedules the update, and the three marks share the one that the drained queue
    // runs.
    EXPECT_EQ(controller.updates, 0);
    drainMainQueue();
    EXPECT_EQ(controller.updates, 1);
    EXPECT_FALSE(controller.needsUpdate());

    controller.updateIfNeeded();
    EXPECT_EQ(controller.updates, 1) << "nothing to update";
}

TEST(KDWindowController, sheetEndsWithItsCodeAndClosesTheWindow)
{
    // The code 2 is neither of QDialog's own results, 0 and 1, so it shows that the code is passed
    // through unchanged.
    for (int code : {0, 1, 2}) {
        QWidget parent;
        parent.show();
        auto controller = std::make_shared<KDWindowController>();
        // Starts at -1 so that a handler that never ran is told apart from one that received 0.
        int received = -1;
        controller->beginSheetModalForWindow(&parent, [&received](int response) { received = response; });
        ASSERT_TRUE(controller->isSheetRunning());
        EXPECT_EQ(controller->window()->windowModality(), Qt::WindowModal);
        EXPECT_EQ(controller->window()->parentWidget(), &parent);
        controller->endSheet(code);
        // No queue is pumped in between: the handler runs inside endSheet, before it returns.
        EXPECT_EQ(received, code);
        EXPECT_FALSE(controller->window()->isVisible());
        EXPECT_FALSE(controller->isSheetRunning());
    }
}

TEST(KDWindowController, escapeEndsTheSheetWithZero)
{
    QWidget parent;
    parent.show();
    auto controller = std::make_shared<KDWindowController>();
    int received = -1;
    controller->beginSheetModalForWindow(&parent, [&received](int response) { received = response; });
    // Escape in a QDialog ends in reject, so calling it follows the same path, including the
    // question whether the window should close.
    controller->dialog()->reject();
    EXPECT_EQ(received, 0);
}

TEST(KDWindowController, runningSheetKeepsItsControllerAlive)
{
    QWidget parent;
    parent.show();
    auto controller = std::make_shared<KDWindowController>();
    std::weak_ptr<KDWindowController> weak = controller;
    QPointer<QDialog> window = controller->dialog();
    int received = -1;
    controller->beginSheetModalForWindow(&parent, [&received](int response) { received = response; });
    controller.reset();
    ASSERT_FALSE(weak.expired()) << "the opener may drop its reference while the sheet runs";

    window->done(1);
    EXPECT_EQ(received, 1);
    // The handler came within done, but the sheet's reference to its controller is dropped on a
    // later turn, so the queue must run before the weak pointer expires. The window goes with the
    // controller.
    pumpMainQueueUntil([&] { return weak.expired(); }, 30000);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(window.isNull());
}

TEST(KDWindowController, parentWindowMayDeleteTheSheetFirst)
{
    auto controller = std::make_shared<KDWindowController>();
    {
        QWidget parent;
        parent.show();
        // An empty handler is allowed. The sheet becomes a child of this widget, so the end of the
        // block deletes the dialog while the controller lives on.
        controller->beginSheetModalForWindow(&parent, {});
    }
    EXPECT_EQ(controller->window(), nullptr);
    controller.reset(); // must not delete the window again
}
