/*
 * Drives actions through a probe whose validation and main are replaceable closures, and checks
 * how an action ends: refused, finished, failed or ended later. Tests that start the action
 * directly can expect the handler before the call returns. Those that go through VLActionManager
 * must pump the main queue, because the manager delivers the caller's handler from there. Closures
 * that end an action later hold it weakly, so they also show whether something else keeps it
 * alive.
 */
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

// An action whose validation and main the test chooses.
class ProbeAction : public VLAction {
public:
    // The defaults pass validation and finish inside main, so a test replaces just the part it is
    // about.
    std::function<bool(ErrorPtr*)> validation = [](ErrorPtr*) { return true; };
    std::function<void(ProbeAction&)> work = [](ProbeAction& action) { action.finish(); };
    int validateCalls = 0;
    int mainCalls = 0;

    bool validate(ErrorPtr* error) override
    {
        ++validateCalls;
        return validation(error);
    }
    // Lets closures, which are not members of the action, end it, either from within main or
    // later.
    void finish() { actionDidFinish(); }
    void fail(const ErrorPtr& error) { actionDidFailWithError(error); }
    using VLAction::finalizeAction;

protected:
    void main() override
    {
        // Returning from the closure does not end the action; it stays unfinished until finish()
        // or fail() is called.
        ++mainCalls;
        work(*this);
    }
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userDefaults.emplace(m_folder.filePath(QStringLiteral("defaults.conf")));
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled), true);
    }
    void TearDown() override
    {
        // Runs while m_userDefaults still exists, since the fixture's members are destroyed after
        // TearDown.
        UserDefaults::standardUserDefaults().removeObject(
            QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled));
    }

private:
    // Declared before m_userDefaults, so that the storage is destroyed first and its folder after
    // it.
    QTemporaryDir m_folder;
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
};

ErrorPtr genericError()
{
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError);
}

} // namespace

TEST_F(ActionTest, aRefusedValidationEndsFailedWithoutRunningMain)
{
    struct Case {
        const char* name;
        ErrorPtr produced;
        int expectedCode;
    };
    const Case cases[] = {
        {"with its own error", genericError(), int(VLApplicationErrorCode::VLApplicationGenericError)},
        // A refusal without an error must not pass for success.
        {"without an error", nullptr, int(VLApplicationErrorCode::VLApplicationValidationError)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = std::make_shared<ProbeAction>();
        action->validation = [&](ErrorPtr* error) {
            // In the second case this hands over a null error, so the validation error code
            // expected below has to come from the action itself.
            setError(error, c.produced);
            return false;
        };
        int handlerCalls = 0;
        ErrorPtr received;
        action->performActionWithCompletionHandler([&](const ErrorPtr& error) {
            ++handlerCalls;
            received = error;
        });
        EXPECT_EQ(handlerCalls, 1);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->code(), c.expectedCode);
        EXPECT_EQ(action->error(), received);
        EXPECT_EQ(action->mainCalls, 0);
        EXPECT_TRUE(action->isFinished());
        // A refused action never counts as started: it has no start date, and its log lacks the
        // name line although the fixture turned detailed logging on.
        EXPECT_FALSE(action->startedDate().isValid());
        EXPECT_FALSE(action->logString().contains(QStringLiteral("Name:")));
    }
}

TEST_F(ActionTest, anActionThatDoesNotAutovalidateRunsMainWithoutValidating)
{
    const auto action = std::make_shared<ProbeAction>();
    action->setAutovalidates(false);
    // This validation would refuse, so a successful run shows that it was not asked.
    action->validation = [](ErrorPtr*) { return false; };
    ErrorPtr error;
    EXPECT_TRUE(action->performAction(&error));
    EXPECT_EQ(action->validateCalls, 0);
    EXPECT_EQ(action->mainCalls, 1);
}

