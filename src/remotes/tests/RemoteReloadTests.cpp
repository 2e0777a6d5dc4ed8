/*
 * Runs real git on a temporary repository with a bare remote and checks both directions: what a
 * reload mirrors from git into stored records, and what the remote manager writes back to git's
 * configuration. Most steps change git from outside, reload, and compare the record and the
 * announced changeset with the change. Reloads finish asynchronously, so the fixture pumps the
 * main queue before a test looks at the results.
 */
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "VLGitBranchManager.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"

#include <QUrl>
#include <atomic>

namespace {

// A test starts with a repository whose origin has main and topic, both at the same commit and
// already fetched. No remote is stored yet; the first reload inserts it.
class RemoteReload : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Recording must begin before the first reload: a missed notification would look like a
        // reload that changed nothing.
        notifications.record(VLGitRepositoryDidUpdateRemotesNotification);
        remoteURL = QUrl::fromLocalFile(folders.makeBareRepository()).toString();
        folders.makeRepository();
        folders.git({"remote", "add", "origin", remoteURL}, "repo");
        // main:topic creates topic on the server without a local branch of that name.
        folders.git({"push", "-q", "origin", "main", "main:topic"}, "repo");
        folders.git({"fetch", "-q", "origin"}, "repo");
        record = makeRecord("repo");
    }

    // Reloads and waits until the save reached the main context; answers the announced changeset.
    std::optional<VLUpdateChangeset> reloadRemotes()
    {
        // The last recorded notification is taken as the answer below, so one left from an earlier
        // reload would be mistaken for this one's.
        notifications.clear();
        std::atomic<bool> done = false;
        VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& error) {
                EXPECT_FALSE(error);
                done = true;
            });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        // The handler's call alone is not enough; what is still queued for the main thread has to
        // be delivered before the notifications are read.
        drainMainQueue();
        const auto posted = notifications.named(VLGitRepositoryDidUpdateRemotesNotification);
        // No notification gives nullopt, which the tests read as "nothing changed".
        return posted.isEmpty() ? std::nullopt : posted.last().changeset;
    }

    // Suits keys that are set. For absent ones the tests ask gitStatus, because git config reports
    // a missing key by its exit code 1.
    QString config(const QString& key) const
    {
        return QString::fromUtf8(folders.git({"config", "--get-all", key}, "repo")).trimmed();
    }

    QString remoteURL;
    std::shared_ptr<VLGitRepository> record;
};

} // namespace

