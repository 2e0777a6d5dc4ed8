#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLAppErrors.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneManager.h"
#include "VLGitCloningQueue.h"
#include "VLGitCloningQueueProgress.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Three clones on the cloning queue while upload-pack waits in its hook: two run, the third waits;
// each cancel ends its clone once, the queued one without running anything.
class CloningQueue : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", remote, "main"}, "seed");
        const QString hook = folders.path(QStringLiteral("slow-pack"));
        folders.writeFile(QStringLiteral("slow-pack"), "#!/bin/sh\nsleep 30\nexec \"$@\"\n");
        QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        folders.git({"config", "--global", "uploadpack.packObjectsHook", hook});
    }

    void TearDown() override
    {
        folders.gitStatus({"config", "--global", "--unset", "uploadpack.packObjectsHook"});
        ModelFixture::TearDown();
    }

    QString remote;
};

TEST_F(CloningQueue, runsTwoAtATimeAndEndsEachCloneOnceWhetherRunningOrQueued)
{
    VLGitCloneManager manager;
    const VLGitCloningQueueProgress& aggregate = VLGitCloningQueueProgress::currentProgress();
    QStringList identifiers;
    QList<int> ends(3, 0);
    QList<ErrorPtr> errors(3);
    for (int i = 0; i < 3; ++i) {
        identifiers << manager.cloneRepositoryAtRemoteURL(
            QUrl::fromLocalFile(remote).toString(), folderURL(QStringLiteral("clone%1").arg(i)),
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(QUrl::fromLocalFile(remote).toString()), {},
            [&ends, &errors, i](const ErrorPtr& error) {
                ++ends[i];
                errors[i] = error;
            });
    }
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QFileInfo::exists(folders.path("clone0")) && QFileInfo::exists(folders.path("clone1"));
    }));
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_FALSE(QFileInfo::exists(folders.path("clone2"))) << "the third waits for a free place";
    EXPECT_EQ(aggregate.maxProgressValue(), 3);
    EXPECT_TRUE(aggregate.isIndeterminate()) << "no clone has reported progress yet";
    EXPECT_EQ(VLGitCloneActivityManager::mainManager().allActiveCloneActivities().size(), 3);

    manager.cancelCloneWithUUID(identifiers[2]);
    manager.cancelCloneWithUUID(identifiers[0]);
    manager.cancelCloneWithUUID(identifiers[1]);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return ends == QList<int>({1, 1, 1}); }, 20000));
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(ends, QList<int>({1, 1, 1}));
    for (const ErrorPtr& error : errors) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(VLApplicationErrorCode::VLApplicationCancellationError));
    }
    EXPECT_FALSE(QFileInfo::exists(folders.path("clone2"))) << "the queued clone ran nothing";
    for (const QString& identifier : identifiers)
        EXPECT_EQ(VLGitCloneActivityManager::mainManager().cloneActivityWithUUID(identifier)->status(),
                  VLGitCloneActivityStatus::Cancelled);
    EXPECT_EQ(aggregate.maxProgressValue(), 0);
    EXPECT_EQ(aggregate.currentProgressValue(), 0);
    EXPECT_TRUE(manager.allCloneOperationUUIDs().isEmpty());
}

} // namespace
