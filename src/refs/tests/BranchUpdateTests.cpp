/*
 * Checks how branch and remote records follow a real repository through repeated reloads. A test
 * changes the repository with git, reloads through the fixture, and looks at the announced
 * changeset and at the records with their links between a branch and the ref it tracks. Branches
 * and remotes are reloaded separately, and a branch can be linked to a remote branch only once
 * that has a record, so the remotes are reloaded first where such links matter. The changesets
 * show that a reload writes what changed and stays silent when nothing did.
 */
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "RepositoryState.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"

#include <QUrl>
#include <atomic>

namespace {

// Unlike a fixture with one ready repository, this leaves making it to each test, as they start
// from different states: local branches, a detached HEAD, no commits, several remotes.
class BranchUpdate : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        notifications.record(VLGitRepositoryDidUpdateBranchesNotification);
    }

    // Reloads and waits until the handler ran and the save reached the main context; answers the
    // changeset announced by this reload (none when nothing was announced).
    std::optional<VLUpdateChangeset> reload(const std::shared_ptr<VLGitRepository>& record,
                                            ErrorPtr* error = nullptr)
    {
        // Earlier announcements are dropped, so whatever is found below comes from this reload.
        notifications.clear();
        std::atomic<bool> done = false;
        ErrorPtr reloadError;
        VLGitBranchManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& e) {
                reloadError = e;
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        // The handler may run before the announcement has come through the main queue; reading the
        // list without draining first could miss it.
        drainMainQueue();
        if (error)
            *error = reloadError;
        const auto posted = notifications.named(VLGitRepositoryDidUpdateBranchesNotification);
        return posted.isEmpty() ? std::nullopt : posted.last().changeset;
    }

    // The counterpart of reload() for remotes and their remote branches. It takes no error out,
    // since the tests that use it expect the listing to succeed.
    std::optional<VLUpdateChangeset> reloadRemotes(const std::shared_ptr<VLGitRepository>& record)
    {
        notifications.record(VLGitRepositoryDidUpdateRemotesNotification);
        notifications.clear();
        std::atomic<bool> done = false;
        VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& error) {
                EXPECT_FALSE(error);
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
        const auto posted = notifications.named(VLGitRepositoryDidUpdateRemotesNotification);
        return posted.isEmpty() ? std::nullopt : posted.last().changeset;
    }

    static std::shared_ptr<VLGitBranch> branch(const std::shared_ptr<VLGitRepository>& record,
                                               const QString& name)
    {
        return record->branchForRefName(name);
    }

    QString hashOf(const QString& revision) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, "repo").trimmed());
    }
};

} // namespace

