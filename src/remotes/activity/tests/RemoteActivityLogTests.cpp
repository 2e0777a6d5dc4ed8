#include "KDCoreDataStore.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLCoreDataInitializer.h"
#include "VLGitActionController.h"
#include "VLGitFetchAction.h"
#include "VLGitFetchOperation.h"
#include "VLGitPullAction.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteActivityRecorder.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitViewHelpers.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace {

// The log over the real store, fed by the repository queue of a clone whose remote is a bare
// repository; the progress clock is the test's.
class RemoteActivityLog : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        manager = std::make_unique<VLGitRemoteActivityManager>(ManagedObjectContext::mainContext());
        manager->setClock([this] { return now; });
        recorder = std::make_shared<VLGitRemoteActivityRecorder>(*manager);
        VLGitRepositoryQueue::setRemoteOperationObserver(recorder);
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "main"}, "seed");
        folders.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), "repo"});
        openRecord();
    }

    // The record of "repo" in the main context's store, read by a whole reload.
    void openRecord()
    {
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
        bool done = false;
        controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                                   [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
    }

    void TearDown() override
    {
        VLGitRepositoryQueue::setRemoteOperationObserver(nullptr);
        // The recorder's next hop may still be on its timer: it goes before the log it hands to.
        recorder.reset();
        manager.reset();
        ModelFixture::TearDown();
    }

    ErrorPtr fetch()
    {
        const auto action = std::make_shared<VLGitFetchAction>(
            record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), 0);
        bool done = false;
        ErrorPtr error;
        controller->performAction(action, [&](const ErrorPtr& e) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
        return error;
    }

    QStringList titles() const
    {
        QStringList titles;
        for (const auto& activity : manager->allRemoteActivities())
            titles.append(VLGitViewHelpers::titleForRemoteActivity(*activity));
        return titles;
    }

    QDateTime now = QDateTime::currentDateTimeUtc();
    std::unique_ptr<VLGitRemoteActivityManager> manager;
    std::shared_ptr<VLGitRemoteActivityRecorder> recorder;
    QString remote;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
};

VLProgress progressWithOutput(const QString& output, double value)
{
    VLProgress progress;
    progress.setValue(value);
    progress.setOutput(output);
    return progress;
}

} // namespace

TEST_F(RemoteActivityLog, recordsEachRealRunWithItsEndAndFailedRunsFirst)
{
    ASSERT_EQ(fetch(), nullptr);
    now = now.addSecs(1);
    folders.git({"remote", "set-url", "origin", QUrl::fromLocalFile(folders.path("gone.git")).toString()},
                "repo");
    EXPECT_NE(fetch(), nullptr);
    EXPECT_EQ(titles(), (QStringList{"Fetching origin failed", "Fetched origin"}));
    const auto failed = manager->allRemoteActivities().first();
    EXPECT_EQ(failed->status(), qint64(VLGitRemoteActivityStatus::Failed));
    EXPECT_TRUE(failed->finishedDate().isValid());
    EXPECT_TRUE(manager->errorForRemoteActivity(failed->uuid()));
    EXPECT_TRUE(failed->progressOutput().contains("gone.git")) << failed->progressOutput().toStdString();

    manager->removeAllInactiveRemoteActivities();
    EXPECT_EQ(manager->remoteActivitiesCount(), 0);
}

