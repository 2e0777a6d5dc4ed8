/*
 * Runs clones against a local bare repository whose pack step sleeps, so that running clones stay
 * unfinished long enough to inspect the ones behind them. The fixture installs that delay in the
 * global git configuration and takes it out again. The first test follows three clones through
 * waiting, cancelling and the shared progress and notifications. The second fills the destinations
 * of waiting clones, frees the places by cancelling the running ones, and compares the files
 * afterwards. Callbacks arrive through the main queue, so each test has to pump it before it looks
 * at results.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "RepositoryFingerprint.h"
#include "VLAppErrors.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneManager.h"
#include "VLGitCloneNotificationManager.h"
#include "VLGitCloneOptions.h"
#include "VLGitCloningQueue.h"
#include "VLGitCloningQueueProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Three clones on the cloning queue while upload-pack waits in its hook: two run, the third waits;
// each cancel ends its clone once, the queued one without running anything.
class CloningQueue : public ModelFixture {
protected:
    // The base fixture comes first, as the folders and git helpers are used right after it. The
    // pushed commit matters: a clone of an empty remote asks for no pack, so the hook would not
    // run.
    void SetUp() override
    {
        ModelFixture::SetUp();
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", remote, "main"}, "seed");
        const QString hook = folders.path(QStringLiteral("slow-pack"));
        // git calls the hook with the pack-objects command line as its arguments; after the sleep,
        // exec "$@" runs that command, so a clone left alone would still succeed.
        folders.writeFile(QStringLiteral("slow-pack"), "#!/bin/sh\nsleep 30\nexec \"$@\"\n");
        QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // git ignores this setting in a repository's own configuration, hence the global one.
        folders.git({"config", "--global", "uploadpack.packObjectsHook", hook});
    }

    void TearDown() override
    {
        // The setting goes before the base fixture tears down, while the folders helper is still
        // usable.
        folders.gitStatus({"config", "--global", "--unset", "uploadpack.packObjectsHook"});
        ModelFixture::TearDown();
    }

    QString remote;
};

TEST_F(CloningQueue, runsTwoAtATimeAndEndsEachCloneOnceWhetherRunningOrQueued)
{
    VLGitCloneManager manager;
    const VLGitCloningQueueProgress& aggregate = VLGitCloningQueueProgress::currentProgress();
    int finishNotifications = 0;
    const ObserverToken finished = NotificationCenter::defaultCenter().addObserver(
        QLatin1String(VLGitCloneDidFinishNotification), nullptr,
        [&](const Notification&) { ++finishNotifications; });
    QStringList identifiers;
    // One counter per clone rather than a flag, so that a callback running twice shows as 2. The
    // callback takes i by value because the loop variable changes before it runs.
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
    // The destination folders are the sign that the first two clones have started.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QFileInfo::exists(folders.path("clone0")) && QFileInfo::exists(folders.path("clone1"));
    }));
    // The condition is never true, so the queue runs for the whole limit; that gives a third clone
    // started too early the time to make its folder.
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_FALSE(QFileInfo::exists(folders.path("clone2"))) << "the third waits for a free place";
    // The waiting clone counts too: two running and one queued make 3.
    EXPECT_EQ(aggregate.maxProgressValue(), 3);
    EXPECT_TRUE(aggregate.isIndeterminate()) << "no clone has reported progress yet";
    EXPECT_EQ(VLGitCloneActivityManager::mainManager().allActiveCloneActivities().size(), 3);

    // The queued clone is cancelled first. Cancelling a running one first would free a place, and
    // the third could start before its own cancel came.
    manager.cancelCloneWithUUID(identifiers[2]);
    manager.cancelCloneWithUUID(identifiers[0]);
    manager.cancelCloneWithUUID(identifiers[1]);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return ends == QList<int>({1, 1, 1}); }, 20000));
    // The wait above stops as soon as each count is 1; this further time lets a late second
    // callback raise one to 2.
    pumpMainQueueUntil([] { return false; }, 300);
    EXPECT_EQ(ends, QList<int>({1, 1, 1}));
    for (const ErrorPtr& error : errors) {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(VLApplicationErrorCode::VLApplicationCancellationError));
    }
    EXPECT_FALSE(QFileInfo::exists(folders.path("clone2"))) << "the queued clone ran nothing";
    // The activities outlast their clones: each is still found by its UUID after the end.
    for (const QString& identifier : identifiers)
        EXPECT_EQ(VLGitCloneActivityManager::mainManager().cloneActivityWithUUID(identifier)->status(),
                  VLGitCloneActivityStatus::Cancelled);
    // Once the last clone has ended, the shared progress is back at zero, not left at 3 of 3.
    EXPECT_EQ(aggregate.maxProgressValue(), 0);
    EXPECT_EQ(aggregate.currentProgressValue(), 0);
    EXPECT_TRUE(manager.allCloneOperationUUIDs().isEmpty());
    EXPECT_EQ(finishNotifications, 3) << "one for each clone's end";
}

// Clones wait behind two running ones while the user fills their destinations: each, as it
// starts, refuses and leaves the user's files byte for byte. The two running ones, cancelled,
// leave their destinations as they found them: no folder where there was none, an empty folder
// where there was one.
TEST_F(CloningQueue, aQueuedCloneWhoseDestinationGotFilesMeanwhileRefusesAndLeavesThem)
{
    VLGitCloneManager manager;
    const QString remoteURL = QUrl::fromLocalFile(remote).toString();
    const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(remoteURL);
    QDir().mkpath(folders.path("kept-empty"));
    QStringList running;
    // These two get an empty completion, so their ends never enter the errors map below, which
    // counts the queued clones alone.
    for (const char* destination : {"new-folder", "kept-empty"})
        running << manager.cloneRepositoryAtRemoteURL(remoteURL, folderURL(QString::fromLatin1(destination)),
                                                       connection, {}, {});
    // The .git folders are awaited, not the destinations: kept-empty exists from the start and
    // would prove nothing about its clone having begun.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return QFileInfo::exists(folders.path("new-folder/.git")) &&
               QFileInfo::exists(folders.path("kept-empty/.git"));
    }));

    // The test makes no repository at this path. The expected message is about the destination, so
    // the refusal has to come before the remote is read.
    auto svnConnection = std::make_shared<VLGitRemoteConnection>(
        QUrl::fromLocalFile(folders.path("no-svn-repository")).toString());
    svnConnection->scmType = VLGitRemoteSCMType::SVN;
    const struct {
        const char* destination;
        const char* kind;
        const char* message;
    } cases[] = {
        {"mine", "git", "Destination directory must be empty"},
        {"mine-lfs", "lfs", "Destination directory must be empty"},
        {"mine-svn", "svn", "Destination directory must be empty"},
        {"taken", "git", "A file exists at the selected destination"},
    };
    QMap<QString, ErrorPtr> errors;
    for (const auto& c : cases) {
        const QString destination = QString::fromLatin1(c.destination);
        // The destinations are empty folders when the clones are queued, so a check made at that
        // moment would find nothing to refuse.
        QDir().mkpath(folders.path(destination));
        const auto done = [&errors, destination](const ErrorPtr& error) { errors[destination] = error; };
        if (QByteArray(c.kind) == "svn")
            manager.cloneSVNRepositoryAtRemoteURL(svnConnection->remoteURL, folderURL(destination), svnConnection,
                                                  {}, done);
        else
            manager.cloneRepositoryAtRemoteURL(
                remoteURL, folderURL(destination), connection,
                {{QLatin1String(VLGitCloneRepositoryOptionUseLFSClone), QByteArray(c.kind) == "lfs"}}, done);
    }
    // The user's files arrive while the clones wait.
    QMap<QString, RepositoryFingerprint> before;
    for (const auto& c : cases) {
        const QString destination = QString::fromLatin1(c.destination);
        if (destination == "taken") {
            // The empty folder has to go before a file can take its name; this case gets no
            // fingerprint, and its content is compared directly.
            QDir().rmdir(folders.path(destination));
            folders.writeFile(destination, "a file of the user's\n");
            continue;
        }
        folders.writeFile(destination + "/notes.txt", "the user's notes\n");
        folders.writeFile(destination + "/photos/p1.jpg", "picture\n");
        // Taken once both files are written, so that a later difference can come only from the
        // clone.
        before[destination] = RepositoryFingerprint::of(folders.path(destination));
    }
    pumpMainQueueUntil([] { return false; }, 300);
    ASSERT_TRUE(errors.isEmpty()) << "they wait for a free place";

    for (const QString& identifier : running)
        manager.cancelCloneWithUUID(identifier);
    // Both conditions are needed: four errors end the queued clones, while the cancelled ones
    // report nothing here and show their end only by leaving the manager's list.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errors.size() == 4 && manager.allCloneOperationUUIDs().isEmpty(); },
                                   60000));
    for (const auto& c : cases) {
        const QString destination = QString::fromLatin1(c.destination);
        SCOPED_TRACE(c.destination);
        // Reading a missing key adds a null error, which this check catches before it is used.
        ASSERT_TRUE(errors[destination]);
        EXPECT_EQ(errors[destination]->localizedFailureReason().toStdString(), c.message);
        if (destination == "taken") {
            QFile file(folders.path(destination));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "a file of the user's\n");
        } else {
            const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path(destination));
            EXPECT_EQ(before[destination], after) << before[destination].differences(after).join('\n').toStdString();
        }
    }
    const auto activities = VLGitCloneActivityManager::mainManager().allCloneActivities();
    QStringList failed;
    for (const auto& activity : activities)
        if (activity->status() == VLGitCloneActivityStatus::Failed)
            failed << activity->errorMessage();
    // Sorted because the order of the activities is not what is tested; the two cancelled clones
    // are left out by their status.
    failed.sort();
    EXPECT_EQ(failed, QStringList({"A file exists at the selected destination", "Destination directory must be empty",
                                   "Destination directory must be empty", "Destination directory must be empty"}));
    EXPECT_FALSE(QFileInfo::exists(folders.path("new-folder")));
    EXPECT_TRUE(QFileInfo(folders.path("kept-empty")).isDir());
    // Hidden entries are included because a leftover .git would otherwise be missed on systems
    // that hide dot names.
    EXPECT_TRUE(QDir(folders.path("kept-empty")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
