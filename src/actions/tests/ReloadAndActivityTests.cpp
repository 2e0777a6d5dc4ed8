/*
 * Checks what surrounds an action: the reloads its flags ask for, the undo lock, the registry of
 * working copy activities and the delay of the progress view. The first tests send FlagsAction
 * through the shared action controller and pump the main queue until the reload handler runs. The
 * activity test works on a shared manager, so it must finish what it started. The last test
 * replaces real time with ManualClock and posts repository notifications, while RecordingDelegate
 * notes the order of the controller's calls.
 */
#include "ActionsTestSupport.h"
#include "MainQueuePump.h"
#include "NotificationCenter.h"
#include "VLActiveRepositoryController.h"
#include "VLGitActionController.h"
#include "VLGitNotificationManager.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLGitWorkingCopyProgressController.h"
#include "VLUndoLock.h"

#include <QDir>
#include <QUuid>
#include <map>

namespace {

// A Git action that only asks for reloads.
class FlagsAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;
    // Chosen by each test before performing, so one class stands for actions with and without an
    // undo lock of their own.
    bool locksUndo = false;
    bool needsLockUndo() const override { return locksUndo; }

protected:
    // Ends at once, so what the tests wait for afterwards is the work around the action and not
    // the action itself.
    void main() override { actionDidFinish(); }
};

} // namespace

TEST_F(ActionsFixture, anActionAsksForTheReloadOfWhatItsFlagsName)
{
    folders.makeRepository();
    const auto record = makeRecord(QStringLiteral("repo"));
    const auto controller = VLGitActionController::sharedControllerForRepository(record);
    EXPECT_EQ(controller, VLGitActionController::sharedControllerForRepository(record));

    const auto none = std::make_shared<FlagsAction>(record);
    bool noneEnded = false;
    bool noneReloaded = false;
    controller->performAction(
        none, [&](const ErrorPtr&) { noneEnded = true; }, [&](const ErrorPtr&) { noneReloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return noneEnded; }));
    // Gives a reload that was queued by mistake the chance to run before the check that none came.
    drainMainQueue();
    EXPECT_FALSE(noneReloaded);

    const auto all = std::make_shared<FlagsAction>(record);
    all->locksUndo = true;
    // The setters share one signature, so pointers to them can be called in turn on the same
    // action.
    for (auto setter : {&VLGitAction::setNeedsReloadRepositoryInfo, &VLGitAction::setNeedsReloadBranches,
                        &VLGitAction::setNeedsReloadTags, &VLGitAction::setNeedsReloadRemotes,
                        &VLGitAction::setNeedsReloadStashes, &VLGitAction::setNeedsReloadSubmodules,
                        &VLGitAction::setNeedsReloadWorkingTreeStatus})
        (all.get()->*setter)(true);
    // Seven flags with one bit each add up to 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127.
    EXPECT_EQ(all->reloadOptions(), 127);
    bool reloaded = false;
    ErrorPtr reloadError;
    controller->performAction(all, {}, [&](const ErrorPtr& error) {
        reloaded = true;
        reloadError = error;
    });
    auto& undo = VLActiveRepositoryController::sharedController()
                     .activeRepositoryForRepository(record)
                     ->undoController();
    // The lock is held when performAction returns and gone once the reload handler has been seen,
    // so it outlasts the call that took it.
    EXPECT_TRUE(undo.isLocked());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    EXPECT_FALSE(reloadError);
    EXPECT_FALSE(undo.isLocked());
    EXPECT_TRUE(presenter->presentedErrors.isEmpty());
}