// With the server gone, each automatic fetch that fails as the remote's last run did counts in that
// run's row instead of adding one; the user's own fetch, and one that went well, have rows of their
// own, and the next failure starts a row again.
TEST_F(RemoteActivityLog, automaticFetchesFailingTheSameWayShareOneRowThatCountsThem)
{
    const QString reachable = QUrl::fromLocalFile(remote).toString();
    const QString gone = QUrl::fromLocalFile(folders.path("gone.git")).toString();
    const auto fetchAutomatically = [&] {
        bool done = false;
        VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemote(
            VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), QString(), 0,
            [&](const std::optional<VLGitFetchResult>&, const ErrorPtr&) { done = true; }, true);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
    };
    // Each row, newest first: its title and how often it failed again.
    const auto rows = [&] {
        QStringList rows;
        auto activities = manager->allRemoteActivities();
        std::stable_sort(activities.begin(), activities.end(),
                         [](const auto& a, const auto& b) { return a->creationDate() > b->creationDate(); });
        for (const auto& activity : activities)
            rows.append(VLGitViewHelpers::titleForRemoteActivity(*activity) + " +" +
                        QString::number(activity->repeatCount()));
        return rows.join(u'\n').toStdString();
    };
    struct Step {
        const char* url;
        bool byTheUser;
        const char* rows;
    };
    const Step steps[] = {
        {"gone", false, "Fetching origin failed +0"},
        {"gone", false, "Fetching origin failed +1"},
        {"gone", false, "Fetching origin failed +2"},
        {"gone", true, "Fetching origin failed +0\nFetching origin failed +2"},
        {"gone", false, "Fetching origin failed +0\nFetching origin failed +0\nFetching origin failed +2"},
        {"reachable", false,
         "Fetched origin +0\nFetching origin failed +0\nFetching origin failed +0\nFetching origin failed "
         "+2"},
        {"gone", false,
         "Fetching origin failed +0\nFetched origin +0\nFetching origin failed +0\nFetching origin failed "
         "+0\nFetching origin failed +2"},
    };
    int index = 0;
    QList<QDateTime> times;
    for (const Step& step : steps) {
        now = now.addSecs(300);
        times.append(now);
        folders.git({"remote", "set-url", "origin", qstrcmp(step.url, "gone") == 0 ? gone : reachable},
                    "repo");
        if (step.byTheUser)
            fetch();
        else
            fetchAutomatically();
        EXPECT_EQ(rows(), step.rows) << "step " << index;
        ++index;
    }
    const auto activities = manager->allRemoteActivities();
    const auto repeated = std::find_if(activities.cbegin(), activities.cend(),
                                       [](const auto& activity) { return activity->repeatCount() == 2; });
    ASSERT_NE(repeated, activities.cend());
    EXPECT_EQ((*repeated)->creationDate().secsTo(times.at(0)), 0) << "since the first failure";
    EXPECT_EQ((*repeated)->finishedDate().secsTo(times.at(2)), 0) << "until the last";
}

// A pull whose merge stopped on conflicts left the user work to do; it did not fail.
TEST_F(RemoteActivityLog, aPullStoppedOnConflictsIsRecordedAsStoppedNotFailed)
{
    folders.writeFile("seed/a.txt", "theirs\n");
    folders.commitAll("seed", "Theirs");
    folders.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "main"}, "seed");
    folders.writeFile("repo/a.txt", "ours\n");
    folders.commitAll("repo", "Ours");
    folders.git({"config", "user.name", "Tester"}, "repo");
    folders.git({"config", "user.email", "tester@example.invalid"}, "repo");
    openRecord();
    bool done = false;
    ErrorPtr error;
    controller->performAction(std::make_shared<VLGitPullAction>(
                                  record,
                                  VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")),
                                  QStringLiteral("refs/heads/main"), 0),
                              [&](const ErrorPtr& e) {
                                  error = e;
                                  done = true;
                              });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
    drainMainQueue();
    ASSERT_FALSE(folders.git({"ls-files", "-u", "--", "a.txt"}, "repo").isEmpty())
        << "stopped on the conflict: "
        << (error ? error->debugDescription().toStdString() : std::string("no error"));
    ASSERT_EQ(manager->remoteActivitiesCount(), 1);
    const auto stopped = manager->allRemoteActivities().first();
    EXPECT_EQ(stopped->status(), qint64(VLGitRemoteActivityStatus::Stopped));
    EXPECT_EQ(titles().join(u'\n').toStdString(), "Pulling origin main stopped on conflicts");
    EXPECT_TRUE(stopped->finishedDate().isValid());
}

