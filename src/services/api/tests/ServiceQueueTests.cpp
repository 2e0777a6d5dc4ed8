/*
 * Runs account operations through the shared services queue over a real store and checks what the
 * activity log, the completion handlers and the stored account show afterwards. Enqueued
 * operations stop where the test holds them, off the main thread, while their records arrive
 * through the main queue, so the tests pump that queue until the awaited state is there. Queue and
 * log outlive a single test: the fixture empties the log before each one and lets the queue finish
 * after it.
 */
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountOperation.h"
#include "VLServiceActivityManager.h"
#include "VLServiceErrors.h"
#include "VLServiceNotificationManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryOperation.h"

#include <QSemaphore>
#include <atomic>

namespace {

using Status = VLServiceActivityStatus;
using Code = VLServiceErrorCode;

// Stands for a request: waits for an answer the test gives, then ends with the error it was given.
class AnsweringOperation : public VLServiceAccountOperation {
public:
    using VLServiceAccountOperation::VLServiceAccountOperation;

    // The error has to be in place before setLoaded ends the wait, because execute, on another
    // thread, reads responseError as soon as waitUntilLoaded returns. Without an error the
    // operation succeeds.
    void answer(ErrorPtr error = {})
    {
        setResponseError(error);
        setLoaded();
    }
    // Set only after the progress line is appended, so a test that sees it true knows the
    // operation holds a queue slot and has reported its output.
    std::atomic<bool> started{false};
    std::atomic<bool> executed{false};
    // What waitUntilLoaded returned. It is a plain bool written on the operation's thread, so read
    // it only once the completion handler is known to have run.
    bool waitedForAnswer = false;

protected:
    QString title() const override { return QStringLiteral("Answering"); }
    void execute() override
    {
        executed = true;
        appendProgressOutput(QStringLiteral("Fetching https://example.test/user"));
        started = true;
        waitedForAnswer = waitUntilLoaded();
        if (const ErrorPtr error = responseError())
            finishWithError(error);
    }
};

// Holds its queue slot until the test releases the semaphore, which starts at zero, so that its
// record stays active meanwhile. TearDown waits for the queue to finish, so a test has to release
// it before it ends.
class PullRequestsOperation : public VLServiceRepositoryOperation {
public:
    using VLServiceRepositoryOperation::VLServiceRepositoryOperation;
    QSemaphore release;
    bool isUpdatePullRequestsOperation() const override { return true; }

protected:
    void execute() override { release.acquire(); }
};

// The services queue and its activity log over a real store: records of an account whose
// key-file method needs no keychain item, so that its operations get as far as execute.
class ServiceQueue : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLServiceActivityManager::sharedManager().removeAllServiceActivities();
        ErrorPtr error;
        service = VLService::fetchOrCreatePrivateServiceWithType(
            VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://www.gitlab.example.test/")),
            mainContext(), &error);
        ASSERT_TRUE(service) << error->debugDescription().toStdString();
        account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::SSHPrivateKey);
        account->setValid(true);
        // Operations are given only the account's objectID and work on the background context, so
        // the account has to be in the store before one runs.
        ASSERT_TRUE(mainContext().save(&error));
        notifications.record(VLServiceActivitiesDidUpdateNotification);
    }
    void TearDown() override
    {
        // The operations use the store, so they must have ended, and the blocks they left on the
        // main queue must have run, before the base class's teardown.
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    std::shared_ptr<AnsweringOperation> makeOperation()
    {
        return std::make_shared<AnsweringOperation>(backgroundContext(), account->objectID());
    }
    std::shared_ptr<VLServiceActivity> activity(const VLServiceOperation& operation)
    {
        const auto found =
            VLServiceActivityManager::sharedManager().activitiesWithIdentifiers({operation.identifier()});
        return found.isEmpty() ? nullptr : found.first();
    }
    // Matches that one status alone: a record that ended Failed while Succeeded is awaited keeps
    // this pumping until the pump gives up and returns false.
    bool waitForStatus(const VLServiceOperation& operation, Status status)
    {
        return pumpMainQueueUntil([&] {
            const auto record = activity(operation);
            return record && record->status() == status;
        });
    }
    // The main context's record once the background save has merged.
    const std::shared_ptr<VLServiceAccount>& reloadedAccount()
    {
        drainMainQueue();
        return account;
    }

    std::shared_ptr<VLService> service;
    std::shared_ptr<VLServiceAccount> account;
};

} // namespace

