/*
 * Drives fetch, pull, push and publish actions against a real Subversion repository and checks the
 * result on both sides. Another user's commits come from a separate svn working copy, while the
 * git repository is reached through the model's record and action controller. Changes made with
 * plain git or svn commands are invisible to the record until reload() has run, so the tests
 * reload between preparing a state and acting on it. Failed actions are judged by the text the
 * user would read, and by what did or did not arrive in Subversion.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "RepositoryFingerprint.h"
#include "TemporarySubversionServer.h"
#include "VLGitActionController.h"
#include "VLGitBranch.h"
#include "VLGitBranchInfo.h"
#include "VLGitErrors.h"
#include "VLGitFetchAction.h"
#include "VLGitFetchOperation.h"
#include "VLGitPublishBranchAction.h"
#include "VLGitPublishTagAction.h"
#include "VLGitPullAction.h"
#include "VLGitPushAction.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitTagInfo.h"

#include <QFile>
#include <QProcess>
#include <QUrl>

namespace {

// "repo" tracks the trunk of a Subversion repository through git-svn; "wc", an svn working copy
// of the trunk, commits to it in between as another user would.
class SVNTransfer : public ModelFixture {
protected:
    // A failed ASSERT here ends the setup, and gtest then skips the test body, so the tests can
    // rely on a record with a recognised svn remote.
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        svnURL = folders.makeSubversionRepository();
        // Stops on a failure noted while the Subversion repository was being made, before its URL
        // is used for a checkout.
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(svn({"checkout", "-q", svnURL + "/trunk", folders.path("wc")}), 0);
        folders.git({"init", "-q", "repo"});
        // The identity is set in the repository because commits and git-svn's rebases need one,
        // and the machine running the tests may have none configured.
        folders.git({"config", "user.name", "T"}, "repo");
        folders.git({"config", "user.email", "t@example.com"}, "repo");
        // The prefix and the standard layout decide the ref names the tests rely on: the trunk
        // becomes refs/remotes/svn/trunk, and branches/topic becomes refs/remotes/svn/topic.
        folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
        folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
        record = makeRecord("repo");
        controller = VLGitActionController::actionControllerWithRepository(record);
        reload();
        // Checked before svnInfo(), which dereferences the remote without a test of its own.
        ASSERT_TRUE(record->remoteForName("svn"));
        ASSERT_TRUE(svnInfo().isSVNRemote);
    }

    // Returns the exit code of svn. QProcess::execute gives a negative number when the program
    // cannot be started or crashes, so comparing with 0 also catches a machine without svn.
    int svn(const QStringList& arguments) const { return QProcess::execute("svn", arguments); }
    // A commit of another Subversion user on the trunk.
    void commitInSubversion(const QString& file)
    {
        // The file must be new to the working copy, because svn add fails on one that is already
        // versioned. Tests that edit an existing file therefore write it and commit it themselves.
        folders.writeFile("wc/" + file, "theirs\n");
        ASSERT_EQ(svn({"add", "-q", folders.path("wc/" + file)}), 0);
        ASSERT_EQ(svn({"commit", "-q", "-m", "their " + file, folders.path("wc")}), 0);
    }
    // Asks the repository by URL and not the working copy, so it shows what has really arrived.
    // Folders come back with a trailing slash, as in "feature/", and skipping empty parts drops
    // the piece after the last newline, so an empty folder gives an empty list.
    QStringList listedInSubversion(const QString& folder) const
    {
        QProcess list;
        list.start("svn", {"list", svnURL + u'/' + folder});
        list.waitForFinished();
        return QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Brings the record up to date with what git commands changed behind its back. The completion
    // is delivered through the main queue, so the queue has to be pumped here; draining it
    // afterwards lets work queued by the reload finish before the test looks at the record.
    void reload()
    {
        bool done = false;
        controller->performReloadActionWithOptions(VLGitReloadRepositoryOptionsAll,
                                                   [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
    }
    // Runs an action to its end and returns its error, or null on success. The reload that follows
    // means the record already shows the refs the action moved.
    ErrorPtr perform(const std::shared_ptr<VLGitAction>& action)
    {
        bool done = false;
        ErrorPtr error;
        controller->performAction(action, [&](const ErrorPtr& e) {
            // The error is stored before done is set, since done is what ends the wait.
            error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 60000));
        drainMainQueue();
        reload();
        return error;
    }
    // Made anew from the record at each call, so it reflects the last reload. The svn remote must
    // exist.
    VLGitRemoteInfo svnInfo() const
    {
        return VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("svn"));
    }

    QString svnURL;
    // The helpers work on whatever these two point to. A test that uses another repository has to
    // replace both, then reload.
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitActionController> controller;
};

} // namespace

TEST_F(SVNTransfer, fetchPullAndPushOfAnSVNRemoteGoThroughGitSVN)
{
    // Subversion is now one revision ahead of what the setup fetched, which is what gives the
    // first fetch something to report.
    commitInSubversion("theirs.txt");
    auto fetch = std::make_shared<VLGitFetchAction>(record, svnInfo(), VLGitFetchOptionPrune);
    ASSERT_EQ(perform(fetch), nullptr);
    ASSERT_TRUE(fetch->fetchResult());
    EXPECT_TRUE(fetch->fetchResult()->hasUpdates);
    EXPECT_EQ(folders.git({"log", "-1", "--format=%s", "svn/trunk"}, "repo"), "their theirs.txt\n");
    // Nothing was committed since, so the same remote must now report no updates although the
    // fetch succeeds again.
    fetch = std::make_shared<VLGitFetchAction>(record, svnInfo(), 0);
    ASSERT_EQ(perform(fetch), nullptr);
    ASSERT_TRUE(fetch->fetchResult());
    EXPECT_FALSE(fetch->fetchResult()->hasUpdates);

    // One commit on each side makes the histories diverge, so the pull has something to rebase and
    // cannot simply move the branch forward.
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "my mine.txt");
    commitInSubversion("later.txt");
    ASSERT_EQ(perform(std::make_shared<VLGitPullAction>(record, svnInfo(), QString(), 0)), nullptr);
    // The log runs from newest to oldest. The local commit on top of both of theirs shows a
    // rebase; a merge would have put a merge commit first.
    EXPECT_EQ(folders.git({"log", "--format=%s", "-3"}, "repo"),
              "my mine.txt\ntheir later.txt\ntheir theirs.txt\n")
        << "rebased onto the trunk";

    ASSERT_EQ(perform(std::make_shared<VLGitPushAction>(record, svnInfo(), QString(), 0)), nullptr);
    EXPECT_EQ(listedInSubversion("trunk"), QStringList({"later.txt", "mine.txt", "theirs.txt"}));
    // git-svn rewrites a commit it has sent and adds a git-svn-id line to its message, so finding
    // that line at HEAD shows the branch now holds the rewritten commit.
    EXPECT_TRUE(folders.git({"log", "-1", "--format=%b", "HEAD"}, "repo").contains("git-svn-id: "))
        << "dcommitted";
    EXPECT_TRUE(folders.git({"status", "--porcelain"}, "repo").isEmpty());
}

// Each local branch is bound to the git-svn ref of the Subversion folder its history came from,
// also while ahead of it; a branch moved onto another folder's history follows it, and one with no
// Subversion history is bound to none.
TEST_F(SVNTransfer, branchesAreBoundToTheSubversionFolderTheirHistoryCameFrom)
{
    // Copying from URL to URL commits straight in the repository, so the working copy is not
    // involved. The fetch after it is what creates svn/topic for the branch made below.
    ASSERT_EQ(svn({"copy", "-q", "-m", "Topic", svnURL + "/trunk", svnURL + "/branches/topic"}), 0);
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    // The first branch's name depends on git's init.defaultBranch setting, so it is read and not
    // assumed.
    const QString trunkBranch =
        QString::fromLatin1(folders.git({"symbolic-ref", "--short", "HEAD"}, "repo").trimmed());
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine, not yet in Subversion");
    folders.git({"branch", "topic", "svn/topic"}, "repo");
    // Starts at the commit just made, so it is one ahead of the trunk like the branch it was taken
    // from.
    folders.git({"branch", "moving", trunkBranch}, "repo");
    // An orphan branch starts without a parent but keeps the index, so there is something to
    // commit and no git-svn commit among its ancestors.
    folders.git({"checkout", "-q", "--orphan", "alone"}, "repo");
    folders.commitAll("repo", "no Subversion history");
    folders.git({"checkout", "-q", trunkBranch}, "repo");
    reload();
    // Bound remote and ref, then the commits ahead of and behind it.
    const auto binding = [&](const QString& name) {
        // Packs the binding into one string so that a row can be compared at once: a branch one
        // commit ahead of the trunk reads "svn|refs/remotes/svn/trunk|1|0". An unbound branch has
        // an empty remote and ref and reads "||0|0".
        const auto branch = record->branchForRefName(name);
        if (!branch)
            return QStringLiteral("no branch");
        const auto bound = branch->trackedSVNRemoteBranch();
        return branch->trackedSVNRemoteName() + u'|' + (bound ? bound->fullRefName() : QString()) +
               QStringLiteral("|%1|%2").arg(branch->ahead()).arg(branch->behind());
    };
    // The first two rows carry the one unsent commit, topic sits exactly on its folder's ref, and
    // alone must show zero counts because there is nothing to count against.
    const struct {
        QString branch;
        QString bound;
    } cases[] = {
        {trunkBranch, "svn|refs/remotes/svn/trunk|1|0"},
        {"moving", "svn|refs/remotes/svn/trunk|1|0"},
        {"topic", "svn|refs/remotes/svn/topic|0|0"},
        {"alone", "||0|0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binding(c.branch), c.bound) << c.branch.toStdString();
    EXPECT_TRUE(record->branchForRefName(trunkBranch)->isTrackingSVN());

    // git refuses to force-move the branch that is checked out, so this needs HEAD to be on the
    // trunk's branch, as it is since the checkout above.
    folders.git({"branch", "-f", "moving", "svn/topic"}, "repo");
    commitInSubversion("theirs.txt");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    reload();
    // The new trunk commit must not count for moving, which now belongs to topic. The trunk's
    // branch still has its unsent commit and lacks the new one, hence 1 ahead and 1 behind.
    EXPECT_EQ(binding("moving"), "svn|refs/remotes/svn/topic|0|0");
    EXPECT_EQ(binding(trunkBranch), "svn|refs/remotes/svn/trunk|1|1") << "a Subversion commit to take in";
}

TEST_F(SVNTransfer, aBranchIsBoundAlsoWhenTheRemotesURLNamesItsUser)
{
    // A user in the URL is how git-svn logs in as someone else; its ids carry the URL without it.
    TemporarySubversionServer server("ada", "secret");
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    // The layout is made through the repository's local path, so no login is needed for it. It has
    // to exist before the fetch, because --stdlayout looks for trunk, branches and tags.
    const QString root = QUrl::fromLocalFile(server.repositoryPath()).toString();
    ASSERT_EQ(svn({"mkdir", "-q", "-m", "Layout", root + "/trunk", root + "/branches", root + "/tags"}), 0);
    QString url = server.url();
    url.insert(url.indexOf(QLatin1String("://")) + 3, QLatin1String("ada@"));
    folders.git({"init", "-q", "named"});
    folders.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", url}, "named");
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "named");
    // Points the fixture at the second repository, since reload() works on these fields and would
    // otherwise refresh "repo".
    record = makeRecord("named");
    controller = VLGitActionController::actionControllerWithRepository(record);
    reload();
    const auto head = record->branchForRefName(
        QString::fromLatin1(folders.git({"branch", "--show-current"}, "named").trimmed()));
    ASSERT_TRUE(head);
    // Asserted on its own so that an unbound branch is reported as such and the next line does not
    // dereference null.
    ASSERT_TRUE(head->trackedSVNRemoteBranch()) << "bound to no Subversion folder";
    EXPECT_EQ(head->trackedSVNRemoteBranch()->fullRefName(), "refs/remotes/svn/trunk");
}

TEST_F(SVNTransfer, onlyTheCheckedOutBranchIsCommittedToSubversion)
{
    const QString trunkBranch =
        QString::fromLatin1(folders.git({"symbolic-ref", "--short", "HEAD"}, "repo").trimmed());
    // Leaves side one commit ahead of the trunk's branch and then goes back, so the push below
    // names a branch that has something to send but is not checked out.
    folders.git({"checkout", "-q", "-b", "side"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "side");
    folders.git({"checkout", "-q", trunkBranch}, "repo");
    reload();
    const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(
        record, svnInfo(), QStringLiteral("refs/heads/side:refs/heads/side"), 0));
    ASSERT_TRUE(error);
    // The advice may stand in the description, the reason or the attached git message, so the
    // three are joined and searched together.
    const QString shown = error->localizedDescription() + u'\n' + error->localizedFailureReason() + u'\n' +
                          error->userInfo().value(VLGitErrorMessageErrorKey).toString();
    EXPECT_TRUE(shown.contains("check out “refs/heads/side” first")) << shown.toStdString();
    EXPECT_EQ(listedInSubversion("trunk"), QStringList()) << "nothing went to Subversion";
}

// git-svn commits and rebases only from a working copy without changes, and said no more than
// "update-index --refresh: command returned error: 1": the push now names the files in the way, and
// nothing changed in either repository.
TEST_F(SVNTransfer, aPushWithLocalChangesNamesThemAndChangesNothing)
{
    // The committed version gives the push something to send, and the edit on top of it makes the
    // same file dirty, so the refusal cannot come from an empty push.
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "my mine.txt");
    folders.writeFile("repo/mine.txt", "mine, edited\n");
    reload();
    // Taken after the reload and directly before the push, so the comparison covers the push and
    // the reload that perform() adds, not the preparation.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(record, svnInfo(), QString(), 0));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription().toStdString(), "Local changes are in the way");
    EXPECT_EQ(error->localizedFailureReason().toStdString(),
              "Subversion takes commits only from a working copy without changes, and mine.txt has changes "
              "that are not committed. Nothing was sent: commit or stash them first.");
    EXPECT_EQ(listedInSubversion("trunk"), QStringList()) << "nothing went to Subversion";
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    // On a mismatch the message lists what differs between the two fingerprints.
    EXPECT_EQ(after, before) << before.differences(after).join('\n').toStdString();
}

// A commit the Subversion repository's hook refuses says what the hook said, as the message the
// user reads, not only among git-svn's output; the commit stays on the branch.
TEST_F(SVNTransfer, aCommitAHookRefusesShowsTheHooksReason)
{
    const QString hook = folders.path("svn/hooks/pre-commit");
    // Subversion hands a failed hook's error output to the client, which is why both lines go to
    // stderr. The exit code 1 is the one quoted in the expected reason.
    folders.writeFile("svn/hooks/pre-commit",
                      "#!/bin/sh\necho 'Commit messages must name a ticket (ABC-123).' >&2\n"
                      "echo 'See the team page.' >&2\nexit 1\n");
    // Without the execute bit the script could not run, and its own two lines would be missing
    // from the error.
    ASSERT_TRUE(QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner));
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "no ticket");
    reload();

    const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(record, svnInfo(), QString(), 0));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason().toStdString(),
              "Git said: A repository hook failed: Commit blocked by pre-commit hook (exit code 1) with "
              "output:\nCommit messages must name a ticket (ABC-123).\nSee the team page.");
    EXPECT_EQ(listedInSubversion("trunk"), QStringList()) << "nothing went to Subversion";
    // Looking at the newest subject shows that the refused commit was neither dropped nor replaced
    // on the branch.
    EXPECT_EQ(folders.git({"log", "-1", "--format=%s"}, "repo"), "no ticket\n");
}

// Someone else committed to the same file since the last fetch: the push reads as one refused for
// commits the branch does not have, which pulling answers, and the local commit stays unsent.
TEST_F(SVNTransfer, aPushOntoAFileSomeoneElseChangedAsksToPullFirst)
{
    // Gives both sides a common version of shared.txt to edit. The rebase takes it into the git
    // repository, so the later edits collide on the same line.
    commitInSubversion("shared.txt");
    folders.git({"svn", "rebase", "--quiet"}, "repo");
    folders.writeFile("wc/shared.txt", "theirs, edited\n");
    ASSERT_EQ(svn({"commit", "-q", "-m", "their edit", folders.path("wc")}), 0);
    // No fetch has happened since their edit, so git-svn learns of the newer revision only when
    // Subversion refuses the commit as out of date.
    folders.writeFile("repo/shared.txt", "mine, edited\n");
    folders.commitAll("repo", "my edit");
    reload();

    const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(record, svnInfo(), QString(), 0));
    ASSERT_TRUE(error);
    // The same code as for a push that a git remote rejects, so callers can treat both alike.
    EXPECT_TRUE(error->is(VLGitErrorDomain, int(VLGitErrorCode::VLGitRemotePushRejectedError)))
        << error->debugDescription().toStdString();
    EXPECT_EQ(error->localizedDescription().toStdString(), "The Remote Has Commits You Don't Have");
    EXPECT_EQ(error->localizedFailureReason().toStdString(),
              "Someone pushed commits to “trunk” on the remote that your branch does not have yet. Pull "
              "them into your branch, then push again.");
    EXPECT_EQ(folders.git({"log", "-1", "--format=%s"}, "repo"), "my edit\n");
    // An empty status shows that no half-done rebase or conflict was left behind.
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo"), "");
}

// Once their commit is fetched, git-svn rebases onto it itself; a conflict stops that rebase, and
// the user is told so, not asked to pull what is already in.
TEST_F(SVNTransfer, aPushWhoseRebaseOntoFetchedCommitsStopsOnAConflictSaysSo)
{
    commitInSubversion("shared.txt");
    folders.git({"svn", "rebase", "--quiet"}, "repo");
    folders.writeFile("wc/shared.txt", "theirs, edited\n");
    ASSERT_EQ(svn({"commit", "-q", "-m", "their edit", folders.path("wc")}), 0);
    // This fetch is the difference from the test before: their edit is now in svn/trunk, so
    // git-svn can rebase onto it before sending, and the collision shows up as a conflict in the
    // repository.
    folders.git({"svn", "fetch", "--quiet", "--svn-remote=svn"}, "repo");
    folders.writeFile("repo/shared.txt", "mine, edited\n");
    folders.commitAll("repo", "my edit");
    reload();

    const ErrorPtr error = perform(std::make_shared<VLGitPushAction>(record, svnInfo(), QString(), 0));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedDescription().toStdString(), "The Push Stopped on a Conflict");
    EXPECT_EQ(error->localizedFailureReason().toStdString(),
              "Someone committed to “trunk” in Subversion what your branch does not have. git-svn took it "
              "in and began rebasing your commits that are not in Subversion yet onto it, and the rebase "
              "stopped on a conflict. Resolve the conflict and continue the rebase, or abort it, then push "
              "again.");
    // UU is git's mark for a file changed on both sides and not yet resolved, so the conflict is
    // left for the user and not rolled back.
    EXPECT_EQ(folders.git({"status", "--porcelain"}, "repo"), "UU shared.txt\n");
    EXPECT_EQ(listedInSubversion("trunk"), QStringList{"shared.txt"});
}

TEST_F(SVNTransfer, publishingABranchOrTagCopiesItInSubversion)
{
    // The branch starts at the fetched trunk and has no commit of its own, so publishing it needs
    // no more than a copy in Subversion.
    folders.git({"checkout", "-q", "-b", "feature"}, "repo");
    reload();
    const auto feature = record->branchForRefName("feature");
    ASSERT_TRUE(feature);
    ASSERT_EQ(perform(std::make_shared<VLGitPublishBranchAction>(
                  record, VLGitBranchInfo::branchInfoWithBranch(*feature), svnInfo(), "feature", 0, true)),
              nullptr);
    EXPECT_EQ(listedInSubversion("branches"), QStringList{"feature/"});
    // rev-parse --verify ends with 0 only when the ref exists, so the exit code alone answers the
    // question.
    EXPECT_EQ(folders.gitStatus({"rev-parse", "-q", "--verify", "refs/remotes/svn/feature"}, "repo"), 0)
        << "git-svn fetched the new branch";

    folders.git({"tag", "-a", "-m", "first", "v1"}, "repo");
    // The tag was made with plain git, so the record has to be reloaded before tagForRefName can
    // find it.
    reload();
    ASSERT_TRUE(record->tagForRefName("v1"));
    ASSERT_EQ(perform(std::make_shared<VLGitPublishTagAction>(
                  record, VLGitTagInfo::tagInfoWithTag(*record->tagForRefName("v1")), svnInfo())),
              nullptr);
    EXPECT_EQ(listedInSubversion("tags"), QStringList{"v1/"});

    // Repeats the publishing with the last argument false, now that branches/feature is already in
    // Subversion, and must come back with an error.
    const ErrorPtr refused = perform(std::make_shared<VLGitPublishBranchAction>(
        record, VLGitBranchInfo::branchInfoWithBranch(*record->branchForRefName("feature")), svnInfo(),
        "feature", 0, false));
    EXPECT_TRUE(refused) << "the branch exists in Subversion";
}
