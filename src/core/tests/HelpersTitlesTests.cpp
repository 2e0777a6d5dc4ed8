/*
 * Pins down the text that VLGitViewHelpers builds for repositories, branches, remote activities
 * and folders that share a name. The fixture initializes the store and puts one repository, in a
 * folder called project, into the main context. The tests then insert bookmarks, branches or
 * activities beside it and compare the resulting strings. Expectations within a test build on the
 * state left by the lines before them, so their order matters.
 */
#include "StoreFixture.h"

#include "TemporaryRepository.h"
#include "VLBookmark.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A full 40-digit hash: the detached title has to show a shorter piece of it, taken from the
// start.
const QString commitHash = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

class Titles : public StoreFixture {
protected:
    // The store has to be initialized before mainContext() can create the repository. If that
    // fails, the fatal assertion ends SetUp and googletest does not run the test body, so no test
    // meets a null repository.
    void SetUp() override
    {
        StoreFixture::SetUp();
        ASSERT_TRUE(initializeStore());
        repository = VLGitRepository::repositoryWithFileURL(
            QUrl::fromLocalFile(folders.makeRepository("project")), mainContext());
    }

    // Builds an activity from the plain numbers and strings of the case table. An empty remoteName
    // leaves the remote unset, which is how a row asks for a title without a remote.
    std::shared_ptr<VLGitRemoteActivity> activity(int type, int status, const QString& remoteName,
                                                  const QString& refSpec)
    {
        auto result = mainContext().insert<VLGitRemoteActivity>();
        result->setOperationType(VLGitRemoteOperationType(type));
        result->setStatus(status);
        result->setRefSpec(refSpec);
        if (!remoteName.isEmpty()) {
            auto remote = mainContext().insert<VLGitRemote>();
            remote->setName(remoteName);
            result->setRemote(remote);
        }
        return result;
    }