// Renaming a remote replaces its record and deleting it removes it: its runs still name it.
TEST_F(RemoteActivityLog, aRunStillNamesItsRemoteOnceTheRemoteIsRenamedOrDeleted)
{
    ASSERT_EQ(fetch(), nullptr);
    const auto reload = [&] {
        bool done = false;
        controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                                   [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
    };
    folders.git({"remote", "rename", "origin", "upstream"}, "repo");
    reload();
    ASSERT_FALSE(record->remoteForName("origin"));
    EXPECT_EQ(titles(), QStringList{"Fetched origin"});
    folders.git({"remote", "remove", "upstream"}, "repo");
    reload();
    ASSERT_TRUE(record->allRemotes().isEmpty());
    EXPECT_EQ(titles(), QStringList{"Fetched origin"});
}

TEST_F(RemoteActivityLog, takesAtMostOneProgressEveryThreeTenthsAndShowsTheLastDroppedOneAtTheWindowsEnd)
{
    const QString identifier = QStringLiteral("RUN-1");
    manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            identifier, record->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Fetch, {}));
    const QDateTime start = now;
    EXPECT_TRUE(manager->updateProgress(progressWithOutput("Receiving objects:  10%", 0.1), identifier));
    now = start.addMSecs(200);
    EXPECT_FALSE(manager->updateProgress(progressWithOutput("Receiving objects:  20%", 0.2), identifier));
    EXPECT_EQ(manager->currentProgressForRemoteActivity(identifier)->output(), "Receiving objects:  10%");
    now = start.addMSecs(310);
    EXPECT_TRUE(manager->updateProgress(progressWithOutput("Receiving objects:  30%", 0.3), identifier));
    EXPECT_TRUE(manager->updateProgress(progressWithOutput("other run", 0.5), QStringLiteral("RUN-2")))
        << "each run has its own window";

    now = start.addMSecs(400);
    EXPECT_FALSE(manager->updateProgress(progressWithOutput("Receiving objects:  90%", 0.9), identifier));
    // The trailing update comes on the window's timer, whatever the test's clock says.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return manager->currentProgressForRemoteActivity(identifier)->output() == "Receiving objects:  90%";
    }));
}

// Eight runs reporting progress as fast as they can cost the main thread one hop per interval
// at most, all runs together, and each run's last progress still reaches its record.
TEST_F(RemoteActivityLog, progressOfConcurrentRunsHopsToTheMainThreadAtMostThirtyTimesASecond)
{
    constexpr int RunCount = 8;
    std::vector<std::shared_ptr<VLGitFetchOperation>> operations;
    for (int i = 0; i < RunCount; ++i) {
        operations.push_back(std::make_shared<VLGitFetchOperation>(
            ManagedObjectContext::mainContext(), record,
            VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), QString(), 0));
        manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
            VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
                operations.back()->identifier(), record->remoteForName("origin")->objectID(),
                VLGitRemoteOperationType::Fetch, {}));
    }
    const qint64 hopsBefore = recorder->progressHopCount();
    QElapsedTimer timer;
    timer.start();
    std::atomic<int> running = RunCount;
    std::vector<std::thread> runs;
    for (const auto& operation : operations)
        runs.emplace_back([&, operation] {
            for (int step = 1; step <= 2000; ++step)
                recorder->remoteOperationDidUpdateProgress(
                    *operation, progressWithOutput(QStringLiteral("step %1").arg(step), step / 2000.0));
            --running;
        });
    const auto lastProgressShown = [&] {
        for (const auto& operation : operations) {
            const auto progress = manager->currentProgressForRemoteActivity(operation->identifier());
            if (!progress || progress->output() != "step 2000")
                return false;
        }
        return true;
    };
    const bool shown = pumpMainQueueUntil([&] { return running == 0 && lastProgressShown(); }, 30000);
    for (std::thread& run : runs)
        run.join();
    EXPECT_TRUE(shown);
    const qint64 hops = recorder->progressHopCount() - hopsBefore;
    const qint64 allowed =
        timer.elapsed() / VLGitRemoteActivityRecorder::ProgressHopIntervalMilliseconds + 2;
    EXPECT_GE(hops, 1);
    EXPECT_LE(hops, allowed) << "in " << timer.elapsed() << " ms";
}

TEST_F(RemoteActivityLog, storesOutputWithoutTheCredentialsOfAURL)
{
    const QString identifier = QStringLiteral("RUN-3");
    manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            identifier, record->remoteForName("origin")->objectID(), VLGitRemoteOperationType::Push, "main"));
    manager->finishRemoteActivityWithRemoteActivityInfo(
        VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(
            identifier,
            "To https://ann:s3cr3t-token@example.com/r.git\n   1234567..89abcde  main -> main\n"));
    const auto activity = manager->remoteActivityWithIdentifier(identifier);
    ASSERT_TRUE(activity);
    EXPECT_FALSE(activity->progressOutput().contains("s3cr3t-token"))
        << activity->progressOutput().toStdString();
    EXPECT_TRUE(activity->progressOutput().contains("main -> main"));
    EXPECT_EQ(VLGitViewHelpers::titleForRemoteActivity(*activity), "Pushed origin main");
}

