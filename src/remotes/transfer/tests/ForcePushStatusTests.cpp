/*
 * Drives ForcePushStatusController against real git repositories and checks the status and commit
 * counts it reports. Each scenario shapes a clone and its remote with git commands, loads the
 * clone into a repository record, sets branch, destination and lease, then pumps the main queue
 * until the delegate is called. The fixture is itself that delegate and collects the reports in
 * order. The first test goes through a table of situations, the second overlaps two computations.
 */
#include "ForcePushStatusController.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitActionController.h"
#include "VLGitBranch.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"

#include <QUrl>

namespace {

// The tests give their commit dates as offsets from this, so which commit is newer does not depend
// on the clock.
constexpr qint64 SeedTime = 1700000000;

// Clones of a bare remote whose "main" holds one commit; "other" is a second clone that pushes
// commits the clone under test then fetches. Committer dates are set, as the newer-commit count
// compares them.
class ForcePushStatusTest : public ModelFixture, public ForcePushStatusControllerDelegate {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        remote = QUrl::fromLocalFile(folders.makeBareRepository()).toString();
        folders.makeRepository(QStringLiteral("seed"));
        // The bare repository has to hold “main” before “other” is cloned, so that both share the
        // first commit.
        folders.git({"push", "-q", remote, "main"}, "seed");
        folders.git({"clone", "-q", remote, "other"});
    }

    void TearDown() override
    {
        // A test that ends early may leave the variable set, and it would then date the commits of
        // later tests.
        qunsetenv("GIT_COMMITTER_DATE");
        ModelFixture::TearDown();
    }

    void commitAt(const QString& folder, const QString& name, qint64 time)
    {
        // The git process inherits the variable. Its value is seconds and a time zone, such as
        // “1700000100 +0000” for SeedTime + 100.
        qputenv("GIT_COMMITTER_DATE", QByteArray::number(time) + " +0000");
        // The file is named after the commit, so commits with different names touch different
        // files and a cherry-pick of one meets no conflict.
        folders.writeFile(folder + u'/' + name, name.toUtf8());
        folders.commitAll(folder, name);
        qunsetenv("GIT_COMMITTER_DATE");
    }

    std::shared_ptr<VLGitRepository> reloadedClone(const QString& name)
    {
        auto record = makeRecord(name);
        bool done = false;
        VLGitActionController::actionControllerWithRepository(record)->performReloadActionWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { done = true; });
        // The reload ends asynchronously, so the main queue must be pumped here for its completion
        // to run; the drain then handles what is still queued before the record is used.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
        return record;
    }

    void forcePushStatusControllerDidUpdate(ForcePushStatusController& controller) override
    {
        // Both lists grow together, so entry i of each belongs to the same report. The count is
        // read now because a later computation may change it.
        reported.append(controller.status());
        reportedBehindCounts.append(controller.behindCommitCount());
    }

    QString remote;
    QList<ForcePushStatus> reported;
    QList<qint64> reportedBehindCounts;
};

} // namespace

