/*
 * Follows a view controller through its update cycle and the life of its observers. An update
 * prepares, writes the view state and, only if that changed, locks it, updates the components,
 * reports the end and commits. Appearing and disappearing queue such an update, which runs when
 * drainMainQueue delivers it. The key path, user defaults and window observers are reached through
 * the controller, and two small subclasses record what each step or observer tells them.
 */
#include "MainQueuePump.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLKeyPathObserver.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLViewController.h"
#include "VLWindowObserver.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows a title in a label through the view-state cycle and records each step.
class TitleViewController : public VLViewController {
public:
    QString title;
    QStringList steps;
    // Recorded inside updateViewComponents, because the lock is released again by the time
    // update() returns.
    bool stateWasLockedDuringComponents = false;
    // Collects across updates, so a test that wants a single update's keys clears it first.
    QStringList changedKeysSeen;
    QLabel* label = nullptr;

protected:
    QWidget* loadView() override
    {
        label = new QLabel;
        return label;
    }
    void prepareForUpdate() override { steps << "prepare"; }
    void updateViewState() override
    {
        VLViewController::updateViewState();
        steps << "state";
        viewState().setObject("title", title);
    }
    // Reads the marks before they are committed, and touches the label only when the title is
    // among the changed keys.
    void updateViewComponents() override
    {
        steps << "components";
        stateWasLockedDuringComponents = viewState().isLocked();
        for (const char* key : {"title", VLViewStateViewAppearedKey}) {
            if (viewState().hasChangedValueForKey(key))
                changedKeysSeen << key;
        }
        if (viewState().hasChangedValueForKey("title"))
            label->setText(title);
    }
    void viewDidUpdate() override { steps << "didUpdate"; }
};

// Party of its own observers, as the subclasses of the base are.
class ObservingViewController : public VLViewController {
public:
    // Counts the calls of registerKeyPathObservers, to show that asking for the view again does
    // not register twice.
    int registrations = 0;
    QStringList nameChanges;
    QList<std::pair<QString, QVariant>> defaultsChanges;
    QStringList windowEvents;

    // Keeps the key with the new value taken from the change map, so a test can check both.
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override
    {
        defaultsChanges.append({key, change.value(QString::fromLatin1(VLKeyValueChangeNewKey))});
    }
    void windowDidResize(const Notification& notification) override
    {
        windowEvents.append(notification.name);
    }

protected:
    void registerKeyPathObservers() override
    {
        ++registrations;
        // The path is looked up on the controller itself, so setObjectName is enough to trigger
        // the callback.
        keyPathObserver().registerKeyPath(QStringLiteral("objectName"),
                                          [this] { nameChanges.append(objectName()); });
    }
};

} // namespace

TEST(VLViewController, updateRunsTheCycleOnlyWhenTheStateChanged)
{
    TitleViewController controller;
    controller.title = "One";
    controller.view();
    controller.update();
    EXPECT_EQ(controller.steps, (QStringList{"prepare", "state", "components", "didUpdate"}));
    EXPECT_TRUE(controller.stateWasLockedDuringComponents);
    EXPECT_FALSE(controller.viewState().isLocked());
    EXPECT_FALSE(controller.viewState().hasChanges()) << "committed";
    EXPECT_EQ(controller.label->text(), "One");

    controller.steps.clear();
    // The title is still "One", so writing it marks nothing and the cycle stops after the state
    // step.
    controller.update();
    EXPECT_EQ(controller.steps, (QStringList{"prepare", "state"})) << "no changes, no component update";

    controller.steps.clear();
    controller.changedKeysSeen.clear();
    controller.title = "Two";
    controller.update();
    EXPECT_EQ(controller.steps, (QStringList{"prepare", "state", "components", "didUpdate"}));
    EXPECT_EQ(controller.changedKeysSeen, QStringList{"title"}) << "only the changed key is applied";
    EXPECT_EQ(controller.label->text(), "Two");
}

TEST(VLViewController, noUpdateBeforeTheViewLoadsOrWhileTheStateIsLocked)
{
    TitleViewController controller;
    controller.update();
    EXPECT_TRUE(controller.steps.isEmpty());

    controller.view();
    // Stands in for an update already under way. Not even the prepare step may run, so the list of
    // steps stays empty.
    controller.viewState().lock();
    controller.update();
    EXPECT_TRUE(controller.steps.isEmpty());
}