// A command made of several actions holds one lock across them: the actions' own locks give way
// and their ends do not unlock; the lock goes when released, or with the last handler holding it
// when none releases it.
TEST_F(ActionsFixture, anUndoLockHeldAcrossActionsOutlastsTheirLocksAndGoesWithItsLastHolder)
{
    folders.makeRepository();
    const auto record = makeRecord(QStringLiteral("repo"));
    const auto controller = VLGitActionController::sharedControllerForRepository(record);
    auto& undo = VLActiveRepositoryController::sharedController()
                     .activeRepositoryForRepository(record)
                     ->undoController();
    const auto performLockingAction = [&] {
        const auto action = std::make_shared<FlagsAction>(record);
        action->locksUndo = true;
        // An action without reload flags gets no call of its reload handler, so the wait below
        // would never be satisfied without this one.
        action->setNeedsReloadBranches(true);
        bool reloaded = false;
        controller->performAction(action, {}, [&](const ErrorPtr&) { reloaded = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        // Runs what is still queued after the reload handler, so that an unlock by the action
        // would show before the caller checks.
        drainMainQueue();
    };

    auto undoLock = std::make_shared<VLUndoLock>(record);
    EXPECT_TRUE(undo.isLocked());
    // Two actions in a row show that the lock survives both the end of one action and the start of
    // the next.
    performLockingAction();
    performLockingAction();
    EXPECT_TRUE(undo.isLocked()) << "the actions' ends kept the command's lock";
    undoLock->release();
    EXPECT_FALSE(undo.isLocked());
    // The first release emptied the weak pointer, so this call finds no repository and unlocks
    // nothing.
    undoLock->release();
    EXPECT_FALSE(undo.isLocked());

    // Held by a handler that is never called: it goes with the handler.
    std::function<void()> neverCalled = [held = std::make_shared<VLUndoLock>(record)] { held->release(); };
    EXPECT_TRUE(undo.isLocked());
    // Clearing the function destroys its closure and with it the last reference to the lock. The
    // destructor runs on the main thread here and unlocks directly, so no pumping is needed.
    neverCalled = nullptr;
    EXPECT_FALSE(undo.isLocked());

    // Made while another command holds the lock, it holds nothing and releases nothing.
    undo.lock(QStringLiteral("other"));
    undoLock = std::make_shared<VLUndoLock>(record);
    // The destructor still asks for an unlock, but with this lock's own identifier, which differs
    // from "other"; the earlier lock therefore stays.
    undoLock.reset();
    EXPECT_EQ(undo.lockIdentifier(), "other");
    undo.unlock(QStringLiteral("other"));
    EXPECT_FALSE(undo.isLocked());
}

TEST_F(ActionsFixture, onlyAFailedReloadOfTheRepositoryRecordFailsTheReload)
{
    folders.makeRepository();
    const auto record = makeRecord(QStringLiteral("repo"));
    struct Case {
        const char* name;
        qint64 options;
        bool removeRepository;
        bool fails;
    };
    // The order matters: the rows that remove the repository come last, because the loop shares
    // one folder and does not recreate it. 126 is 127 without the bit of value 1, which names the
    // record, so with the folder gone 126 still succeeds while 127 fails.
    const Case cases[] = {
        {"all parts of a sound repository", 127, false, false},
        {"nothing named", 0, false, false},
        {"an unknown bit", 128, false, false},
        {"the other parts of a vanished repository", 126, true, false},
        {"the record of a vanished repository", 127, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeRepository)
            QDir(folders.path(QStringLiteral("repo"))).removeRecursively();
        // A fresh action for each row, so no options or error carry over from the row before.
        const auto reload = std::make_shared<VLGitReloadRepositoryAction>(record);
        reload->setOptions(c.options);
        ErrorPtr error;
        EXPECT_EQ(reload->performAction(&error), !c.fails);
        EXPECT_EQ(bool(error), c.fails);
        // Whether it succeeded or failed, a reload that has returned must leave no task running in
        // its session.
        EXPECT_FALSE(reload->backgroundSession().hasActiveTasks());
    }
}

TEST_F(ActionsFixture, aRunningActivityIsNeverPushedOutOfTheRegistry)
{
    auto& manager = VLGitWorkingCopyActivityManager::sharedManager();
    folders.makeRepository(QStringLiteral("a"));
    folders.makeRepository(QStringLiteral("b"));
    const auto running = makeRecord(QStringLiteral("a"));
    const auto other = makeRecord(QStringLiteral("b"));
    // Builds a new info object on each call, so an update or a finish has to find its activity by
    // the identifier and not by the object.
    const auto infoFor = [](const std::shared_ptr<VLGitRepository>& record, const QString& identifier) {
        VLGitWorkingCopyActivityInfo info;
        info.identifier = identifier;
        info.repositoryID = record->objectID();
        info.progress = std::make_shared<VLProgress>();
        return info;
    };
    int posts = 0;
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitWorkingCopyActivitiesDidUpdateNotification), nullptr,
        [&](const Notification&) { ++posts; });

    // Created first and never finished during the loop, which makes it the oldest entry and the
    // first to go if age alone decided.
    const QString runningID = QUuid::createUuid().toString();
    ASSERT_TRUE(manager.createOrUpdateWorkingCopyActivityWithWorkingCopyActivityInfo(
        infoFor(running, runningID), nullptr));
    QStringList finished;
    // With the running one this makes the maximum plus 6 activities, so six finished ones have to
    // leave the registry.
    for (int i = 0; i < VLGitWorkingCopyActivityManager::MaximumNumberOfActivities + 5; ++i) {
        const QString identifier = QUuid::createUuid().toString();
        ASSERT_TRUE(manager.createOrUpdateWorkingCopyActivityWithWorkingCopyActivityInfo(
            infoFor(other, identifier), nullptr));
        manager.finishWorkingCopyActivityWithWorkingCopyActivityInfo(infoFor(other, identifier));
        finished.append(identifier);
    }
    drainMainQueue();
    EXPECT_EQ(manager.activities().size(), VLGitWorkingCopyActivityManager::MaximumNumberOfActivities);
    EXPECT_EQ(manager.currentActivityForRepository(*running)->identifier(), runningID);
    EXPECT_EQ(manager.activitiesWithIdentifiers({runningID}).size(), 1);
    // Finished activities leave from the oldest on: the first is gone, the last is still there,
    // and the unknown identifier adds nothing to the result.
    EXPECT_TRUE(manager.activitiesWithIdentifiers({finished.first()}).isEmpty());
    EXPECT_EQ(manager.activitiesWithIdentifiers({finished.last(), QStringLiteral("unknown")}).size(), 1);
    EXPECT_FALSE(manager.currentActivityForRepository(*other));
    // One post for the start of the running activity, then two for each turn of the loop, its
    // creation and its finish. Pushing out old entries posts nothing of its own.
    EXPECT_EQ(posts, 1 + 2 * (VLGitWorkingCopyActivityManager::MaximumNumberOfActivities + 5));
    // The shared manager outlives this test, and an activity left running would keep its place in
    // the registry for the tests that follow.
    manager.finishWorkingCopyActivityWithWorkingCopyActivityInfo(infoFor(running, runningID));
}