TEST_F(ForcePushStatusTest, judgesThePushFromTheLeaseAndTheCommitsItWouldOverwrite)
{
    enum Lease { NoLease, LeaseOnDestination, LeaseOnSeed };
    // Ahead counts local and picked commits together, while behind leaves out remote commits
    // already picked. With two remote commits, one local and one picked, ahead is 1 + 1 = 2,
    // behind is 2 - 1 = 1 and one is already in the branch.
    const struct {
        const char* what;
        int otherCommits;    // pushed by the other clone, then fetched
        qint64 otherTime;    // their committer date
        int localCommits;    // made on the clone's main after the fetch
        int picked;          // of the other clone's commits, the oldest picked onto it after those
        Lease lease;
        bool noDestination;
        bool unknownHead;    // the branch names a commit the repository lacks
        ForcePushStatus status;
        qint64 ahead;
        qint64 behind;
        qint64 newer;
        qint64 inBranch;
    } cases[] = {
        {"same commit", 0, 0, 0, 0, NoLease, false, false, ForcePushStatus::noop, 0, 0, 0, 0},
        {"no destination", 0, 0, 1, 0, NoLease, true, false, ForcePushStatus::none, 0, 0, 0, 0},
        {"no lease, two commits overwritten", 2, SeedTime + 100, 1, 0, NoLease, false, false,
         ForcePushStatus::warningDefault, 1, 2, 0, 0},
        {"no lease, destination an ancestor", 0, 0, 2, 0, NoLease, false, false, ForcePushStatus::good, 2, 0,
         0, 0},
        {"lease where the destination is", 1, SeedTime + 100, 1, 0, LeaseOnDestination, false, false,
         ForcePushStatus::good, 1, 1, 0, 0},
        {"lease moved on, a newer remote commit", 1, SeedTime + 900, 1, 0, LeaseOnSeed, false, false,
         ForcePushStatus::warningRemoteRefIsNewer, 1, 1, 1, 0},
        {"lease moved on, only older remote commits", 1, SeedTime + 100, 1, 0, LeaseOnSeed, false, false,
         ForcePushStatus::warningDefault, 1, 1, 0, 0},
        {"head that cannot be loaded: no judgement", 0, 0, 1, 0, LeaseOnSeed, false, true,
         ForcePushStatus::unchecked, 0, 0, 0, 0},
        {"no lease, one of their two commits picked: the other is lost", 2, SeedTime + 100, 1, 1, NoLease,
         false, false, ForcePushStatus::warningDefault, 2, 1, 0, 1},
        {"no lease, their only commit picked: nothing lost", 1, SeedTime + 100, 1, 1, NoLease, false, false,
         ForcePushStatus::good, 2, 0, 0, 1},
        {"lease moved on, the newer remote commit picked", 1, SeedTime + 900, 1, 1, LeaseOnSeed, false, false,
         ForcePushStatus::warningDefault, 2, 0, 0, 1},
    };
    int index = 0;
    // The cases share the remote and “other”, so their commits pile up. Each case takes a fresh
    // clone, whose starting point is the remote's current “main”.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString clone = QStringLiteral("clone-%1").arg(index++);
        // The read of “origin/main” must come before this case's push, which moves it. The hash is
        // therefore the commit this case starts from, not the remote's very first one.
        const QString seedHash = QString::fromLatin1(folders.git({"rev-parse", "origin/main"}, "other").trimmed());
        folders.git({"clone", "-q", remote, clone});
        // The clone's name makes the commit names unique across cases; a repeated name would write
        // the same file with the same content and leave nothing to commit.
        for (int i = 0; i < c.otherCommits; ++i)
            commitAt("other", QStringLiteral("%1-other-%2").arg(clone).arg(i), c.otherTime + i);
        if (c.otherCommits > 0) {
            folders.git({"push", "-q", "origin", "main"}, "other");
            folders.git({"fetch", "-q", "origin"}, clone);
        }
        // Local commits date from SeedTime + 500, between the two dates used for remote ones:
        // those at + 100 count as older, those at + 900 as newer.
        for (int i = 0; i < c.localCommits; ++i)
            commitAt(clone, QStringLiteral("local-%1").arg(i), SeedTime + 500 + i);
        for (int i = 0; i < c.picked; ++i) {
            qputenv("GIT_COMMITTER_DATE", QByteArray::number(SeedTime + 600 + i) + " +0000");
            // Oldest first: with two remote commits and one pick this is “origin/main~1”. The new
            // commit has another hash but the same change, which is how it can count as already in
            // the branch.
            folders.git({"cherry-pick", QStringLiteral("origin/main~%1").arg(c.otherCommits - 1 - i)}, clone);
            qunsetenv("GIT_COMMITTER_DATE");
        }
        const auto record = reloadedClone(clone);
        const auto branch = record->branchForRefName("main");
        const auto destination = record->remoteBranchForRefName("origin/main");
        ASSERT_TRUE(branch && destination);
        if (c.lease != NoLease) {
            branch->setLeaseRefName(QStringLiteral("refs/remotes/origin/main"));
            // LeaseOnSeed stands for a remote that moved after the lease was taken; the other
            // choice puts the lease exactly where the destination is now.
            branch->setLeaseCommitHash(c.lease == LeaseOnSeed ? seedHash : destination->commitHash());
        }
        if (c.unknownHead)
            branch->setCommitHash(QString(40, u'e'));

        const auto controller = std::make_shared<ForcePushStatusController>(record);
        controller->setDelegate(this);
        controller->setBranch(branch);
        if (!c.noDestination)
            controller->setDestination(destination);
        // Drops whatever the setters may have reported, so that only the update below is judged.
        reported.clear();
        reportedBehindCounts.clear();
        controller->updateStatus();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !reported.isEmpty(); }, 30000));
        // Gives a second, unwanted report the chance to arrive before the list is compared with a
        // single status.
        drainMainQueue();
        EXPECT_EQ(reported, QList<ForcePushStatus>{c.status}) << "the delegate hears the final status once";
        EXPECT_EQ(controller->aheadCommitCount(), c.ahead);
        EXPECT_EQ(controller->behindCommitCount(), c.behind);
        EXPECT_EQ(controller->newerRemoteCommitCount(), c.newer);
        EXPECT_EQ(controller->alreadyInBranchCommitCount(), c.inBranch);
    }
}

// A computation begun again before the first ended reports only the second's result: the first's
// late counts, of another destination, would be judged against the second's.
TEST_F(ForcePushStatusTest, aNewComputationDropsTheLateResultsOfTheEarlierOne)
{
    commitAt("other", "other", SeedTime + 100);
    folders.git({"push", "-q", "origin", "main"}, "other");
    folders.git({"checkout", "-q", "-b", "two"}, "other");
    // “two” is built on top of “main”, so it holds both new commits, while “origin/main” holds
    // just the first.
    commitAt("other", "two", SeedTime + 200);
    folders.git({"push", "-q", "origin", "two"}, "other");
    folders.git({"clone", "-q", remote, "clone"});
    // Steps back to the seed commit, so the local commit diverges: one commit behind
    // “origin/main”, two behind “origin/two”.
    folders.git({"reset", "-q", "--hard", "HEAD~"}, "clone");
    commitAt("clone", "local", SeedTime + 500);
    const auto record = reloadedClone("clone");
    const auto branch = record->branchForRefName("main");
    const auto main = record->remoteBranchForRefName("origin/main");
    const auto two = record->remoteBranchForRefName("origin/two");
    ASSERT_TRUE(branch && main && two);

    const auto controller = std::make_shared<ForcePushStatusController>(record);
    controller->setDelegate(this);
    controller->setBranch(branch);
    controller->setDestination(main); // overwrites one commit
    controller->updateStatus();
    // Changed without pumping the queue in between, so the first computation has not reported yet
    // when the second begins.
    controller->setDestination(two); // overwrites two
    controller->updateStatus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !reported.isEmpty(); }, 30000));
    // A third computation's result comes after any the first could still have had in flight.
    controller->updateStatus();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reported.size() >= 2; }, 30000));
    drainMainQueue();
    EXPECT_EQ(reported, (QList<ForcePushStatus>{ForcePushStatus::warningDefault, ForcePushStatus::warningDefault}));
    // The status is the same for both destinations, so only the counts tell them apart: a late
    // result of the first would show up as a 1.
    EXPECT_EQ(reportedBehindCounts, (QList<qint64>{2, 2})) << "each report counts the destination it names";
}