// Refspecs keep git's texts and order, a "+" and "*" included; the stored options follow each URL's
// keys; nothing changed writes nothing; a moved branch updates only its remote.
TEST_F(RemoteReload, mirrorsRefspecsBranchesAndConnectionOptionsAndWritesOnlyChanges)
{
    // Joins the refspec that "remote add" wrote, without a plus, so order and the missing force
    // flag can both be checked.
    folders.git({"config", "--add", "remote.origin.fetch", "refs/tags/*:refs/tags/*"}, "repo");
    folders.git({"config", "remote.origin.push", "refs/heads/main:refs/heads/main"}, "repo");
    folders.git({"config", "remote.origin.pushurl", "https://example.com/app.git"}, "repo");
    folders.git({"config", "remote.origin.pushProxy", "http://proxy:3128"}, "repo");
    // Velto's key reads the other way round from git's http.sslVerify: "true" means the
    // certificate check is skipped, as the push options below show. Storing a connection follows
    // the same rule.
    folders.git({"config", "remote.origin.pushSslVerify", "true"}, "repo");
    folders.git({"config", "remote.origin.vlSSHKey", "/home/me/.ssh/old"}, "repo");
    // Writes refs/remotes/origin/HEAD, the ref that names the remote's head branch.
    folders.git({"remote", "set-head", "origin", "main"}, "repo");

    const auto first = reloadRemotes();
    ASSERT_TRUE(first);
    const auto origin = record->remoteForName("origin");
    ASSERT_TRUE(origin);
    EXPECT_TRUE(first->insertedObjectIDs().contains(origin->objectID()));
    EXPECT_EQ(origin->allRefSpecStrings(VLGitRefSpecType::Fetch),
              QStringList({"+refs/heads/*:refs/remotes/origin/*", "refs/tags/*:refs/tags/*"}));
    EXPECT_EQ(origin->allRefSpecStrings(VLGitRefSpecType::Push),
              QStringList({"refs/heads/main:refs/heads/main"}));
    EXPECT_EQ(origin->pushURL(), "https://example.com/app.git");
    EXPECT_FALSE(origin->uuid().isEmpty());
    ASSERT_TRUE(origin->headBranch());
    EXPECT_EQ(origin->headBranch()->localRefName(), "main");
    EXPECT_EQ(origin->remoteBranchForRefName("origin/topic")->localFullRefName(), "refs/heads/topic");

    // Downstream is the fetch side and reads the plain keys, upstream the push side with the
    // "push" ones.
    const auto fetchOptions = origin->downstreamRemoteConnectionOptions();
    const auto pushOptions = origin->upstreamRemoteConnectionOptions();
    ASSERT_TRUE(fetchOptions && pushOptions);
    EXPECT_EQ(fetchOptions->privateKeyPath(), "/home/me/.ssh/old") << "the key's former name is read";
    EXPECT_EQ(pushOptions->httpProxy(), "http://proxy:3128");
    EXPECT_TRUE(pushOptions->skipsSSLCertificateVerification());
    // Built from the stored record and not from git, so a value shows up here just when the reload
    // has saved it.
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*origin);
    ASSERT_TRUE(info.upstreamRemoteConnection);
    EXPECT_EQ(info.upstreamRemoteConnection->httpProxyURL.toString(), "http://proxy:3128")
        << "the proxy is carried";
    EXPECT_TRUE(info.upstreamRemoteConnection->skipsSSLVerification);
    EXPECT_EQ(info.downstreamRemoteConnection->remoteURL, remoteURL);

    EXPECT_FALSE(reloadRemotes()) << "an unchanged listing announces nothing";

    // Swapping two refspecs in git keeps the stored order; a changed one is replaced, not edited.
    folders.git({"config", "--unset-all", "remote.origin.fetch"}, "repo");
    // git now lists tags before heads, and tags has gained a plus. The heads text is already
    // stored and keeps its place; the old tags text goes and the new one is added after it, which
    // gives heads, then tags.
    folders.git({"config", "--add", "remote.origin.fetch", "+refs/tags/*:refs/tags/*"}, "repo");
    folders.git({"config", "--add", "remote.origin.fetch", "+refs/heads/*:refs/remotes/origin/*"}, "repo");
    ASSERT_TRUE(reloadRemotes());
    EXPECT_EQ(record->remoteForName("origin")->allRefSpecStrings(VLGitRefSpecType::Fetch),
              QStringList({"+refs/heads/*:refs/remotes/origin/*", "+refs/tags/*:refs/tags/*"}));

    folders.writeFile("repo/moved.txt", "moved\n");
    folders.commitAll("repo", "moved");
    // Moves the tracking branch without a push or fetch, so this ref is the one difference the
    // reload finds under the remote.
    folders.git({"update-ref", "refs/remotes/origin/main", "main"}, "repo");
    const auto moved = reloadRemotes();
    ASSERT_TRUE(moved);
    // Compares the whole set, so an update of a second object would fail. The origin held since
    // the first reload still has the right ID, because a reload updates the record in place.
    EXPECT_EQ(moved->updatedObjectIDs(), QSet<ObjectID>{origin->objectID()});
    EXPECT_TRUE(moved->insertedObjectIDs().isEmpty());
}