namespace {

// A clock the test advances by hand.
class ManualClock {
public:
    VLGitWorkingCopyProgressController::Scheduler scheduler()
    {
        // The closure refers to this clock, so the clock must outlive whatever schedules or
        // cancels through it.
        return [this](std::chrono::milliseconds delay, std::function<void()> fire) {
            const int id = m_nextID++;
            m_pending[id] = {m_now + delay, std::move(fire)};
            // Cancels by number; erasing one that has already fired finds nothing and does
            // nothing.
            return [this, id] { m_pending.erase(id); };
        };
    }
    void advance(std::chrono::milliseconds by)
    {
        // Time moves by the whole step before anything fires, so a timer set by a callback counts
        // from the end of the step. Due timers fire in the order they were scheduled, not by their
        // due time.
        m_now += by;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            // A timer is due at exactly its delay: one of 800 ms fires after 800 ms but not after
            // 799.
            if (it->second.first <= m_now) {
                // Taken out of the map before it is called, so the callback finds its own timer
                // gone and may set a new one.
                auto fire = std::move(it->second.second);
                it = m_pending.erase(it);
                fire();
            } else {
                ++it;
            }
        }
    }

private:
    std::chrono::milliseconds m_now{0};
    int m_nextID = 0;
    std::map<int, std::pair<std::chrono::milliseconds, std::function<void()>>> m_pending;
};