TEST_F(BranchUpdate, createsMovesAndDeletesRecordsAndAnnouncesNothingWhenUnchanged)
{
    folders.makeRepository();
    folders.git({"branch", "--track", "topic", "main"}, "repo");
    folders.git({"branch", "-q", "old", "main"}, "repo");
    // A tag of the same name must not be taken for the branch.
    folders.git({"tag", "topic", "main"}, "repo");
    const auto record = makeRecord("repo");

    auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    // Main, topic and old; the tag named topic adds none.
    EXPECT_EQ(changeset->insertedObjectsCount(), 3u);
    ASSERT_TRUE(branch(record, "main") && branch(record, "topic") && branch(record, "old"));
    EXPECT_TRUE(branch(record, "main")->isHead());
    EXPECT_EQ(branch(record, "topic")->commitHash(), hashOf("refs/heads/main"));
    // Git writes "." as the remote of a branch whose upstream is a local branch.
    EXPECT_EQ(branch(record, "topic")->trackedRemoteName(), ".");
    ASSERT_TRUE(branch(record, "topic")->trackedRef());
    EXPECT_EQ(branch(record, "topic")->trackedRef()->objectID(), branch(record, "main")->objectID());
    EXPECT_TRUE(branch(record, "topic")->isTrackingLocalBranch());
    EXPECT_EQ(branch(record, "main")->allTrackingRefs().size(), 1);

    ErrorPtr error;
    EXPECT_FALSE(reload(record, &error)) << "an unchanged refresh announces nothing";
    EXPECT_FALSE(error);

    // The IDs are kept now because the record of old is gone after the next reload, while the
    // changeset still names it.
    const ObjectID topicID = branch(record, "topic")->objectID();
    const ObjectID oldID = branch(record, "old")->objectID();
    // One reload has to take in all of this at once: HEAD moves to topic, topic gains a commit,
    // old goes and new comes.
    folders.git({"checkout", "-q", "topic"}, "repo");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "on topic");
    folders.git({"branch", "-q", "-D", "old"}, "repo");
    folders.git({"branch", "-q", "new", "main"}, "repo");
    changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);
    EXPECT_EQ(changeset->deletedObjectIDs(), QSet<ObjectID>{oldID});
    // Contains rather than equals, as main changes in the same reload by losing its HEAD mark.
    EXPECT_TRUE(changeset->updatedObjectIDs().contains(topicID));
    EXPECT_FALSE(branch(record, "old"));
    // The tag topic stayed on main's commit, so reading the tag in place of the branch would give
    // another hash.
    EXPECT_EQ(branch(record, "topic")->commitHash(), hashOf("HEAD"));
    EXPECT_EQ(branch(record, "topic")->ahead(), 1u);
    EXPECT_TRUE(branch(record, "topic")->isHead());
    EXPECT_FALSE(branch(record, "main")->isHead());

    // Only the upstream changes: the branch still counts as updated.
    folders.git({"branch", "-q", "--unset-upstream", "topic"}, "repo");
    changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_TRUE(changeset->updatedObjectIDs().contains(topicID));
    EXPECT_FALSE(branch(record, "topic")->isTracking());
    // The link is checked from its other end too: main must no longer list topic as tracking it.
    EXPECT_TRUE(branch(record, "main")->allTrackingRefs().isEmpty());
}

TEST_F(BranchUpdate, aDetachedHeadKeepsOneRecordAndAnUnbornHeadHasNone)
{
    const auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
    ASSERT_TRUE(reload(record));
    const auto detached = record->headBranch();
    ASSERT_TRUE(detached);
    EXPECT_TRUE(detached->isDetached());
    EXPECT_EQ(detached->commitHash(), hashOf("HEAD"));
    // Having no branch name to go by, a detached HEAD is addressed by its commit.
    EXPECT_EQ(detached->revision(), detached->commitHash());

    // HEAD stays detached and only its commit changes, so the record must be updated and not
    // replaced by a new one.
    folders.git({"checkout", "-q", "--detach", "main"}, "repo");
    const auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{detached->objectID()}) << "the same record moves";
    EXPECT_EQ(record->headBranch()->commitHash(), hashOf("main"));

    folders.git({"checkout", "-q", "main"}, "repo");
    ASSERT_TRUE(reload(record));
    EXPECT_FALSE(record->headBranch()->isDetached());
    // With HEAD back on main, the record for the detached HEAD must be gone.
    EXPECT_EQ(record->allBranches().size(), 1);

    // Before the first commit HEAD names a branch that has no ref yet. Git lists nothing, and that
    // counts as an empty result, not as a failure.
    const auto unborn = makeRepositoryRecord(RepositoryState::NoCommits, "unborn");
    ErrorPtr error;
    reload(unborn, &error);
    EXPECT_FALSE(error);
    EXPECT_TRUE(unborn->allBranches().isEmpty());
}