// A branch pruned in git goes; a remote renamed outside Velto is a deletion and an insertion.
TEST_F(RemoteReload, followsPrunedBranchesAndRemotesRenamedOutside)
{
    ASSERT_TRUE(reloadRemotes());
    // Copied now, because the record is gone once the rename has been reloaded.
    const ObjectID originID = record->remoteForName("origin")->objectID();
    // An empty source side deletes topic on the server; the pruning fetch then sees that its
    // tracking branch goes as well.
    folders.git({"push", "-q", "origin", ":topic"}, "repo");
    folders.git({"fetch", "-q", "--prune", "origin"}, "repo");
    ASSERT_TRUE(reloadRemotes());
    EXPECT_EQ(record->remoteForName("origin")->allRemoteBranchNames(), QStringList{"origin/main"});

    // git moves the section and the tracking branches together, so the newly inserted remote must
    // come with upstream/main at once.
    folders.git({"remote", "rename", "origin", "upstream"}, "repo");
    const auto renamed = reloadRemotes();
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->deletedObjectIDs(), QSet<ObjectID>{originID});
    const auto upstream = record->remoteForName("upstream");
    ASSERT_TRUE(upstream);
    EXPECT_TRUE(renamed->insertedObjectIDs().contains(upstream->objectID()));
    EXPECT_EQ(upstream->allRemoteBranchNames(), QStringList{"upstream/main"});
    EXPECT_FALSE(record->remoteForName("origin"));
}