class RecordingDelegate : public VLGitWorkingCopyProgressControllerDelegate {
public:
    QStringList events;
    void workingCopyProgressControllerDidStartReceivingProgress(VLGitWorkingCopyProgressController&) override
    {
        events.append(QStringLiteral("start"));
    }
    void workingCopyProgressControllerDidFinishReceivingProgress(VLGitWorkingCopyProgressController&) override
    {
        events.append(QStringLiteral("finish"));
    }
};

} // namespace

TEST_F(ActionsFixture, theProgressViewShowsOnlyForChangesThatOutlastTheThreshold)
{
    using namespace std::chrono_literals;
    folders.makeRepository();
    const auto record = makeRecord(QStringLiteral("repo"));
    // A step first advances the clock by its time and then acts: a positive updateAction begins a
    // change, -1 ends it, and 0 just lets time pass.
    struct Step {
        int updateAction; // -1: the end of a change
        std::chrono::milliseconds after;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
        QStringList expected;
    };
    // The last two rows trace a postponed finish. The rebase ends at 5000 ms, the checkout begins
    // at 5500, before the 800 ms are over, and ends at 6500. The wait starts anew from there, so
    // 7299 ms shows "start" alone and 7300 ms adds "finish".
    const Case cases[] = {
        {"a checkout of one second", {{1, 0ms}, {-1, 1000ms}, {0, 2000ms}}, {}},
        {"a pull", {{4, 0ms}, {-1, 100ms}, {0, 799ms}}, {QStringLiteral("start")}},
        {"a pull that ended",
         {{4, 0ms}, {-1, 100ms}, {0, 800ms}},
         {QStringLiteral("start"), QStringLiteral("finish")}},
        {"a rebase of five seconds",
         {{3, 0ms}, {-1, 5000ms}, {0, 800ms}},
         {QStringLiteral("start"), QStringLiteral("finish")}},
        {"a short checkout during the end of a rebase",
         {{3, 0ms}, {-1, 5000ms}, {1, 500ms}, {-1, 1000ms}, {0, 799ms}},
         {QStringLiteral("start")}},
        {"the end of that checkout",
         {{3, 0ms}, {-1, 5000ms}, {1, 500ms}, {-1, 1000ms}, {0, 800ms}},
         {QStringLiteral("start"), QStringLiteral("finish")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock and the delegate are declared before the controller, which works with
        // references to both, so they are destroyed after it.
        ManualClock clock;
        RecordingDelegate delegate;
        const auto controller =
            std::make_shared<VLGitWorkingCopyProgressController>(record, clock.scheduler());
        controller->setDelegate(&delegate);
        controller->startObserving();
        for (const Step& step : c.steps) {
            // The loop does not pump the main queue; it relies on each post reaching the
            // controller before the clock moves on.
            clock.advance(step.after);
            if (step.updateAction > 0)
                VLGitNotificationManager::sharedManager().postNotificationWithName(
                    QString::fromLatin1(VLGitRepositoryWillUpdateWorkingCopyNotification), record->objectID(),
                    {{QString::fromLatin1(VLGitUpdateStatusUserInfoActionKey), step.updateAction}});
            else if (step.updateAction < 0)
                VLGitNotificationManager::sharedManager().postNotificationWithName(
                    QString::fromLatin1(VLGitRepositoryDidUpdateWorkingCopyNotification), record->objectID());
        }
        EXPECT_EQ(delegate.events, c.expected);
        controller->stopObserving();
        // Holds also for rows that stop between "start" and "finish", where the finish was still
        // waiting for its time.
        EXPECT_FALSE(controller->isActive());
    }
}
