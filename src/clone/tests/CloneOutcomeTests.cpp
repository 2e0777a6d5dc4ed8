#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLActionManager.h"
#include "VLBookmarkConfig.h"
#include "VLBookmarkManager.h"
#include "VLBookmarkQueue.h"
#include "VLGitCloneActivityManager.h"
#include "VLGitCloneOptions.h"
#include "VLGitCloneRepositoryAction.h"
#include "VLGitCloneSVNRepositoryAction.h"
#include "VLGitRepository.h"
#include "ZODivError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>

namespace {

// What each kind of clone leaves: the working copy, the activity and the record with its bookmark,
// from remotes made by git, git-lfs and svnadmin in temporary folders.
class CloneOutcome : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        ASSERT_TRUE(VLBookmarkManager::defaultManager().createRootBookmarkIfNeeded(&error));
    }

    void TearDown() override
    {
        folders.gitStatus({"config", "--global", "--unset-all", "protocol.file.allow"});
        ModelFixture::TearDown();
    }

    QString fileURL(const QString& relative) const
    {
        return QUrl::fromLocalFile(folders.path(relative)).toString();
    }

    // A bare remote with the seed's main branch as HEAD.
    void publish(const QString& seed, const QString& remote)
    {
        folders.makeBareRepository(remote);
        folders.git({"push", "-q", fileURL(remote), "main"}, seed);
        folders.git({"--git-dir=" + folders.path(remote), "symbolic-ref", "HEAD", "refs/heads/main"});
    }

    struct Outcome {
        ErrorPtr error;
        std::shared_ptr<VLGitCloneActivity> activity;
        std::shared_ptr<VLGitRepository> repository;
    };

    Outcome clone(const std::shared_ptr<VLGitCloneRepositoryAction>& action)
    {
        Outcome outcome;
        bool done = false;
        VLActionManager::sharedManager().performAction(action, [&](const ErrorPtr& e) {
            outcome.error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 120000));
        pumpMainQueueUntil([] { return false; }, 200);
        outcome.activity =
            VLGitCloneActivityManager::mainManager().cloneActivityWithUUID(action->cloneIdentifier());
        outcome.repository =
            VLGitRepository::fetchRepositoryWithFileURL(action->destinationURL(), mainContext(), nullptr);
        return outcome;
    }

    Outcome cloneGit(const QString& remote, const QString& destination, const QVariantMap& options = {})
    {
        return clone(std::make_shared<VLGitCloneRepositoryAction>(
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(fileURL(remote)), folderURL(destination),
            options));
    }

    QByteArray contents(const QString& relative) const
    {
        QFile file(folders.path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CloneOutcome, submodulesAreClonedAndAFailingOneKeepsTheSuperprojectAsAFailedClone)
{
    // Only submodule clones over file:// need git to allow that transport.
    folders.git({"config", "--global", "protocol.file.allow", "always"});
    folders.makeRepository(QStringLiteral("subseed"));
    publish(QStringLiteral("subseed"), QStringLiteral("sub.git"));
    folders.makeRepository(QStringLiteral("seed"));
    folders.git({"submodule", "-q", "add", fileURL("sub.git"), "sub"}, "seed");
    folders.git({"commit", "-qm", "Add sub"}, "seed");
    publish(QStringLiteral("seed"), QStringLiteral("super.git"));

    const QVariantMap withSubmodules{{QLatin1String(VLGitCloneRepositoryOptionInitializeSubmodules), true}};
    const Outcome good = cloneGit("super.git", "good", withSubmodules);
    ASSERT_FALSE(good.error) << good.error->debugDescription().toStdString();
    EXPECT_EQ(folders.git({"-C", folders.path("good/sub"), "rev-parse", "HEAD"}),
              folders.git({"rev-parse", "HEAD"}, "subseed"));
    ASSERT_TRUE(good.activity);
    EXPECT_TRUE(good.activity->initializesSubmodules());
    EXPECT_EQ(good.activity->status(), VLGitCloneActivityStatus::Finished);

    // The submodule's remote is gone: git keeps the superproject and exits 1.
    QDir(folders.path("sub.git")).removeRecursively();
    const QString backup = folders.path(QStringLiteral("bookmarks-v2.plist"));
    VLBookmarkConfig::defaultConfig().setBackupFileURL(QUrl::fromLocalFile(backup));
    const auto noBackup = qScopeGuard([] { VLBookmarkConfig::defaultConfig().setBackupFileURL({}); });
    const Outcome broken = cloneGit("super.git", "broken", withSubmodules);
    ASSERT_TRUE(broken.error);
    ASSERT_TRUE(broken.activity);
    EXPECT_EQ(broken.activity->status(), VLGitCloneActivityStatus::Failed);
    EXPECT_FALSE(broken.activity->errorMessage().isEmpty());
    EXPECT_EQ(folders.gitStatus({"-C", folders.path("broken"), "rev-parse", "--verify", "HEAD"}), 0);
    ASSERT_TRUE(broken.repository) << "the superproject's record stays";
    EXPECT_TRUE(broken.repository->bookmark());
    VLBookmarkQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(contents(QStringLiteral("bookmarks-v2.plist"))
                    .contains(QUrl::fromLocalFile(folders.path("broken")).toEncoded()))
        << "the kept clone's bookmark is in the backup";
}

// git ends well when the remote's HEAD names a branch it does not have, with nothing checked out:
// the clone is finished, and its record tells git's warning, that nothing was checked out and what
// to check out instead.
TEST_F(CloneOutcome, aCloneWhoseRemoteHeadNamesNoBranchFinishesWithGitsWarning)
{
    folders.makeRepository(QStringLiteral("seed"));
    publish(QStringLiteral("seed"), QStringLiteral("dangling.git"));
    folders.git({"--git-dir=" + folders.path("dangling.git"), "symbolic-ref", "HEAD", "refs/heads/gone"});

    const Outcome outcome = cloneGit("dangling.git", "dangling");
    ASSERT_FALSE(outcome.error) << outcome.error->debugDescription().toStdString();
    ASSERT_TRUE(outcome.activity);
    EXPECT_EQ(outcome.activity->status(), VLGitCloneActivityStatus::Finished);
    EXPECT_EQ(outcome.activity->errorMessage(),
              QStringLiteral("remote HEAD refers to nonexistent ref, unable to checkout\n"
                             "Nothing was checked out: the remote’s HEAD names “gone”, a branch it "
                             "does not have. Check out one of its branches, such as “origin/main”."));
    EXPECT_TRUE(outcome.repository);
    EXPECT_EQ(folders.gitStatus({"-C", folders.path("dangling"), "rev-parse", "--verify", "-q", "HEAD"}), 1)
        << "the clone stays, on its unborn branch";
}

// A disk that fills while the pack comes in: git's own reason ("write error: …", here the file-size
// limit that stands in for a full disk without root) is what the user reads, before fetch-pack's;
// nothing is left behind.
TEST_F(CloneOutcome, aCloneOntoAFullDiskSaysWhyAndLeavesNothing)
{
    folders.makeRepository(QStringLiteral("seed"));
    // Random bytes, which no compression makes smaller than the limit.
    QByteArray bytes(1 << 20, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    folders.writeFile(QStringLiteral("seed/big.bin"), bytes);
    folders.commitAll(QStringLiteral("seed"), QStringLiteral("Big"));
    publish(QStringLiteral("seed"), QStringLiteral("big.git"));

    const QString wrapper = folders.path(QStringLiteral("fullDisk/git"));
    folders.writeFile(QStringLiteral("fullDisk/git"), "#!/bin/sh\ntrap '' XFSZ\nulimit -f 64\nexec '" +
                                                          QFile::encodeName(GitRunner::executablePath()) +
                                                          "' \"$@\"\n");
    QFile::setPermissions(wrapper, QFile::permissions(wrapper) | QFileDevice::ExeOwner);
    const QString chosenGit = GitRunner::settings().executablePath;
    GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = wrapper; });
    const Outcome full = cloneGit("big.git", "full");
    GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = chosenGit; });

    ASSERT_TRUE(full.error);
    ASSERT_TRUE(full.activity);
    EXPECT_EQ(full.activity->status(), VLGitCloneActivityStatus::Failed);
    EXPECT_EQ(full.activity->errorMessage(),
              "Git said: write error: File too large\nfetch-pack: invalid index-pack output")
        << full.activity->errorMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("full"))));
}