// Four operations stay in their wait, so the fifth can start only when one of them is answered.
// Until then its record reads Running but has no start date, which sets it apart from one at work.
TEST_F(ServiceQueue, aFifthOperationWaitsAcceptedButNotStartedUntilOneOfFourEnds)
{
    auto& queue = VLServiceQueue::sharedQueue();
    QList<std::shared_ptr<AnsweringOperation>> operations;
    std::atomic<int> handled{0};
    for (int i = 0; i < 5; ++i) {
        operations.append(makeOperation());
        queue.enqueueOperation(operations.last(), [&](const ErrorPtr& error) {
            EXPECT_FALSE(error);
            ++handled;
        });
    }
    // The fifth's record comes through the main queue, which the four starts need not wait for.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return std::count_if(operations.begin(), operations.end(),
                             [](const auto& op) { return op->started.load(); }) == 4 &&
               activity(*operations.last());
    }));
    EXPECT_EQ(queue.registeredOperationCount(), 5);
    const auto waiting = activity(*operations.last());
    EXPECT_EQ(waiting->status(), Status::Running);
    EXPECT_FALSE(waiting->dateStarted().isValid());
    EXPECT_EQ(waiting->name(), QStringLiteral("Answering"));
    EXPECT_EQ(queue.operationForIdentifier(operations.first()->identifier()), operations.first());

    operations.first()->answer();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return operations.last()->started.load(); }));
    // This answers the first operation a second time. The fifth could start only after the first
    // had ended, so nothing waits for the repeated answer.
    for (const auto& operation : operations)
        operation->answer();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return handled == 5; }));
    for (const auto& operation : operations) {
        ASSERT_TRUE(waitForStatus(*operation, Status::Succeeded));
        EXPECT_TRUE(activity(*operation)->dateFinished().isValid());
    }
    EXPECT_EQ(queue.registeredOperationCount(), 0);
    // One accepted, one started, one finished report each: nothing is coalesced.
    EXPECT_EQ(notifications.named(VLServiceActivitiesDidUpdateNotification).size(), 15);
}

// The record is fetched once and read again after the failure, so the log has to update the record
// it gave out instead of replacing it.
TEST_F(ServiceQueue, anActivityCopiesItsAccountProgressAndOutcome)
{
    auto operation = makeOperation();
    VLServiceQueue::sharedQueue().enqueueOperation(operation, nullptr);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return operation->started.load(); }));
    // started is set on the operation's thread, while the output reaches the record through the
    // main queue, so the progress needs a wait of its own.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return activity(*operation) && activity(*operation)->progress(); }));
    const auto record = activity(*operation);
    EXPECT_EQ(record->progress()->output(), QStringLiteral("Fetching https://example.test/user"));
    EXPECT_EQ(record->serviceAccountUsername(), QStringLiteral("ada"));
    EXPECT_EQ(record->serviceAccountIdentifier(), account->uuid());
    EXPECT_EQ(record->serviceHostname(), QStringLiteral("gitlab.example.test"));
    EXPECT_EQ(record->serviceType(), quint64(VLServiceType::GitLabCEEE));
    EXPECT_GE(record->timeElapsed(), 0.0);

    operation->answer(VLServiceErrors::serviceErrorWithCode(Code::VLServiceResourceNotFoundError));
    ASSERT_TRUE(waitForStatus(*operation, Status::Failed));
    EXPECT_TRUE(VLServiceErrors::isServiceError(record->error(), Code::VLServiceResourceNotFoundError));
    // The credentials' own form, loaded once the run began, and never a secret.
    EXPECT_EQ(record->parameters().value(QStringLiteral("username")).toString(), QStringLiteral("ada"));
    // Two readings one after the other must be equal, which holds only if the elapsed time stops
    // counting when the operation ends.
    const double elapsed = record->timeElapsed();
    EXPECT_EQ(record->timeElapsed(), elapsed);
}

