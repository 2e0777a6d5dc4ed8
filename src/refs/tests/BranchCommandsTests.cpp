/*
 * Runs the branch and ref managers' commands on a real repository and compares the outcome with
 * what git itself reports. Each command is asynchronous: wait() starts it, pumps the main queue
 * until its handler has run, and hands back the error, so a test reads as a plain sequence. Tests
 * prepare their state with direct git calls, which the records do not know of; those that look at
 * a branch record call reload() first. Expected failures matter as much as successes here, and
 * after one the tests also check that the refs were left as they were.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefManager.h"
#include "VLGitRepository.h"

#include <atomic>

namespace {

// The branch and ref managers' commands over a real repository, checked with git.
class BranchCommands : public ModelFixture {
protected:
    // Every test starts with one repository, "repo", with main checked out; record and manager
    // belong to it.
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeRepository();
        record = makeRecord("repo");
        manager = VLGitBranchManager::managerWithRepository(record);
    }

    // Runs one asynchronous command, waits for its handler and for what it posted; answers its error.
    template <class Start> ErrorPtr wait(Start start)
    {
        std::atomic<bool> done = false;
        ErrorPtr error;
        // Error is written before done: the atomic store then makes it visible to the waiting
        // thread, should the handler run on another one. Commands whose handlers get more than an
        // error wrap this one and pass on the error alone.
        start([&](const ErrorPtr& e) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
        return error;
    }

    // Brings the branch records in line with git, which is needed after direct git calls and
    // before a record is read.
    void reload()
    {
        EXPECT_FALSE(wait([&](auto done) { manager->reloadWithCompletionHandler(done); }));
    }

    // "name hash upstream" lines of the local branches.
    QString branches() const
    {
        return QString::fromUtf8(folders.git(
            {"for-each-ref", "--format=%(refname:short) %(objectname:short) %(upstream)", "refs/heads/"},
            "repo"));
    }

    QString hashOf(const QString& revision) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, "repo").trimmed());
    }

    // Makes a branch one commit ahead of main and returns to main. Since main lacks that commit,
    // the branch counts as unmerged, and two branches made this way are unmerged independently of
    // each other.
    void commitOn(const QString& branch, const QString& file)
    {
        folders.git({"checkout", "-q", "-b", branch, "main"}, "repo");
        folders.writeFile("repo/" + file, "x\n");
        folders.commitAll("repo", file);
        folders.git({"checkout", "-q", "main"}, "repo");
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitBranchManager> manager;
};

} // namespace

TEST_F(BranchCommands, unforcedDeletionDeletesTheMergedAndNamesTheUnmergedThenForceDeletesThem)
{
    // Sits on main's own commit, so it holds nothing that deleting it could lose.
    folders.git({"branch", "merged"}, "repo");
    commitOn("unmerged", "u.txt");
    commitOn("other-unmerged", "o.txt");
    // Drops what the setup may have posted, so that the count below covers the deletion alone.
    notifications.clear();

    QStringList deleted;
    ErrorPtr error = wait([&](auto done) {
        manager->deleteBranchesWithRefNames(
            {"unmerged", "merged", "other-unmerged"}, false,
            [&deleted, done](const QStringList& names, const VLGitBranchSettings&, const ErrorPtr& e) {
                // Copied before done(e), which lets the wait end and the checks run.
                deleted = names;
                done(e);
            });
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(VLGitErrorCode::VLGitDeleteUnmergedBranchError));
    // The merged branch between the two is deleted all the same, and the refused names keep the
    // order they were asked in.
    EXPECT_EQ(error->userInfo().value(VLGitMultipleRefNamesErrorKey).toStringList(),
              (QStringList{"unmerged", "other-unmerged"}));
    EXPECT_EQ(deleted, QStringList{"merged"});
    // The added line break ties the match to the start of a line: "unmerged " also ends in "merged
    // ", and the first line has no break before it.
    EXPECT_FALSE(("\n" + branches()).contains("\nmerged "));
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeNotification).size(), 1)
        << "posted after a failure too";

    error = wait([&](auto done) {
        manager->deleteBranchesWithRefNames(
            {"unmerged", "other-unmerged"}, true,
            [done](const QStringList&, const VLGitBranchSettings&, const ErrorPtr& e) { done(e); });
    });
    EXPECT_FALSE(error);
    // Each branch takes one line, so a single line break means that main alone is left.
    EXPECT_EQ(branches().count('\n'), 1) << branches().toStdString();
}

TEST_F(BranchCommands, renamingNeverReplacesABranchAndKeepsHEADOnTheCheckedOutOne)
{
    // Stays on main's commit while topic is one commit further, so the two hashes tell whether the
    // rename replaced it.
    folders.git({"branch", "taken"}, "repo");
    commitOn("topic", "t.txt");
    const QString topic = hashOf("refs/heads/topic");

    ErrorPtr error = wait([&](auto done) { manager->renameBranchWithRefName("topic", "taken", done); });
    ASSERT_TRUE(error) << "a branch of the new name stays";
    EXPECT_EQ(hashOf("refs/heads/topic"), topic);
    EXPECT_NE(hashOf("refs/heads/taken"), topic);

    // The branch being renamed is the checked-out one, so HEAD has to be pointed at the new name
    // too, or it would name a branch that no longer exists.
    error = wait([&](auto done) { manager->renameBranchWithRefName("main", "trunk", done); });
    EXPECT_FALSE(error);
    EXPECT_EQ(folders.git({"symbolic-ref", "HEAD"}, "repo").trimmed(), "refs/heads/trunk");

    // Git allows no ".." in a ref name, so this rename fails and HEAD must still name trunk.
    error = wait([&](auto done) { manager->renameBranchWithRefName("trunk", "bad..name", done); });
    EXPECT_TRUE(error);
    EXPECT_EQ(folders.git({"symbolic-ref", "HEAD"}, "repo").trimmed(), "refs/heads/trunk");
}

TEST_F(BranchCommands, restoringRecreatesAtTheCommitWithItsUpstreamAndLeavesASameNamedBranchAlone)
{
    commitOn("topic", "t.txt");
    folders.git({"branch", "--set-upstream-to=refs/heads/main", "topic"}, "repo");
    reload();
    // Taken while the branch still exists: the commit and upstream in it are what the restore
    // works from.
    const VLGitBranchInfo info = VLGitBranchInfo::branchInfoWithBranch(*record->branchForRefName("topic"));
    EXPECT_EQ(info.upstream, "refs/heads/main");
    // Same commit and upstream as topic under another name, so an overwritten "other" would show
    // in both its hash and its upstream.
    VLGitBranchInfo other = info;
    other.name = "other";
    // Forced, because topic has a commit that main lacks and a plain -d would refuse.
    folders.git({"branch", "-D", "topic"}, "repo");
    // A branch of that name made meanwhile, at another commit and tracking nothing.
    folders.git({"branch", "other", "main"}, "repo");

    QStringList restored;
    const ErrorPtr error = wait([&](auto done) {
        manager->restoreBranches({info, other}, {},
                                 [&restored, done](const QStringList& names, const ErrorPtr& e) {
                                     restored = names;
                                     done(e);
                                 });
    });
    // One failure does not stop the rest: topic comes back although the call as a whole answers an
    // error.
    EXPECT_TRUE(error) << "the branch that could not come back is reported";
    EXPECT_EQ(restored, QStringList{"topic"});
    EXPECT_EQ(hashOf("refs/heads/topic"), info.commitHash);
    EXPECT_TRUE(branches().contains(QStringLiteral("topic %1 refs/heads/main").arg(info.commitHash.left(7))));
    EXPECT_EQ(hashOf("refs/heads/other"), hashOf("refs/heads/main"));
    // A branch without an upstream has nothing after its hash and the space, so "refs/" following
    // them would mean that the restore had given it one.
    EXPECT_FALSE(branches().contains("other " + hashOf("main").left(7) + " refs/"));
}

TEST_F(BranchCommands, setsAndUnsetsUpstreamsByFullRefName)
{
    // A tag of the upstream's short name must not be taken for it.
    folders.git({"branch", "base"}, "repo");
    // Main moves one commit past the branch base, and the tag base goes on the new commit. Main is
    // therefore 1 ahead of the branch but 0 ahead of the tag, which lets the ahead count below
    // tell which of them became the upstream.
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "more");
    folders.git({"tag", "base", "HEAD"}, "repo");
    ErrorPtr error = wait([&](auto done) { manager->setUpstream("refs/heads/base", "main", done); });
    EXPECT_FALSE(error);
    // The name column is shortened, so the full name can only come from the upstream column.
    EXPECT_TRUE(branches().contains("refs/heads/base")) << branches().toStdString();
    reload();
    EXPECT_EQ(record->branchForRefName("main")->ahead(), 1u);

    EXPECT_TRUE(wait([&](auto done) { manager->setUpstream("base", "main", done); }))
        << "a short name is refused";
    error = wait([&](auto done) {
        manager->unsetUpstreamForBranchWithRefName("main",
                                                   [done](const auto&, const ErrorPtr& e) { done(e); });
    });
    EXPECT_FALSE(error);
    EXPECT_FALSE(branches().contains("refs/heads/base"));
}

TEST_F(BranchCommands, leaseIsKeptOnlyWhileTheBranchIsNotBehindAndIsRemovedAgain)
{
    folders.git({"branch", "base"}, "repo");
    folders.git({"branch", "--set-upstream-to=refs/heads/base", "main"}, "repo");
    // Here main~0 is main itself: main, base and behind all start at one commit.
    folders.git({"branch", "behind", "main~0"}, "repo");
    folders.git({"checkout", "-q", "base"}, "repo");
    folders.writeFile("repo/b.txt", "b\n");
    folders.commitAll("repo", "more");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.git({"branch", "--set-upstream-to=refs/heads/base", "behind"}, "repo");
    // Main moves up to base's new commit while behind stays on the old one. Both track base, so
    // main is 0 commits behind it and the other branch 1.
    folders.git({"reset", "-q", "--hard", "base"}, "repo");
    reload();
    ASSERT_EQ(record->branchForRefName("behind")->behind(), 1u);

    // Both calls end without an error; for the branch that is behind, the lease is simply not
    // kept, as its empty hash shows below.
    for (const char* name : {"main", "behind"})
        EXPECT_FALSE(
            wait([&](auto done) { manager->setLeaseCommitHash("abc", "refs/heads/base", name, done); }));
    drainMainQueue();
    EXPECT_EQ(record->branchForRefName("main")->leaseCommitHash(), "abc");
    EXPECT_EQ(record->branchForRefName("main")->leaseRefName(), "refs/heads/base");
    EXPECT_TRUE(record->branchForRefName("behind")->leaseCommitHash().isEmpty());

    EXPECT_FALSE(wait([&](auto done) { manager->removeLeaseRefValueForBranch("main", done); }));
    drainMainQueue();
    EXPECT_TRUE(record->branchForRefName("main")->leaseCommitHash().isEmpty());
    EXPECT_TRUE(record->branchForRefName("main")->leaseRefName().isEmpty());
}

TEST_F(BranchCommands, refManagerListsCreatesAndDeletesRefsByFullName)
{
    const auto refs = VLGitRefManager::managerWithRepository(record);
    const QString head = hashOf("HEAD");
    ErrorPtr error;
    EXPECT_EQ(refs->loadAllRefNames(&error), QStringList{"refs/heads/main"});
    // Starts with a value no listing gives, so that the empty list below proves the handler
    // delivered one.
    QStringList forks{"unset"};
    EXPECT_FALSE(wait([&](auto done) {
        refs->loadAllPullRequestForkRefNames(
            [&forks, done](const QMap<QString, QString>& refs, const ErrorPtr& e) {
                forks = refs.keys();
                done(e);
            });
    }));
    EXPECT_TRUE(forks.isEmpty());

    // The third name lies outside refs/pullrequests/ and must be missing from the listing that
    // follows.
    for (const char* name : {"refs/pullrequests/1/head", "refs/pullrequests/2/head", "refs/other"})
        EXPECT_TRUE(refs->createRefWithFullName(name, head, &error)) << name;
    EXPECT_FALSE(wait([&](auto done) {
        refs->loadAllPullRequestForkRefNames(
            [&forks, done](const QMap<QString, QString>& refs, const ErrorPtr& e) {
                forks = refs.keys();
                done(e);
            });
    }));
    EXPECT_EQ(forks, (QStringList{"refs/pullrequests/1/head", "refs/pullrequests/2/head"}));

    // Names git would read as options or as more instructions are refused before anything runs.
    for (const char* bad : {"main", "refs/heads/a\nupdate refs/heads/b", "-d", "refs/heads/a b"})
        EXPECT_FALSE(refs->createRefWithFullName(bad, head, &error)) << bad;
    // The first name is valid and exists, yet the bad second one makes the whole call fail before
    // any deletion.
    EXPECT_FALSE(refs->deleteRefsWithFullNames({"refs/other", "refs/x\ndelete refs/heads/main"}, &error));
    // Main, the two pull request refs and refs/other.
    EXPECT_EQ(refs->loadAllRefNames(&error)->size(), 4) << "nothing deleted";

    EXPECT_FALSE(wait([&](auto done) { refs->deleteRefsWithFullNames(forks, done); }));
    EXPECT_TRUE(refs->deleteRefWithFullName("refs/other", &error));
    EXPECT_EQ(refs->loadAllRefNames(&error), QStringList{"refs/heads/main"});
}

// No repository was made under this name, so the listing fails. The result is then without a
// value, which keeps a failure apart from a repository with an empty list of refs.
TEST_F(ModelFixture, aFailedRefListingHandsOnItsError)
{
    const auto record = makeRecord("missing");
    ErrorPtr error;
    EXPECT_FALSE(VLGitRefManager::managerWithRepository(record)->loadAllRefNames(&error));
    EXPECT_TRUE(error);
}
