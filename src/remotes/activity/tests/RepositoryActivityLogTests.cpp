#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "VLGitActionController.h"
#include "VLGitBranchManager.h"
#include "VLGitFetchAction.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLGitRepositoryActivityRecorder.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitRepositoryQueue.h"

#include <QUrl>

namespace {

// The log fed by the repository queue of a clone of a bare remote.
class RepositoryActivityLog : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        VLGitRepositoryQueue::setRepositoryActivityObserver(
            std::make_shared<VLGitRepositoryActivityRecorder>(log));
        const QString remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "main"}, "seed");
        folders.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), "repo"});
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
        updates = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(VLGitRepositoryActivitiesDidUpdateNotification), nullptr,
            [this](const Notification&) { ++updateCount; });
    }

    void TearDown() override
    {
        VLGitRepositoryQueue::setRepositoryActivityObserver(nullptr);
        drainMainQueue();
        ModelFixture::TearDown();
    }

    // Until the queue has no operation of the log running.
    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto all = log.activities();
                return std::none_of(all.cbegin(), all.cend(), [](const auto& activity) {
                    return activity->status() == VLGitRepositoryActivityStatus::Running;
                });
            },
            30000));
        drainMainQueue();
    }

    static VLGitRepositoryActivityInfo infoNamed(const QString& identifier,
                                                 VLGitRepositoryActivityStatus status)
    {
        VLGitRepositoryActivityInfo info;
        info.identifier = identifier;
        info.name = identifier;
        info.status = status;
        return info;
    }

    VLGitRepositoryActivityManager log;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
    ObserverToken updates;
    int updateCount = 0;
};

} // namespace

TEST_F(RepositoryActivityLog, recordsRealRunsWithTheirEndButNoRemoteOnes)
{
    bool reloaded = false;
    controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                               [&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }, 30000));
    settle();
    ASSERT_FALSE(log.activities().isEmpty());
    for (const auto& activity : log.activities()) {
        EXPECT_EQ(activity->status(), VLGitRepositoryActivityStatus::Finished)
            << activity->name().toStdString();
        EXPECT_TRUE(activity->dateStarted().isValid() && activity->dateFinished().isValid());
        ASSERT_TRUE(activity->repository());
        EXPECT_EQ(activity->repository()->name(), record->name());
    }

    const qsizetype before = log.activities().size();
    ErrorPtr error;
    EXPECT_FALSE(
        VLGitBranchManager::managerWithRepository(record)->createBranchWithName("main", "HEAD", 0, &error));
    settle();
    ASSERT_EQ(log.activities().size(), before + 1) << "queued, started and finished: one run";
    const auto failed = log.activities().last();
    EXPECT_EQ(failed->status(), VLGitRepositoryActivityStatus::Failed);
    EXPECT_TRUE(failed->error());

    const auto fetch = std::make_shared<VLGitFetchAction>(
        record, VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin")), 0);
    bool fetched = false;
    controller->performAction(fetch, [&](const ErrorPtr&) { fetched = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return fetched; }, 30000));
    settle();
    for (const auto& activity : log.activities())
        EXPECT_NE(activity->name(), "Fetch") << "remote runs have their own log";
}

// A worker may report a run after the recorder was replaced: its hop to the main queue then
// arrives once the recorder and its log are gone, and must reach nothing.
TEST_F(RepositoryActivityLog, reportsQueuedBeforeTheRecorderWentReachNoLog)
{
    VLGitRepositoryActivityManager other;
    auto recorder = std::make_shared<VLGitRepositoryActivityRecorder>(other);
    VLGitRepositoryOperation run(backgroundContext(), record);
    recorder->operationWasEnqueued(run);
    recorder->operationDidUpdateProgress(run, VLProgress());
    recorder->operationDidFinish(run);
    recorder.reset();
    drainMainQueue();
    EXPECT_TRUE(other.activities().isEmpty());
}

TEST_F(RepositoryActivityLog, keepsTheHundredNewestUpdatesInPlaceAndClearsAllButRunningOnes)
{
    for (int i = 0; i <= VLGitRepositoryActivityManager::MaximumActivityCount; ++i)
        log.createOrUpdateRepositoryActivityWithRepositoryActivityInfo(
            infoNamed(QString::number(i), i % 2 ? VLGitRepositoryActivityStatus::Running
                                                : VLGitRepositoryActivityStatus::Finished));
    ASSERT_EQ(log.activities().size(), 100);
    EXPECT_EQ(log.activities().first()->identifier(), "1") << "the first recorded went";
    EXPECT_TRUE(log.activitiesWithIdentifiers({"0", "100"}).size() == 1);

    VLGitRepositoryActivityInfo renamed = infoNamed("5", VLGitRepositoryActivityStatus::Failed);
    renamed.name = "Renamed";
    log.finishRepositoryActivityWithRepositoryActivityInfo(renamed);
    EXPECT_EQ(log.activities().size(), 100);
    EXPECT_EQ(log.activitiesWithIdentifiers({"5"}).first()->name(), "Renamed");
    log.finishRepositoryActivityWithRepositoryActivityInfo(
        infoNamed("0", VLGitRepositoryActivityStatus::Finished));
    EXPECT_EQ(log.activities().size(), 100) << "a run the log dropped does not come back";

    const int posted = updateCount;
    log.removeFinishedRepositoryActivities();
    EXPECT_EQ(updateCount, posted + 1);
    EXPECT_EQ(log.activities().size(), 49) << "the running odd ones but the failed 5";
    for (const auto& activity : log.activities())
        EXPECT_EQ(activity->status(), VLGitRepositoryActivityStatus::Running);
}

TEST_F(RepositoryActivityLog, progressKeepsItsHighestValueAndTheElapsedTimeFollowsTheClock)
{
    VLGitRepositoryActivityInfo info = infoNamed("run", VLGitRepositoryActivityStatus::Running);
    log.createOrUpdateRepositoryActivityWithRepositoryActivityInfo(info);
    const auto run = log.activitiesWithIdentifiers({"run"}).first();
    EXPECT_EQ(run->timeElapsed(), 0) << "not started";
    VLProgress progress;
    progress.setValue(0.6);
    progress.setOutput("Updating files: 60%");
    log.updateProgress(progress, "run");
    VLProgress lower;
    lower.setValue(0.2);
    lower.setOutput("Updating files: 20%");
    log.updateProgress(lower, "run");
    log.updateProgress(progress, "unknown");
    ASSERT_TRUE(run->progress());
    EXPECT_DOUBLE_EQ(run->progress()->value(), 0.6);
    EXPECT_EQ(run->progress()->output(), "Updating files: 20%");

    const QDateTime start = QDateTime::currentDateTimeUtc();
    info.dateStarted = start;
    log.createOrUpdateRepositoryActivityWithRepositoryActivityInfo(info);
    EXPECT_DOUBLE_EQ(run->timeElapsed([&] { return start.addMSecs(1500); }), 1.5);
    EXPECT_DOUBLE_EQ(run->timeElapsed([&] { return start.addMSecs(2500); }), 2.5);
    info.dateFinished = start.addSecs(2);
    log.finishRepositoryActivityWithRepositoryActivityInfo(info);
    EXPECT_DOUBLE_EQ(run->timeElapsed([&] { return start.addSecs(60); }), 2.0);
}