// No answer is ever given, so the cancel alone has to end the wait. The handler still receives an
// error, while the record's status reads Cancelled.
TEST_F(ServiceQueue, aCancelEndsTheWaitAtOnceAndReadsAsCancelledNotFailed)
{
    auto operation = makeOperation();
    ErrorPtr outcome;
    std::atomic<bool> handled{false};
    VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr& error) {
        outcome = error;
        handled = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return operation->started.load(); }));
    operation->cancel();
    // Well short of the wait for an answer, which a cancel that did not end it would take.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return handled.load(); }, 20000));
    // Expected true though no answer came, so a false result of the wait cannot be taken as the
    // sign of a cancel.
    EXPECT_TRUE(operation->waitedForAnswer);
    EXPECT_TRUE(outcome);
    ASSERT_TRUE(waitForStatus(*operation, Status::Cancelled));
}

// One operation is held running while another ends, which gives the clearing one record to drop
// and one to keep.
TEST_F(ServiceQueue, clearingKeepsTheRunningRecordsAndAPullRequestLoadIsToldByItsClass)
{
    ErrorPtr error;
    auto repository = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tools"), account);
    repository->setRepositoryID(QStringLiteral("42"));
    ASSERT_TRUE(mainContext().save(&error));
    auto pullRequests = std::make_shared<PullRequestsOperation>(backgroundContext(), account->objectID(),
                                                                repository->objectID());
    auto finished = makeOperation();
    auto& queue = VLServiceQueue::sharedQueue();
    queue.enqueueOperation(pullRequests, nullptr);
    queue.enqueueOperation(finished, nullptr);
    finished->answer();
    ASSERT_TRUE(waitForStatus(*finished, Status::Succeeded));
    auto& manager = VLServiceActivityManager::sharedManager();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return manager.hasActiveUpdatePullRequestsActivityForServiceRepository(QStringLiteral("42"));
    }));
    EXPECT_FALSE(manager.hasActiveUpdatePullRequestsActivityForServiceRepository(QStringLiteral("43")));

    notifications.clear();
    manager.removeFinishedServiceActivities();
    EXPECT_EQ(notifications.named(VLServiceActivitiesDidUpdateNotification).size(), 1);
    ASSERT_EQ(manager.activities().size(), 1);
    EXPECT_EQ(manager.activities().first()->identifier(), pullRequests->identifier());
    // Only now may the load end. Its record then no longer counts as active, though it stays in
    // the log until finished records are cleared again.
    pullRequests->release.release();
    ASSERT_TRUE(waitForStatus(*pullRequests, Status::Succeeded));
    EXPECT_FALSE(manager.hasActiveUpdatePullRequestsActivityForServiceRepository(QStringLiteral("42")));
}