// Remote upstreams are matched to the remote-branch records of the tracked remote.
TEST_F(BranchUpdate, remoteUpstreamsFollowTheTrackedRemote)
{
    const QString remote = folders.makeBareRepository();
    folders.makeRepository();
    // Both remotes lead to the same bare repository, so origin/main and fork/main will be at the
    // same commit.
    for (const char* name : {"origin", "fork"}) {
        folders.git({"remote", "add", name, QUrl::fromLocalFile(remote).toString()}, "repo");
        folders.git({"fetch", "-q", name}, "repo");
    }
    folders.git({"push", "-q", "origin", "main"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    // The push went through origin; the tracking refs of fork learn of main only by a fetch of
    // their own.
    folders.git({"fetch", "-q", "fork"}, "repo");
    folders.git({"branch", "--track", "topic", "origin/main"}, "repo");
    const auto record = makeRecord("repo");
    // Remotes go first: the upstream of topic is looked up among the remote-branch records, which
    // this reload makes.
    const auto remotesChangeset = reloadRemotes(record);
    ASSERT_TRUE(remotesChangeset);
    // Counts origin and fork; their remote branches have records as well but are not part of this
    // number.
    EXPECT_EQ(remotesChangeset->insertedObjectsCount(), 2u);
    ASSERT_TRUE(record->remoteForName("origin"));
    EXPECT_EQ(record->remoteForName("origin")->allRemoteBranchNames(), QStringList{"origin/main"})
        << "the symbolic HEAD is no branch";

    ASSERT_TRUE(reload(record));
    const auto tracked = branch(record, "topic")->trackedRef();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracked->fullRefName(), "refs/remotes/origin/main");
    EXPECT_EQ(branch(record, "topic")->trackedRemoteName(), "origin");
    EXPECT_FALSE(branch(record, "topic")->isTrackingLocalBranch());

    // The commit and the ahead and behind counts stay the same, as both upstreams are at one
    // commit. The name of the upstream is the only thing that tells the reload of a change.
    folders.git({"branch", "-q", "--set-upstream-to=fork/main", "topic"}, "repo");
    const auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_TRUE(changeset->updatedObjectIDs().contains(branch(record, "topic")->objectID()));
    const auto refs = branch(record, "topic")->allTrackedRefs();
    ASSERT_EQ(refs.size(), 1) << "the old remote's branch is no longer tracked";
    EXPECT_EQ(refs.first()->fullRefName(), "refs/remotes/fork/main");

    // A remote branch that has no record yet (remotes not reloaded) is not tracked until it has one.
    folders.git({"update-ref", "refs/remotes/fork/other", "main"}, "repo");
    folders.git({"branch", "-q", "--set-upstream-to=fork/other", "topic"}, "repo");
    ASSERT_TRUE(reload(record));
    EXPECT_FALSE(branch(record, "topic")->trackedRef());
    // The remote's name is known already, although the ref has no record to link to.
    EXPECT_EQ(branch(record, "topic")->trackedRemoteName(), "fork");
    // This reload makes the record and the branch reload after it makes the link; in the other
    // order topic would stay without a tracked ref.
    ASSERT_TRUE(reloadRemotes(record));
    reload(record);
    ASSERT_TRUE(branch(record, "topic")->trackedRef());
    EXPECT_EQ(branch(record, "topic")->trackedRef()->fullRefName(), "refs/remotes/fork/other");

    // A pruned remote branch goes, and so does a removed remote with its branches.
    const ObjectID forkID = record->remoteForName("fork")->objectID();
    // Both IDs are read before origin is removed, since its record cannot be looked up by name
    // afterwards.
    const ObjectID originID = record->remoteForName("origin")->objectID();
    folders.git({"update-ref", "-d", "refs/remotes/fork/other"}, "repo");
    folders.git({"remote", "remove", "origin"}, "repo");
    const auto changeset2 = reloadRemotes(record);
    ASSERT_TRUE(changeset2);
    // Losing a remote branch counts as an update of fork, though nothing about the remote itself
    // was changed.
    EXPECT_EQ(changeset2->updatedObjectIDs(), QSet<ObjectID>{forkID});
    EXPECT_EQ(changeset2->deletedObjectIDs(), QSet<ObjectID>{originID});
    EXPECT_EQ(record->remoteForName("fork")->allRemoteBranchNames(), QStringList{"fork/main"});
    EXPECT_FALSE(reloadRemotes(record)) << "an unchanged refresh announces nothing";
}

// Remote names may hold slashes: each remote-tracking ref belongs to the longest remote name.
TEST_F(BranchUpdate, remoteBranchesBelongToTheLongestMatchingRemoteName)
{
    folders.makeRepository();
    // The URL is never opened: the tracking refs are written by hand below, so no fetch is needed.
    for (const char* name : {"a", "a/b"})
        folders.git({"remote", "add", name, "file:///nowhere"}, "repo");
    // The name could be read as b/main of remote a or as main of remote a/b; the longer remote
    // name wins.
    folders.git({"update-ref", "refs/remotes/a/b/main", "main"}, "repo");
    folders.git({"update-ref", "refs/remotes/a/c", "main"}, "repo");
    // No remote has this name, so the ref belongs to none, and the count of two below shows that
    // none is made up for it.
    folders.git({"update-ref", "refs/remotes/gone/main", "main"}, "repo");
    const auto record = makeRecord("repo");
    ASSERT_TRUE(reloadRemotes(record));
    ASSERT_EQ(record->allRemotes().size(), 2);
    EXPECT_EQ(record->remoteForName("a/b")->allRemoteBranchNames(), QStringList{"a/b/main"});
    EXPECT_EQ(record->remoteForName("a")->allRemoteBranchNames(), QStringList{"a/c"});
    // The whole remote name is taken off, slash included: "a/b/main" less "a/b/" leaves "main",
    // not "b/main".
    EXPECT_EQ(record->remoteForName("a/b")->allRemoteBranches().first()->localRefName(), "main");
}

// Between reloads only what git lists is compared with what the last reload merged; records that
// something else wrote meanwhile are read again.
TEST_F(BranchUpdate, reloadsWriteOnlyChangedBranchesAndFollowRecordsChangedBehindThem)
{
    folders.makeRepository();
    // Main moves on to a second commit next, while b1, b2, base and feature are made at this first
    // one.
    const QString first = hashOf("HEAD");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "second");
    for (const char* name : {"b1", "b2", "base"})
        folders.git({"branch", "-q", name, first}, "repo");
    folders.git({"branch", "-q", "--track", "feature", "base"}, "repo");
    const auto record = makeRecord("repo");
    ASSERT_TRUE(reload(record));
    ASSERT_TRUE(branch(record, "feature")->trackedRef());
    EXPECT_FALSE(reload(record));

    folders.git({"branch", "-q", "-f", "b1", "main"}, "repo");
    auto changeset = reload(record);
    ASSERT_TRUE(changeset);
    // Equality, not containment: with five branches in the repository, the one that moved is the
    // one record written.
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{branch(record, "b1")->objectID()});
    EXPECT_EQ(changeset->insertedObjectsCount() + changeset->deletedObjectsCount(), 0u);

    // Written in the main context: the next reload puts git's commit back.
    branch(record, "b1")->setCommitHash(first);
    // Git still has b2 and lists it as before, so comparing its listing with the previous one
    // would show no change. The reload has to notice that the record itself is gone.
    const auto b2 = branch(record, "b2");
    mainContext().deleteObject(b2);
    // Saves both edits together, so the next reload meets a wrong hash in b1 and no record for b2.
    ASSERT_TRUE(mainContext().save(nullptr));
    changeset = reload(record);
    ASSERT_TRUE(changeset);
    EXPECT_EQ(branch(record, "b1")->commitHash(), hashOf("main"));
    ASSERT_TRUE(branch(record, "b2"));
    EXPECT_EQ(branch(record, "b2")->commitHash(), first);
    // B2 is the one insertion; b1 was put right in the record it had.
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);

    // A local upstream deleted and made again: the unchanged branch that tracks it finds its new record.
    folders.git({"branch", "-q", "-D", "base"}, "repo");
    // A reload between the deletion and the new branch is essential: it removes the old record, so
    // base comes back with a new one.
    ASSERT_TRUE(reload(record));
    EXPECT_FALSE(branch(record, "base"));
    folders.git({"branch", "-q", "base", first}, "repo");
    ASSERT_TRUE(reload(record));
    ASSERT_TRUE(branch(record, "feature")->trackedRef());
    // The IDs must agree, as a link left on the deleted record could still carry the right name.
    EXPECT_EQ(branch(record, "feature")->trackedRef()->objectID(), branch(record, "base")->objectID());
}

