#include "GitSSHKeyWithPassphrase.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "ShippedHelpers.h"
#include "TemporaryHTTPGitServer.h"
#include "TemporarySSHServer.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLBookmark.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkManager.h"
#include "VLCreateBookmarksAction.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneRepositoryAction.h"
#include "VLGitCloningQueue.h"
#include "VLGitCloningQueueProgress.h"
#include "VLGitRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Clones through the action, the cloning queue and the activity store over the real store, from
// bare repositories in temporary folders.
class CloneAction : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", remoteURL(), "main"}, "seed");
        folders.git({"--git-dir=" + remote, "symbolic-ref", "HEAD", "refs/heads/main"});
    }

    QString remoteURL() const { return QUrl::fromLocalFile(remote).toString(); }

    std::shared_ptr<VLGitCloneRepositoryAction> clone(const QString& url, const QUrl& destination,
                                                      ErrorPtr* error, const QVariantMap& options = {})
    {
        auto action = std::make_shared<VLGitCloneRepositoryAction>(
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(url), destination, options);
        bool done = false;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& e) {
            *error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        // The activity's end and the record's merges arrive on the main queue too.
        pumpMainQueueUntil([] { return false; }, 200);
        return action;
    }

    std::shared_ptr<VLGitCloneActivity> activity(const QString& uuid) const
    {
        return VLGitCloneActivityManager::mainManager().cloneActivityWithUUID(uuid);
    }

    qint64 bookmarkCount()
    {
        return mainContext().count(FetchRequest(VLBookmark::entityName()), nullptr).value_or(-1);
    }

    qint64 repositoryCount()
    {
        return mainContext().count(FetchRequest(VLGitRepository::entityName()), nullptr).value_or(-1);
    }

    QString remote;
};

TEST_F(CloneAction, clonesIntoANewFolderWithABookmarkAndAFinishedActivity)
{
    const QUrl destination = folderURL(QStringLiteral("clones/-project with space"));
    ErrorPtr error;
    const auto action = clone(remoteURL(), destination, &error);
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    EXPECT_EQ(folders.git({"-C", destination.toLocalFile(), "rev-parse", "HEAD"}),
              folders.git({"-C", folders.path("seed"), "rev-parse", "HEAD"}));
    const auto record = activity(action->cloneIdentifier());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status(), VLGitCloneActivityStatus::Finished);
    EXPECT_EQ(record->remoteURLString(), remoteURL());
    EXPECT_TRUE(record->progressOutput().contains(QStringLiteral("Cloning into")))
        << record->progressOutput().toStdString();
    const auto repository = VLGitRepository::fetchRepositoryWithFileURL(destination, mainContext(), nullptr);
    ASSERT_TRUE(repository);
    EXPECT_TRUE(repository->isValid());
    EXPECT_TRUE(repository->bookmark());
    EXPECT_FALSE(repository->isCloning());
    EXPECT_EQ(repository->remoteForName(QStringLiteral("origin")) != nullptr, true);
    EXPECT_EQ(VLGitCloningQueueProgress::currentProgress().maxProgressValue(), 0);
}

// The clone's remote keeps the connection's key under whatever name the user's
// clone.defaultRemoteName gives it: a remote not named origin lost it, and later fetches went
// without the key the clone was made with.
TEST_F(CloneAction, theConnectionIsStoredOnTheRemoteGitNamedForTheClone)
{
    const auto unsetName = qScopeGuard([this] {
        folders.git({"config", "--global", "--unset", "clone.defaultRemoteName"});
    });
    const QUrl keyURL = folderURL(QStringLiteral("keys/id_clone"));
    for (const QString& remoteName : {QStringLiteral("origin"), QStringLiteral("upstream")}) {
        folders.git({"config", "--global", "clone.defaultRemoteName", remoteName});
        const QUrl destination = folderURL(QStringLiteral("named-") + remoteName);
        auto action = std::make_shared<VLGitCloneRepositoryAction>(
            VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(remoteURL(), keyURL), destination,
            QVariantMap());
        ErrorPtr error;
        bool done = false;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& e) {
            error = e;
            done = true;
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        ASSERT_FALSE(error) << error->debugDescription().toStdString();
        EXPECT_EQ(folders
                      .git({"-C", destination.toLocalFile(), "config", "--get",
                            "remote." + remoteName + ".vlPrivateKeyPath"})
                      .trimmed(),
                  QFile::encodeName(keyURL.toLocalFile()))
            << remoteName.toStdString();
    }
}