// Which answers change the account's flags: an authentication failure marks it invalid, a
// connection failure offline, each only once; nothing else touches them.
TEST_F(ServiceQueue, anAnswersErrorKeepsTheAccountsValidAndOfflineFlags)
{
    // The list changed names the attributes the operation reports as altered and is empty where a
    // flag already had its value. A connection error on a valid, online account leaves valid true,
    // turns offline true and lists "offline"; the same error on an account already offline lists
    // nothing.
    const struct {
        ErrorPtr error;
        bool validBefore;
        bool offlineBefore;
        bool validAfter;
        bool offlineAfter;
        QStringList changed;
    } rows[] = {
        {VLServiceErrors::serviceErrorWithCode(Code::VLServiceAuthenticationError),
         true,
         false,
         false,
         false,
         {QStringLiteral("valid")}},
        {VLServiceErrors::serviceErrorWithCode(Code::VLServiceAuthenticationError),
         false,
         false,
         false,
         false,
         {}},
        {VLServiceErrors::serviceErrorWithCode(Code::VLServiceURLConnectionError),
         true,
         false,
         true,
         true,
         {QStringLiteral("offline")}},
        {VLServiceErrors::serviceErrorWithCode(Code::VLServiceURLConnectionError),
         true,
         true,
         true,
         true,
         {}},
        {VLServiceErrors::serviceErrorWithCode(Code::VLServiceServerTrustError),
         true,
         false,
         true,
         false,
         {}},
        {Error::make(QStringLiteral("OtherDomain"), 7), true, false, true, false, {}},
    };
    for (const auto& row : rows) {
        ErrorPtr error;
        // The row before may have changed either flag, so both are set again, and saved so that
        // the operation finds these values in the store.
        account->setValid(row.validBefore);
        account->setOffline(row.offlineBefore);
        ASSERT_TRUE(mainContext().save(&error));
        auto operation = makeOperation();
        std::atomic<bool> handled{false};
        VLServiceQueue::sharedQueue().enqueueOperation(operation, [&](const ErrorPtr&) { handled = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return operation->started.load(); }));
        operation->answer(row.error);
        // The handler writes to a local of this pass, so the loop must not go on before it has
        // run.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return handled.load(); }));
        const auto stored = reloadedAccount();
        const std::string label = row.error->debugDescription().toStdString();
        EXPECT_EQ(stored->isValid(), row.validAfter) << label;
        EXPECT_EQ(stored->isOffline(), row.offlineAfter) << label;
        EXPECT_EQ(operation->changedAttributes(), row.changed) << label;
        EXPECT_EQ(operation->error(), row.error) << label;
    }
}

// The operation is made while the account exists, because makeOperation reads its objectID; the
// saved deletion then leaves that ID without a record. runOperation returns its result directly,
// so no pumping is needed.
TEST_F(ServiceQueue, anOperationOfADeletedAccountEndsWithTheLookupsErrorWithoutExecuting)
{
    auto operation = makeOperation();
    ErrorPtr error;
    mainContext().deleteObject(account);
    ASSERT_TRUE(mainContext().save(&error));
    EXPECT_FALSE(VLServiceQueue::sharedQueue().runOperation(operation, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(operation->executed.load());
}

// Domain and texts are compared word for word, so a new wording in VLServiceErrors has to be
// repeated here.
TEST(ServiceErrors, eachCodeCarriesItsTextsUnlessTheUserInfoBringsItsOwn)
{
    using Row = std::tuple<Code, const char*, const char*>;
    const Row rows[] = {
        {Code::VLServiceURLConnectionError, "Can't connect to service host",
         "The connection to the service host could not be established because the service host couldn't be "
         "reached."},
        {Code::VLServiceAuthenticationError, "Can't authenticate with server",
         "Authentication with the server failed. Please verify your username and password."},
        {Code::VLServicePermissionError, "Can't execute API request",
         "The connection to the service host succeeded but the requested URL was not found."},
    };
    for (const auto& [code, description, reason] : rows) {
        const ErrorPtr error = VLServiceErrors::serviceErrorWithCode(code);
        EXPECT_EQ(error->domain(), QStringLiteral("VLServiceErrorDomain"));
        EXPECT_EQ(error->localizedDescription(), QString::fromUtf8(description));
        EXPECT_EQ(error->localizedFailureReason(), QString::fromUtf8(reason));
    }
    const ErrorPtr own = VLServiceErrors::serviceErrorWithCode(
        Code::VLServiceGenericAPIError, {{ErrorDescriptionKey, QStringLiteral("Mine")}});
    EXPECT_EQ(own->localizedDescription(), QStringLiteral("Mine"));
}