TEST_F(ActionTest, theDetailedLogHoldsTheNameAndTheTimeAndStaysEmptyWithoutDetailedLogging)
{
    const auto logged = std::make_shared<ProbeAction>();
    logged->work = [](ProbeAction& action) {
        action.appendToDetailedLog(QStringLiteral("step"));
        action.finish();
    };
    logged->performAction();
    // One appended step gives four parts: the name line, "step", an empty line and the time. The
    // assertion on the size stops the test before an index could run past the end.
    const QStringList lines = logged->logString().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Name: ")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("ProbeAction")));
    EXPECT_EQ(lines[1], QStringLiteral("step"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Time executing: ")));

    // Switched off between two actions of one test, so the second must go by the new value and not
    // by one remembered from the first.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled),
                                                  false);
    const auto silent = std::make_shared<ProbeAction>();
    silent->performAction();
    EXPECT_TRUE(silent->isFinished());
    EXPECT_TRUE(silent->logString().isEmpty());
}

TEST_F(ActionTest, finalizingAgainDoesNotCallTheHandlerAgain)
{
    const auto action = std::make_shared<ProbeAction>();
    int handlerCalls = 0;
    action->performActionWithCompletionHandler([&](const ErrorPtr&) { ++handlerCalls; });
    // The probe already finished inside main and its handler was called once; this second
    // finalizing must leave the count at 1.
    action->finalizeAction();
    EXPECT_EQ(handlerCalls, 1);
}

TEST_F(ActionTest, theManagerKeepsTheActionUntilAfterTheCallersHandler)
{
    VLActionManager& manager = VLActionManager::sharedManager();
    EXPECT_FALSE(manager.actionForIdentifier(QStringLiteral("never registered")));

    std::weak_ptr<ProbeAction> weakAction;
    QString identifier;
    bool registeredDuringHandler = false;
    ErrorPtr received;
    bool handlerRan = false;
    {
        const auto action = std::make_shared<ProbeAction>();
        action->work = [](ProbeAction& probe) { probe.fail(genericError()); };
        weakAction = action;
        // Copied out because the last lookup happens when the action itself is gone.
        identifier = action->identifier();
        manager.performAction(action, [&](const ErrorPtr& error) {
            handlerRan = true;
            received = error;
            // Looked up from inside the handler, which shows that the manager drops its entry
            // after the handler and not before.
            registeredDuringHandler = manager.actionForIdentifier(identifier) != nullptr;
        });
        // The handler goes through the main queue, not straight from the action's end.
        EXPECT_TRUE(action->isFinished());
        EXPECT_FALSE(handlerRan);
    }
    // The test's own reference went with the block, so the manager's side is now what keeps the
    // action alive.
    EXPECT_FALSE(weakAction.expired());
    // Waits for the action's destruction rather than for the handler, so the checks below see the
    // state after both.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return weakAction.expired(); }));
    EXPECT_TRUE(handlerRan);
    EXPECT_TRUE(registeredDuringHandler);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->code(), int(VLApplicationErrorCode::VLApplicationGenericError));
    EXPECT_FALSE(manager.actionForIdentifier(identifier));

    // Without a caller's handler the manager must still drop its entry once the action ends.
    const auto withoutHandler = std::make_shared<ProbeAction>();
    manager.performAction(withoutHandler);
    EXPECT_TRUE(
        pumpMainQueueUntil([&] { return !manager.actionForIdentifier(withoutHandler->identifier()); }));
}

// A controller's own manager goes (its window closed) while an action still waits for its end: the
// end comes later, reaches the caller's handler, and nothing of the manager is touched.
TEST_F(ActionTest, anActionThatEndsAfterItsManagerIsGoneStillTellsTheCaller)
{
    // Both variables live outside the block because closures refer to them after the manager is
    // gone.
    std::function<void()> finishLater;
    bool handlerRan = false;
    {
        VLActionManager manager;
        const auto action = std::make_shared<ProbeAction>();
        action->work = [&finishLater](ProbeAction& probe) {
            // Held weakly on purpose: if the manager's end took the unfinished action with it, the
            // lock would give null, finish() would not be called and the wait for the handler
            // would fail.
            finishLater = [weak = std::weak_ptr<VLAction>(probe.shared_from_this())] {
                if (auto self = std::static_pointer_cast<ProbeAction>(weak.lock()))
                    self->finish();
            };
        };
        manager.performAction(action, [&handlerRan](const ErrorPtr& error) { handlerRan = !error; });
        EXPECT_FALSE(action->isFinished());
    }
    ASSERT_TRUE(finishLater);
    finishLater();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return handlerRan; }));
    // Lets work still queued by the action's end run while the locals it may refer to exist.
    drainMainQueue();
}

TEST_F(ActionTest, theSynchronousFormWaitsForAnEndThatArrivesLaterThroughTheMainQueue)
{
    const auto action = std::make_shared<ProbeAction>();
    std::thread worker;
    action->work = [&worker](ProbeAction& probe) {
        const std::weak_ptr<VLAction> weak = probe.shared_from_this();
        worker = std::thread([weak] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // The failure needs the main queue to be served while performAction waits on this same
            // thread; a wait that merely blocked would never see the end.
            MainQueue::async([weak] {
                if (auto self = std::static_pointer_cast<ProbeAction>(weak.lock()))
                    self->fail(genericError());
            });
        });
    };
    ErrorPtr error;
    EXPECT_FALSE(action->performAction(&error));
    // A std::thread destroyed while joinable terminates the program, so the worker is joined
    // before the assertion that can leave the test.
    worker.join();
    EXPECT_TRUE(action->isFinished());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLApplicationErrorCode::VLApplicationGenericError));
}