TEST(VLViewController, appearingWritesViewAppearedThroughOneQueuedUpdate)
{
    TitleViewController controller;
    controller.view()->show();
    EXPECT_TRUE(controller.isViewAppeared());
    // Showing the view sets isViewAppeared at once, but the state key is written only by the
    // queued update, which runs here.
    drainMainQueue();
    EXPECT_TRUE(controller.viewState().boolForKey(VLViewStateViewAppearedKey));
    EXPECT_EQ(controller.steps.count("components"), 1);

    controller.view()->hide();
    EXPECT_FALSE(controller.isViewAppeared());
    drainMainQueue();
    EXPECT_FALSE(controller.viewState().boolForKey(VLViewStateViewAppearedKey));
}

TEST(VLViewController, identifierIsTheClassNameUnlessSet)
{
    VLViewController controller;
    // The default comes from the class of the object; an identifier that has been set replaces it.
    EXPECT_EQ(controller.identifier(), "VLViewController");
    controller.setIdentifier("history");
    EXPECT_EQ(controller.identifier(), "history");
}

TEST(VLViewController, registersItsKeyPathObserversOnceAsTheViewLoads)
{
    ObservingViewController controller;
    EXPECT_EQ(controller.registrations, 0);
    controller.view();
    controller.view();
    EXPECT_EQ(controller.registrations, 1);
    EXPECT_EQ(controller.keyPathObserver().observedObject(), &controller);

    controller.setObjectName(QStringLiteral("history"));
    EXPECT_EQ(controller.nameChanges, QStringList{QStringLiteral("history")});
}

TEST(VLViewController, userDefaultsObserverTellsTheControllerUntilItGoes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Points the user defaults at a file in the temporary folder before they are first used here,
    // so the writes below go to that file.
    const ScopedUserDefaultsStorage storage(folder.filePath(QStringLiteral("Velto.conf")));
    UserDefaults& defaults = UserDefaults::standardUserDefaults();

    auto controller = std::make_unique<ObservingViewController>();
    VLUserDefaultsKeyObserver& observer = controller->userDefaultsObserver();
    EXPECT_EQ(&controller->userDefaultsObserver(), &observer) << "made once";
    observer.setKeys({QStringLiteral("Watched")});
    // Setting the keys does not start the observer. From here on "Watched" is reported and "Other"
    // is not, which leaves one entry after two writes.
    observer.startObserving();
    defaults.setValue(QStringLiteral("Watched"), 7);
    defaults.setValue(QStringLiteral("Other"), 1);
    ASSERT_EQ(controller->defaultsChanges.size(), 1);
    EXPECT_EQ(controller->defaultsChanges[0].first, QStringLiteral("Watched"));
    EXPECT_EQ(controller->defaultsChanges[0].second.toInt(), 7);

    // Destroying a started observer's controller stops it: a later change reaches nobody.
    controller.reset();
    defaults.setValue(QStringLiteral("Watched"), 8);
    // Gives a notification that was queued its chance to run. The test passes if nothing reaches
    // for the destroyed controller.
    drainMainQueue();
}

TEST(VLViewController, windowObserverExistsOnlyWhileTheViewHasAppeared)
{
    ObservingViewController controller;
    EXPECT_EQ(controller.windowObserver(), nullptr) << "no view yet";
    QWidget* view = controller.view();
    // The observer needs the view's window, so the view has to appear before windowObserver()
    // returns one.
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    VLWindowObserver* observer = controller.windowObserver();
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->window(), view->window());
    EXPECT_EQ(controller.windowObserver(), observer) << "made once";

    observer->startObserving();
    view->resize(333, 222);
    // Lets the resize reach the window and its observer before the recorded events are checked.
    QApplication::processEvents();
    EXPECT_TRUE(controller.windowEvents.contains(QString::fromLatin1(VLWindowDidResizeNotification)));

    // Hiding drops the observer, so the pointer taken above must not be used from here on.
    view->hide();
    EXPECT_EQ(controller.windowObserver(), nullptr) << "dropped once the view has disappeared";
    controller.windowEvents.clear();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_NE(controller.windowObserver(), nullptr);
    // Observing does not carry over from the dropped observer: after each new appearance
    // startObserving() has to be called again.
    EXPECT_FALSE(controller.windowObserver()->isObserving()) << "a new observer waits for its start";
}
