#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLActionManager.h"
#include "VLGitCleanUpActiveCloneActivitiesAction.h"
#include "VLGitCleanUpExpiredCloneActivitiesAction.h"
#include "VLGitClearCloneActivitiesAction.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitRepository.h"

namespace {

// The activity store over the real store, its records made through its own interface.
class CloneActivityStore : public ModelFixture {
protected:
    VLGitCloneActivityManager& store() const { return VLGitCloneActivityManager::mainManager(); }

    QString addActivity(const QString& name, VLGitCloneActivityStatus status, qint64 ageInDays = 0)
    {
        VLGitCloneActivityInfo info;
        info.identifier = name;
        info.remoteURLString = QStringLiteral("https://user:secret@example.com/%1.git").arg(name);
        info.destinationURL = folderURL(name);
        store().setClock([ageInDays] { return QDateTime::currentDateTimeUtc().addDays(-ageInDays); });
        store().createOrUpdateCloneActivity(info);
        store().setClock({});
        if (status != VLGitCloneActivityStatus::Active)
            store().finishCloneActivity(name, status,
                                        status == VLGitCloneActivityStatus::Failed ? QStringLiteral("broken")
                                                                                   : QString(),
                                        QStringLiteral("output of ") + name);
        return name;
    }

    QStringList namesByStatus() const
    {
        QStringList names;
        for (const auto& activity : store().allCloneActivities())
            names << QStringLiteral("%1:%2").arg(activity->uuid()).arg(int(activity->status()));
        names.sort();
        return names;
    }

    void perform(const std::shared_ptr<VLAction>& action)
    {
        ErrorPtr error;
        ASSERT_TRUE(action->performAction(&error));
    }
};

TEST_F(CloneActivityStore, keepsEachEndWithItsMessageAndShowsNoPassword)
{
    const QString failed = addActivity("failed", VLGitCloneActivityStatus::Failed);
    addActivity("finished", VLGitCloneActivityStatus::Finished);
    addActivity("cancelled", VLGitCloneActivityStatus::Cancelled);
    addActivity("running", VLGitCloneActivityStatus::Active);
    EXPECT_EQ(namesByStatus(), QStringList({"cancelled:4", "failed:2", "finished:3", "running:1"}));
    const auto record = store().cloneActivityWithUUID(failed);
    EXPECT_EQ(record->errorMessage(), "broken");
    EXPECT_EQ(record->progressOutput(), "output of failed");
    EXPECT_FALSE(record->remoteURLString().contains("secret")) << record->remoteURLString().toStdString();
    EXPECT_TRUE(store().cloneActivityWithUUID("cancelled")->errorMessage().isEmpty());
    EXPECT_EQ(store().allActiveCloneActivitiesForDestinationURL(folderURL("running")).size(), 1);
    EXPECT_TRUE(store().currentProgress("running"));
    EXPECT_FALSE(store().currentProgress("finished")) << "progress lives only while the clone runs";
}

// A restarted clone's record tells of its last end only: a failure's reason does not stay on the
// clone that then finished.
TEST_F(CloneActivityStore, aRestartedCloneThatFinishesDropsItsEarlierFailure)
{
    addActivity("again", VLGitCloneActivityStatus::Failed);
    VLGitCloneActivityInfo info;
    info.identifier = QStringLiteral("again");
    info.remoteURLString = QStringLiteral("https://example.com/again.git");
    info.destinationURL = folderURL("again");
    store().createOrUpdateCloneActivity(info);
    store().finishCloneActivity("again", VLGitCloneActivityStatus::Finished, {}, {});
    EXPECT_EQ(store().cloneActivityWithUUID("again")->errorMessage(), QString());
}

TEST_F(CloneActivityStore, cleanUpsCancelOrphansRemoveOnlyEndedOldRecordsAndClearOnlyFinishedOnes)
{
    addActivity("orphan", VLGitCloneActivityStatus::Active);
    addActivity("old-active", VLGitCloneActivityStatus::Active, 8);
    addActivity("old-failed", VLGitCloneActivityStatus::Failed, 8);
    addActivity("young-failed", VLGitCloneActivityStatus::Failed, 6);
    addActivity("finished", VLGitCloneActivityStatus::Finished);

    perform(std::make_shared<VLGitCleanUpExpiredCloneActivitiesAction>());
    EXPECT_EQ(namesByStatus(), QStringList({"finished:3", "old-active:1", "orphan:1", "young-failed:2"}))
        << "a running clone keeps its record however old";
    perform(std::make_shared<VLGitCleanUpActiveCloneActivitiesAction>());
    EXPECT_EQ(namesByStatus(), QStringList({"finished:3", "old-active:4", "orphan:4", "young-failed:2"}));
    perform(std::make_shared<VLGitCleanUpExpiredCloneActivitiesAction>());
    EXPECT_EQ(namesByStatus(), QStringList({"finished:3", "orphan:4", "young-failed:2"}));
    perform(std::make_shared<VLGitClearCloneActivitiesAction>());
    EXPECT_EQ(namesByStatus(), QStringList({"orphan:4", "young-failed:2"}));
}

TEST_F(CloneActivityStore, savesInAContextOfItsOwnAndTheRepositorySeesItsClone)
{
    auto repository = makeRecord(QStringLiteral("running"));
    repository->setUserDescription(QStringLiteral("unsaved edit"));
    addActivity("running", VLGitCloneActivityStatus::Active);
    drainMainQueue();
    EXPECT_TRUE(mainContext().hasChanges()) << "the activity's save left the main context's edit alone";
    EXPECT_TRUE(repository->isCloning());
    store().finishCloneActivity("running", VLGitCloneActivityStatus::Finished, {}, {});
    drainMainQueue();
    EXPECT_FALSE(repository->isCloning());
    EXPECT_EQ(repository->userDescription(), "unsaved edit");
}

} // namespace