TEST_F(RemoteActivityLog, removesRunsOlderThanSevenDaysWhateverTheirStatus)
{
    const QDateTime today = now;
    const struct {
        const char* identifier;
        int daysAgo;
        bool finished;
    } runs[] = {{"EIGHT-ACTIVE", 8, false}, {"EIGHT-DONE", 8, true}, {"SIX-DONE", 6, true}};
    for (const auto& run : runs) {
        now = today.addDays(-run.daysAgo);
        const auto info = VLGitRemoteActivityInfo::activeRemoteActivityInfoWithIdentifier(
            QString::fromLatin1(run.identifier), record->remoteForName("origin")->objectID(),
            VLGitRemoteOperationType::Fetch, {});
        manager->createOrUpdateRemoteActivityWithRemoteActivityInfo(info);
        if (run.finished)
            manager->finishRemoteActivityWithRemoteActivityInfo(
                VLGitRemoteActivityInfo::finishedRemoteActivityInfoWithIdentifier(info.identifier, {}));
    }
    now = today;
    manager->removeExpiredRemoteActivities();
    EXPECT_FALSE(manager->remoteActivityWithIdentifier("EIGHT-ACTIVE"));
    EXPECT_FALSE(manager->remoteActivityWithIdentifier("EIGHT-DONE"));
    EXPECT_TRUE(manager->remoteActivityWithIdentifier("SIX-DONE"));
}

TEST_F(RemoteActivityLog, aFetchOfABareURLIsLoggedAsTheRepositorysRunNamedByItsURL)
{
    const QString fork = QUrl::fromLocalFile(folders.makeBareRepository("fork.git")).toString();
    folders.git({"push", "-q", fork, "main"}, "seed");
    bool done = false;
    ErrorPtr error;
    VLGitRemoteTransferManager::managerWithRepository(record)->fetchRemoteURL(
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(fork), "+refs/heads/main:refs/pull/1/head",
        [&](const std::optional<VLGitFetchResult>&, const ErrorPtr& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
    drainMainQueue();
    ASSERT_EQ(error, nullptr);
    ASSERT_EQ(manager->remoteActivitiesCount(), 1);
    const auto activity = manager->allRemoteActivities().first();
    EXPECT_EQ(activity->status(), qint64(VLGitRemoteActivityStatus::Finished));
    EXPECT_EQ(activity->remoteURLString(), fork);
    ASSERT_TRUE(activity->repository());
    EXPECT_EQ(activity->repository()->objectID(), record->objectID());
    EXPECT_EQ(activity->refSpec(), "+refs/heads/main:refs/pull/1/head");
}

// The app's one log follows the store: once the store is opened anew (another main context), the
// runs go to it and the log lists them from it, not from the store it was first made on.
TEST_F(RemoteActivityLog, theSharedLogWritesToTheStoreOpenedAnew)
{
    VLGitRemoteActivityManager& shared = VLGitRemoteActivityManager::sharedManager();
    const auto sharedRecorder = std::make_shared<VLGitRemoteActivityRecorder>(shared);
    VLGitRepositoryQueue::setRemoteOperationObserver(sharedRecorder);
    ASSERT_EQ(fetch(), nullptr);
    ASSERT_EQ(shared.remoteActivitiesCount(), 1);

    QTemporaryDir reopenedDirectory;
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(reopenedDirectory.path());
    VLCoreDataInitializer reopened;
    ErrorPtr error;
    ASSERT_TRUE(reopened.initialize(&error)) << (error ? error->debugDescription().toStdString() : "");
    const auto restore = qScopeGuard([&] {
        VLGitRepositoryQueue::setRemoteOperationObserver(recorder);
        KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(storeDirectory());
    });
    openRecord();
    folders.git({"update-ref", "-d", "refs/remotes/origin/main"}, "repo");
    ASSERT_EQ(fetch(), nullptr);

    EXPECT_EQ(shared.context()->persistentStoreCoordinator(),
              ManagedObjectContext::mainContext()->persistentStoreCoordinator());
    ASSERT_EQ(shared.remoteActivitiesCount(), 1);
    const auto run = shared.allRemoteActivities().first();
    ASSERT_TRUE(run->repository());
    EXPECT_EQ(run->repository()->objectID(), record->objectID());
    EXPECT_EQ(VLGitViewHelpers::titleForRemoteActivity(*run), "Fetched origin");
    EXPECT_EQ(mainContext().count(FetchRequest(VLGitRemoteActivity::entityName()), nullptr), 1)
        << "saved in the store opened anew";
}