// A destination reached through a symbolic link is listed as the folder it leads to, as git names
// it: adding that folder later finds the clone's bookmark instead of making a second one.
TEST_F(CloneAction, aCloneThroughASymbolicLinkIsListedOnceWhenItsFolderIsAddedLater)
{
    QDir().mkpath(folders.path(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(folders.path(QStringLiteral("real")), folders.path(QStringLiteral("link"))));
    ErrorPtr error;
    clone(remoteURL(), folderURL(QStringLiteral("link/copy")), &error);
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    const QString real = QFileInfo(folders.path(QStringLiteral("real/copy"))).canonicalFilePath();
    const auto repository =
        VLGitRepository::fetchRepositoryWithFileURL(QUrl::fromLocalFile(real), mainContext(), nullptr);
    ASSERT_TRUE(repository);
    EXPECT_TRUE(repository->bookmark());

    // As dropped on the list or chosen in the Add panel; the add writes the bookmarks' backup.
    VLBookmarkConfig::defaultConfig().setBackupFileURL(folderURL(QStringLiteral("bookmarks-v2.plist")));
    const auto noBackup = qScopeGuard([] { VLBookmarkConfig::defaultConfig().setBackupFileURL({}); });
    bool done = false;
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLCreateBookmarksAction>(QList<QUrl>{QUrl::fromLocalFile(real)}, nullptr, 0),
        [&](const ErrorPtr& e) {
            error = e;
            done = true;
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    EXPECT_EQ(bookmarkCount(), 2) << "the root and the clone's";
    EXPECT_EQ(repositoryCount(), 1);
}

TEST_F(CloneAction, aFailedCloneLeavesNothingBehind)
{
    QDir().mkpath(folders.path(QStringLiteral("empty")));
    const struct {
        const char* destination;
        bool existedBefore;
    } cases[] = {{"new/clone", false}, {"empty", true}};
    for (const auto& c : cases) {
        const QUrl destination = folderURL(QString::fromLatin1(c.destination));
        ErrorPtr error;
        const auto action =
            clone(QUrl::fromLocalFile(folders.path("missing.git")).toString(), destination, &error);
        ASSERT_TRUE(error) << c.destination;
        EXPECT_EQ(QFileInfo(destination.toLocalFile()).isDir(), c.existedBefore) << c.destination;
        if (c.existedBefore) {
            EXPECT_TRUE(QDir(destination.toLocalFile())
                            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
        const auto record = activity(action->cloneIdentifier());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->status(), VLGitCloneActivityStatus::Failed);
        EXPECT_FALSE(record->errorMessage().isEmpty());
        EXPECT_EQ(bookmarkCount(), 1) << "only the root stays";
        EXPECT_EQ(repositoryCount(), 0);
    }
}

TEST_F(CloneAction, aCancelledCloneEndsGitAndRemovesWhatItMade)
{
    // upload-pack waits before it packs: the clone is surely running when it is cancelled.
    const QString hook = folders.path(QStringLiteral("slow-pack"));
    QFile script(hook);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nsleep 30\nexec \"$@\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    folders.git({"config", "--global", "uploadpack.packObjectsHook", hook});

    const QUrl destination = folderURL(QStringLiteral("cancelled"));
    auto action = std::make_shared<VLGitCloneRepositoryAction>(
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(remoteURL()), destination, QVariantMap());
    bool done = false;
    ErrorPtr error;
    VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& e) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !action->cloneIdentifier().isEmpty(); }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(destination.toLocalFile()); }));
    const QString uuid = action->cloneIdentifier();
    VLGitCloningQueue::sharedQueue().cancelOperationWithUUID(uuid);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 20000)) << "the cancel does not wait for the hook";
    pumpMainQueueUntil([] { return false; }, 200);
    folders.git({"config", "--global", "--unset", "uploadpack.packObjectsHook"});

    ASSERT_TRUE(error);
    EXPECT_FALSE(QFileInfo::exists(destination.toLocalFile()));
    ASSERT_TRUE(activity(uuid));
    EXPECT_EQ(activity(uuid)->status(), VLGitCloneActivityStatus::Cancelled);
    EXPECT_TRUE(activity(uuid)->errorMessage().isEmpty());
    EXPECT_EQ(bookmarkCount(), 1);
    EXPECT_EQ(repositoryCount(), 0);
    EXPECT_TRUE(VLGitCloningQueue::sharedQueue().allCloneOperationUUIDs().isEmpty());
}