// Deleting a, b, c where b cannot be deleted keeps b and c: the first failure ends the run.
TEST_F(RemoteReload, managerAddsRenamesAndDeletesInOrderStoppingAtTheFirstFailure)
{
    const auto manager = VLGitRemoteManager::managerWithRepository(record);
    ErrorPtr error;
    ASSERT_TRUE(manager->addRemoteWithName("a", remoteURL, &error));
    ASSERT_TRUE(manager->addRemoteWithName("c", remoteURL, &error));
    // git would take a name with a leading dash for an option, so it is refused; c and a, added
    // before, are unaffected.
    EXPECT_FALSE(manager->addRemoteWithName("-bad", remoteURL, &error));
    ASSERT_TRUE(manager->rename("c", "cc", &error));
    // a is deleted, b does not exist and fails, cc is not reached. Nothing is rolled back, so cc
    // and origin remain.
    EXPECT_FALSE(manager->deleteRemotesWithNames({"a", "b", "cc"}, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(QString::fromUtf8(folders.git({"remote"}, "repo")).split('\n', Qt::SkipEmptyParts),
              QStringList({"cc", "origin"}));
    // An empty list counts as success.
    EXPECT_TRUE(manager->deleteRemotesWithNames({}, &error));
}

// Storing a side writes its keys and removes the ones the connection lacks; a connection made from
// the stored options writes the proxy back, so that an edit of the URL keeps it.
TEST_F(RemoteReload, storingAConnectionWritesItsSideAndKeepsTheStoredProxy)
{
    folders.git({"config", "remote.origin.url", "https://example.com/app.git"}, "repo");
    folders.git({"config", "remote.origin.proxy", "http://proxy:3128"}, "repo");
    folders.git({"config", "remote.origin.vlPrivateKeyPath", "/home/me/.ssh/key"}, "repo");
    ASSERT_TRUE(reloadRemotes());
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    // A copy, because info still holds the connection as it was stored and is passed along with
    // the edited one.
    auto edited = std::make_shared<VLGitRemoteConnection>(*info.downstreamRemoteConnection);
    edited->remoteURL = QStringLiteral("https://example.org/app.git");
    edited->skipsSSLVerification = true;

    const auto manager = VLGitRemoteManager::managerWithRepository(record);
    ErrorPtr error;
    ASSERT_TRUE(manager->storeDownstreamRemoteConnection(edited, info, &error));
    EXPECT_EQ(config("remote.origin.url"), "https://example.org/app.git");
    EXPECT_EQ(config("remote.origin.proxy"), "http://proxy:3128");
    EXPECT_EQ(config("remote.origin.sslVerify"), "true");
    // Exit code 1 is git config's answer for a key that is not set. The key path written above
    // belongs to ssh and is removed when the https side is stored.
    EXPECT_EQ(folders.gitStatus({"config", "remote.origin.vlPrivateKeyPath"}, "repo"), 1)
        << "no key on https";

    // Sets an http proxy on an ssh address by hand, to show that storing leaves it out.
    auto pushSide = std::make_shared<VLGitRemoteConnection>(QStringLiteral("git@example.com:app.git"));
    pushSide->httpProxyURL = QUrl("http://proxy:3128");
    ASSERT_TRUE(manager->storeUpstreamRemoteConnection(pushSide, info, &error));
    EXPECT_EQ(config("remote.origin.pushurl"), "git@example.com:app.git");
    EXPECT_EQ(folders.gitStatus({"config", "remote.origin.pushProxy"}, "repo"), 1) << "no proxy over ssh";

    // Both removals clear a side's settings but treat its URL differently: pushurl goes, after
    // which git pushes to the fetch URL, while url itself stays.
    ASSERT_TRUE(manager->removeUpstreamRemoteConnectionForRemoteInfo(info, &error));
    ASSERT_TRUE(manager->removeDownstreamRemoteConnectionForRemoteInfo(info, &error));
    EXPECT_EQ(folders.gitStatus({"config", "remote.origin.pushurl"}, "repo"), 1);
    EXPECT_EQ(config("remote.origin.url"), "https://example.org/app.git") << "the fetch URL stays";
    EXPECT_EQ(folders.gitStatus({"config", "remote.origin.proxy"}, "repo"), 1);
}

// A read equal to the last one touches no record; a record that something else wrote since is put
// right by the next reload all the same, and a reload that writes remote branches drops the kept
// branch listing (whose trackings name them) while an unchanged one keeps it.
TEST_F(RemoteReload, anUnchangedReadTouchesNothingButOtherWritesAreStillCorrected)
{
    const auto reloadBranches = [&] {
        std::atomic<bool> done = false;
        VLGitBranchManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr&) { done = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
    };
    // The listing is held for the whole test and watched through keptBytes: above 0 it has
    // something kept, at 0 it was dropped.
    const auto branchListing = VLGitKeptRefListings::sharedListings().branchListingForRepository(*record);
    ASSERT_TRUE(reloadRemotes());
    // Has to follow the reload of the remotes, since that one writes remote branches and would
    // drop a listing filled before it.
    reloadBranches();
    ASSERT_GT(branchListing->keptBytes(), 0);

    EXPECT_FALSE(reloadRemotes()) << "an unchanged read announces nothing";
    EXPECT_GT(branchListing->keptBytes(), 0) << "nothing written, the branches' listing stays";

    const auto origin = record->remoteForName("origin");
    // Changes the record while git stays the same. A reload that compared git just with its own
    // last read would find no difference and leave the wrong URL in place.
    origin->setValue(QStringLiteral("url"), QStringLiteral("https://elsewhere.example/app.git"));
    ASSERT_TRUE(mainContext().save(nullptr));
    const auto corrected = reloadRemotes();
    ASSERT_TRUE(corrected);
    EXPECT_TRUE(corrected->updatedObjectIDs().contains(origin->objectID()));
    EXPECT_EQ(record->remoteForName("origin")->url(), remoteURL);

    // Fills the listing again in case the correction dropped it; otherwise the 0 at the end would
    // prove nothing.
    reloadBranches();
    ASSERT_GT(branchListing->keptBytes(), 0);
    // Pushing to a named remote also updates its tracking branch, so origin/other exists locally
    // without a fetch.
    folders.git({"push", "-q", "origin", "main:other"}, "repo");
    ASSERT_TRUE(reloadRemotes());
    EXPECT_TRUE(record->remoteForName("origin")->remoteBranchForRefName("origin/other"));
    EXPECT_EQ(branchListing->keptBytes(), 0);
}