// The remotes reload writes remote-branch records behind the branch reload's back.
TEST_F(BranchUpdate, aRemoteBranchMadeAnewByTheRemotesReloadIsTrackedAgain)
{
    const QString remote = folders.makeBareRepository();
    folders.makeRepository();
    folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    folders.git({"push", "-q", "origin", "main"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    folders.git({"branch", "-q", "--track", "topic", "origin/main"}, "repo");
    const auto record = makeRecord("repo");
    // Remotes first, so that origin/main has a record by the time topic is linked to it.
    ASSERT_TRUE(reloadRemotes(record));
    ASSERT_TRUE(reload(record));
    ASSERT_TRUE(branch(record, "topic")->trackedRef());

    // Listed alike all along ("gone" counts nothing ahead or behind), while the record went and came.
    folders.git({"update-ref", "-d", "refs/remotes/origin/main"}, "repo");
    // Deletes the record of origin/main; the branch reload after it must leave topic without a
    // tracked ref.
    ASSERT_TRUE(reloadRemotes(record));
    reload(record);
    EXPECT_FALSE(branch(record, "topic")->trackedRef());
    // Comes back under the same name and at the same commit, but the remotes reload gives it a new
    // record.
    folders.git({"update-ref", "refs/remotes/origin/main", "main"}, "repo");
    ASSERT_TRUE(reloadRemotes(record));
    reload(record);
    const auto tracked = branch(record, "topic")->trackedRef();
    ASSERT_TRUE(tracked);
    // Compared by ID, since the old and the new record share their name and commit.
    EXPECT_EQ(tracked->objectID(), record->remoteForName("origin")->allRemoteBranches().first()->objectID());
}

// Views show a remote's URL from its record, so the remotes reload keeps it in step with git.
TEST_F(BranchUpdate, theRemotesReloadKeepsEachRemotesURL)
{
    folders.makeRepository();
    folders.git({"remote", "add", "origin", "git@example.com:team/app.git"}, "repo");
    // A fetch setting alone is enough for git to list a remote, which gives one that has no URL.
    folders.git({"config", "remote.bare.fetch", "+refs/heads/*:refs/remotes/bare/*"}, "repo");
    const auto record = makeRecord("repo");
    ASSERT_TRUE(reloadRemotes(record));
    EXPECT_EQ(record->remoteForName("origin")->url(), "git@example.com:team/app.git");
    ASSERT_TRUE(record->remoteForName("bare"));
    // The record exists and its URL is an empty string; the missing URL does not make the reload
    // skip the remote.
    EXPECT_EQ(record->remoteForName("bare")->url(), "") << "a remote without a URL";

    const ObjectID originID = record->remoteForName("origin")->objectID();
    // Touches the URL alone, with no ref changed, so the update below can come from nothing but
    // the URL comparison.
    folders.git({"remote", "set-url", "origin", "https://example.com/team/app.git"}, "repo");
    const auto changeset = reloadRemotes(record);
    ASSERT_TRUE(changeset);
    // The remote bare must not appear: its missing URL compares equal to the empty one in its
    // record.
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{originID});
    EXPECT_EQ(record->remoteForName("origin")->url(), "https://example.com/team/app.git");
    EXPECT_FALSE(reloadRemotes(record)) << "an unchanged URL is not written again";
}