    // Declared before the repository, so the repository pointer is released before this object is
    // destroyed.
    TemporaryRepository folders;
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST_F(Titles, repositoryTitleComesFromANamedBookmarkOnly)
{
    EXPECT_EQ(VLGitViewHelpers::displayTitleForRepository(*repository), QStringLiteral("project"));
    // A bookmark without a name changes nothing: the title is still the folder name until
    // setName() gives it something better.
    auto bookmark = mainContext().insert<VLBookmark>();
    bookmark->setRepository(repository);
    EXPECT_EQ(VLGitViewHelpers::displayTitleForRepository(*repository), QStringLiteral("project"));
    bookmark->setName(QStringLiteral("My Project"));
    EXPECT_EQ(VLGitViewHelpers::displayTitleForRepository(*repository), QStringLiteral("My Project"));
}

TEST_F(Titles, navigationBarTitleNamesTheHeadBranch)
{
    EXPECT_EQ(VLGitViewHelpers::navigationBarTitleForRepository(*repository), QStringLiteral("project"));

    // Without a head branch the title above is the bare folder name. The branch is both flagged as
    // head and added to the repository before the navigation bar title is asked for again.
    auto detached = VLGitBranch::detachedHEADBranchRefWithCommitHash(commitHash, mainContext());
    detached->setHead(true);
    repository->addToMany(QStringLiteral("branches"), detached);
    const QString branchTitle = VLGitViewHelpers::displayTitleForBranch(*detached);
    EXPECT_TRUE(branchTitle.endsWith(QStringLiteral(" (detached)")));
    // Stripping the suffix leaves the abbreviated hash. Its length is left open here: it must be
    // shorter than the full hash and be a prefix of it.
    const QString shortHash = branchTitle.chopped(QStringLiteral(" (detached)").size());
    EXPECT_LT(shortHash.size(), commitHash.size());
    EXPECT_TRUE(commitHash.startsWith(shortHash));
    EXPECT_EQ(VLGitViewHelpers::navigationBarTitleForRepository(*repository),
              QStringLiteral("project (%1)").arg(branchTitle));

    auto main = VLGitBranch::branchWithFullRefName(QStringLiteral("refs/heads/main"), mainContext());
    EXPECT_EQ(VLGitViewHelpers::displayTitleForBranch(*main), QStringLiteral("main"));
    EXPECT_EQ(VLGitViewHelpers::displayTitleForRef(*main), QStringLiteral("main"));
}

TEST_F(Titles, remoteActivityTitles)
{
    // Columns are type, status, remote, refspec and expected title. In these rows status 1 gives
    // the "-ing" form, 2 adds "failed", 3 gives the past tense and 4 adds "cancelled". Missing
    // parts leave no gap: type 0 with no remote and no refspec yields just "cancelled".
    const std::tuple<int, int, QString, QString, QString> cases[] = {
        {2, 1, "origin", "main", "Pushing origin main"},
        {1, 2, "origin", "", "Fetching origin failed"},
        {6, 3, "origin", "", "LFS: Pulled origin"},
        {0, 4, "", "", "cancelled"},
        {3, 3, "", "dev", "Pulled dev"},
        {4, 4, "upstream", "", "LFS: Fetching upstream cancelled"},
        // Refs go by the names the user knows them by; the full title keeps git's refspec.
        {3, 1, "origin", "refs/heads/main", "Pulling origin main"},
        {2, 3, "origin", "refs/heads/main:refs/heads/main", "Pushed origin main"},
        {2, 2, "origin", "refs/heads/topic:refs/heads/release", "Pushing origin topic:release failed"},
        {2, 3, "origin", "+refs/tags/v1.0", "Pushed origin +v1.0"},
        {2, 2, "origin-2", "refs/heads/*:refs/heads/*", "Pushing origin-2 all branches failed"},
        {2, 3, "origin-2", "refs/tags/*:refs/tags/*", "Pushed origin-2 all tags"},
        {2, 3, "origin", "refs/heads/feature/*:refs/heads/feature/*", "Pushed origin feature/*"},
    };
    for (const auto& [type, status, remote, refSpec, title] : cases)
        EXPECT_EQ(VLGitViewHelpers::titleForRemoteActivity(*activity(type, status, remote, refSpec)), title);
    EXPECT_EQ(
        VLGitViewHelpers::fullTitleForRemoteActivity(*activity(2, 2, "origin", "refs/heads/a:refs/heads/b")),
        "Pushing origin refs/heads/a:refs/heads/b failed");
}

TEST_F(Titles, repositoriesBookmarkedUnderOneNameAreToldApartByTheirFolders)
{
    // An empty result means nothing needs telling apart. Otherwise the shortest unique tail is
    // taken, with at least the parent folder: for /home/u/a/x/app against /home/u/b/x/app, "x/app"
    // is still shared, so "a/x/app" results. /a/app is itself a tail of /x/a/app, so only the
    // whole path with its leading slash is distinct.
    const struct {
        QString folder;
        QStringList otherFolders;
        QString distinguishingFolder;
    } cases[] = {
        {"/home/u/work/app", {}, ""},
        {"/home/u/work/app", {"/home/u/old/app"}, "work/app"},
        {"/home/u/a/x/app", {"/home/u/b/x/app", "/home/u/work/app"}, "a/x/app"},
        {"/a/app", {"/x/a/app"}, "/a/app"},
        {"/home/u/work/one", {"/home/u/work/two"}, "work/one"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VLGitViewHelpers::distinguishingFolder(c.folder, c.otherFolders), c.distinguishingFolder)
            << c.folder.toStdString();

    // The bookmarks stay unnamed, so both repositories show their folder name and collide on
    // "project".
    const auto bookmarked = [this](const std::shared_ptr<VLGitRepository>& shown) {
        mainContext().insert<VLBookmark>()->setRepository(shown);
    };
    bookmarked(repository);
    EXPECT_EQ(VLGitViewHelpers::distinguishingFolderForRepository(*repository), QString());
    const auto other = VLGitRepository::repositoryWithFileURL(
        QUrl::fromLocalFile(folders.makeRepository("old/project")), mainContext());
    bookmarked(other);
    // The first repository's parent folder is only known at run time, so its name is read back
    // from the file URL.
    const QString parent = QFileInfo(repository->fileURL().toLocalFile()).dir().dirName();
    EXPECT_EQ(VLGitViewHelpers::distinguishingFolderForRepository(*repository), parent + "/project");
    EXPECT_EQ(VLGitViewHelpers::distinguishingFolderForRepository(*other), QStringLiteral("old/project"));
    other->bookmark()->setName(QStringLiteral("Old"));
    EXPECT_EQ(VLGitViewHelpers::distinguishingFolderForRepository(*repository), QString())
        << "names no longer collide";
}