// Cancelling the question git asks for the clone (a password over http, a key's passphrase over a
// real sshd) cancels the clone: it reads as cancelled, not failed, and leaves nothing behind.
TEST_F(CloneAction, cancellingTheClonesCredentialQuestionCancelsTheCloneAndLeavesNothing)
{
    ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
    TemporaryHTTPGitServer http{QStringLiteral("me"), QStringLiteral("s3cret")};
    ASSERT_TRUE(http.start()) << http.error().toStdString();
    const QString served = http.makeRepository(QStringLiteral("app.git"));
    folders.git({"push", "-q", http.repositoryPath(QStringLiteral("app.git")), "main"}, "seed");
    TemporarySSHServer ssh;
    ASSERT_TRUE(ssh.start()) << ssh.error().toStdString();
    const GitSSHKeyWithPassphrase key(ssh, QStringLiteral("s3cret phrase"));
    ASSERT_TRUE(key.isReady()) << key.error().toStdString();
    QDir().mkpath(folders.path(QStringLiteral("empty")));

    QStringList questions;
    VLAskpassPromptServer::sharedServer().start();
    VLAskpassPromptServer::sharedServer().setPromptHandler(
        [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
            // ssh's question about the server's unknown host key is answered; the credential's is not.
            if (question.prompt.contains(QLatin1String("fingerprint"))) {
                reply(VLAskpassPromptServer::Answer(QStringLiteral("yes")));
                return;
            }
            questions.append(question.prompt);
            reply(std::nullopt);
        });
    const auto noPrompts = qScopeGuard([] { VLAskpassPromptServer::sharedServer().setPromptHandler({}); });

    const struct {
        QString url;
        const char* destination;
        bool existedBefore;
    } cases[] = {
        {QString(served).replace(QStringLiteral("http://"), QStringLiteral("http://me@")), "new/clone",
         false},
        {ssh.urlForPath(remote), "empty", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        questions.clear();
        const QUrl destination = folderURL(QString::fromLatin1(c.destination));
        ErrorPtr error;
        const auto action = clone(c.url, destination, &error);
        EXPECT_EQ(questions.size(), 1) << questions.join('\n').toStdString();
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(VLAppErrors::appCancellationError()->domain(),
                              VLAppErrors::appCancellationError()->code()))
            << error->debugDescription().toStdString();
        const auto record = activity(action->cloneIdentifier());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->status(), VLGitCloneActivityStatus::Cancelled);
        EXPECT_TRUE(record->errorMessage().isEmpty()) << record->errorMessage().toStdString();
        EXPECT_EQ(QFileInfo(destination.toLocalFile()).isDir(), c.existedBefore);
        EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("new"))));
        if (c.existedBefore) {
            EXPECT_TRUE(QDir(destination.toLocalFile())
                            .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        }
        EXPECT_EQ(bookmarkCount(), 1) << "only the root stays";
        EXPECT_EQ(repositoryCount(), 0);
    }
}

} // namespace