TEST_F(CloneOutcome, anLFSCloneChecksOutTheContentAndKeepsTheFilterForLaterCheckouts)
{
    folders.makeRepository(QStringLiteral("seed"));
    folders.git({"lfs", "install", "--local"}, "seed");
    folders.git({"lfs", "track", "*.bin"}, "seed");
    folders.writeFile(QStringLiteral("seed/data.bin"), "large content\n");
    folders.git({"add", "."}, "seed");
    folders.git({"commit", "-qm", "LFS file"}, "seed");
    folders.makeBareRepository(QStringLiteral("lfs.git"));
    folders.git({"push", "-q", fileURL("lfs.git"), "main"}, "seed");
    folders.git({"--git-dir=" + folders.path("lfs.git"), "symbolic-ref", "HEAD", "refs/heads/main"});

    const Outcome plain = cloneGit("lfs.git", "plain");
    ASSERT_FALSE(plain.error);
    EXPECT_TRUE(contents("plain/data.bin").startsWith("version https://git-lfs")) << "no filter: a pointer";

    const Outcome lfs =
        cloneGit("lfs.git", "lfs", {{QLatin1String(VLGitCloneRepositoryOptionUseLFSClone), true}});
    ASSERT_FALSE(lfs.error) << lfs.error->debugDescription().toStdString();
    EXPECT_EQ(contents("lfs/data.bin"), "large content\n");
    EXPECT_TRUE(lfs.activity->usesLFSClone());
    EXPECT_EQ(folders.git({"-C", folders.path("lfs"), "config", "--local", "filter.lfs.process"}).trimmed(),
              "git-lfs filter-process");
}

// git-svn makes the repository before it reaches Subversion: a clone that failed (here, no
// repository at the URL) leaves nothing where the user pointed, no record and no bookmark, nor the
// folder above that git made for it. git's output, which the alert shows, begins with git-svn's
// reason, not with the advice git init gives on the initial branch's name.
TEST_F(CloneOutcome, aFailedSVNCloneLeavesNothing)
{
    auto connection = std::make_shared<VLGitRemoteConnection>(fileURL(QStringLiteral("no-svn-here")));
    connection->scmType = VLGitRemoteSCMType::SVN;
    const Outcome outcome = clone(std::make_shared<VLGitCloneSVNRepositoryAction>(
        connection, folderURL(QStringLiteral("new folder/from-svn")),
        QVariantMap{{QLatin1String(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout), true}}));
    ASSERT_TRUE(outcome.error);
    ASSERT_TRUE(outcome.activity);
    EXPECT_EQ(outcome.activity->status(), VLGitCloneActivityStatus::Failed);
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("new folder"))));
    EXPECT_FALSE(outcome.repository);
    ASSERT_TRUE(outcome.error->underlyingError());
    const QString shown = outcome.error->underlyingError()
                              ->userInfo()
                              .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                              .toString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Can't create session:"))) << shown.toStdString();
}

// git-svn ends well when the folders of the layout hold nothing, as when the URL of trunk itself is
// cloned with the standard layout: the clone fails, says why, and leaves nothing behind.
TEST_F(CloneOutcome, anSVNCloneThatFindsNoRevisionsFailsAndLeavesNothing)
{
    const QString trunkURL =
        folders.makeSubversionRepository(QStringLiteral("svn")) + QStringLiteral("/trunk");
    auto connection = std::make_shared<VLGitRemoteConnection>(trunkURL);
    connection->scmType = VLGitRemoteSCMType::SVN;
    const Outcome outcome = clone(std::make_shared<VLGitCloneSVNRepositoryAction>(
        connection, folderURL(QStringLiteral("from-trunk")),
        QVariantMap{{QLatin1String(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout), true}}));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(
        outcome.error->localizedFailureReason(),
        QStringLiteral("git-svn found no revisions in trunk, branches or tags at “%1”. With the standard "
                       "layout, enter the URL of the folder that holds them, not the URL of trunk itself.")
            .arg(trunkURL));
    ASSERT_TRUE(outcome.activity);
    EXPECT_EQ(outcome.activity->status(), VLGitCloneActivityStatus::Failed);
    EXPECT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("from-trunk"))));
    EXPECT_FALSE(outcome.repository);
}

TEST_F(CloneOutcome, svnClonesFollowTheStandardOrTheGivenLayout)
{
    const QString svnRoot = folders.path(QStringLiteral("svn"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("svnadmin"), {QStringLiteral("create"), svnRoot}), 0);
    const QString svnURL = QUrl::fromLocalFile(svnRoot).toString();
    for (const char* folder : {"trunk", "branches/topic", "tags", "main", "lines"})
        ASSERT_EQ(QProcess::execute(QStringLiteral("svn"), {QStringLiteral("mkdir"), QStringLiteral("-q"),
                                                            QStringLiteral("--parents"), QStringLiteral("-m"),
                                                            QStringLiteral("layout"), svnURL + "/" + folder}),
                  0);

    const struct {
        const char* destination;
        QVariantMap options;
        const char* branch;
    } cases[] = {
        {"standard",
         {{QLatin1String(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout), true}},
         "svn/topic"},
        {"custom",
         {{QLatin1String(VLGitCloneSVNRepositoryOptionTrunkDirectories), QStringList{"main"}},
          {QLatin1String(VLGitCloneSVNRepositoryOptionBranchDirectories), QStringList{"lines"}}},
         "svn/trunk"},
        // No layout: the whole repository is one branch, which git-svn names "git-svn".
        {"whole", {}, "svn/git-svn"},
    };
    for (const auto& c : cases) {
        auto connection = std::make_shared<VLGitRemoteConnection>(svnURL);
        connection->scmType = VLGitRemoteSCMType::SVN;
        const Outcome outcome = clone(std::make_shared<VLGitCloneSVNRepositoryAction>(
            connection, folderURL(QString::fromLatin1(c.destination)), c.options));
        ASSERT_FALSE(outcome.error) << c.destination << outcome.error->debugDescription().toStdString();
        EXPECT_EQ(folders.gitStatus({"-C", folders.path(c.destination), "rev-parse", "--verify", "-q",
                                     QStringLiteral("refs/remotes/") + c.branch}),
                  0)
            << c.destination;
        ASSERT_TRUE(outcome.activity);
        EXPECT_EQ(outcome.activity->scmType(), 2);
        EXPECT_EQ(outcome.activity->status(), VLGitCloneActivityStatus::Finished);
        ASSERT_TRUE(outcome.repository);
        EXPECT_TRUE(outcome.repository->bookmark());
    }
}

// git-svn files every branches folder's branches under one name: "same" in features and in releases
// was one branch, the release's commit on top of the feature's. Each folder keeps its own now.
TEST_F(CloneOutcome, namesakeBranchesOfTwoBranchFoldersStayApart)
{
    const QString svnRoot = folders.path(QStringLiteral("svn"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("svnadmin"), {QStringLiteral("create"), svnRoot}), 0);
    const QString svnURL = QUrl::fromLocalFile(svnRoot).toString();
    const auto svn = [](const QStringList& arguments) {
        return QProcess::execute(QStringLiteral("svn"),
                                 QStringList{QStringLiteral("-q"), QStringLiteral("-m")} + arguments);
    };
    ASSERT_EQ(svn({"layout", "--parents", "mkdir", svnURL + "/dev/main", svnURL + "/features",
                   svnURL + "/releases", svnURL + "/rel/one", svnURL + "/rel2/one"}),
              0);
    ASSERT_EQ(svn({"feature same", "cp", svnURL + "/dev/main", svnURL + "/features/same"}), 0);
    ASSERT_EQ(svn({"release same", "cp", svnURL + "/dev/main", svnURL + "/releases/same"}), 0);

    auto connection = std::make_shared<VLGitRemoteConnection>(svnURL);
    connection->scmType = VLGitRemoteSCMType::SVN;
    const Outcome outcome = clone(std::make_shared<VLGitCloneSVNRepositoryAction>(
        connection, folderURL(QStringLiteral("clone")),
        QVariantMap{
            {QLatin1String(VLGitCloneSVNRepositoryOptionTrunkDirectories), QStringList{"dev/main"}},
            {QLatin1String(VLGitCloneSVNRepositoryOptionBranchDirectories),
             QStringList{"features", "/releases/"}},
            {QLatin1String(VLGitCloneSVNRepositoryOptionTagDirectories), QStringList{"rel", "rel2"}}}));
    ASSERT_FALSE(outcome.error) << outcome.error->debugDescription().toStdString();
    const QString clone = QStringLiteral("clone");
    EXPECT_EQ(folders.git({"for-each-ref", "--format=%(refname:short) %(subject)", "refs/remotes/"}, clone),
              "svn/features/same feature same\n"
              "svn/releases/same release same\n"
              "svn/tags/rel/one layout\n"
              "svn/tags/rel2/one layout\n"
              "svn/trunk layout\n");
    EXPECT_EQ(folders.git({"log", "--format=%s", "svn/releases/same"}, clone), "release same\nlayout\n");
    EXPECT_EQ(outcome.activity->status(), VLGitCloneActivityStatus::Finished);
}

} // namespace
