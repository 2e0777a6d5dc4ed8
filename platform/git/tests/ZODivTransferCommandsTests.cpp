/*
 * Runs fetch, pull, push, git-lfs and git-svn commands on throwaway repositories and checks their
 * errors, captured output, progress fractions and the refs they leave. Where a test needs a git
 * remote it builds a Clones: usually "other" pushes a commit to set up the situation, and the
 * command under test then runs in "repo". run() starts a command and hands back its error, relying
 * on the command having completed when start() returns. Results are read back with plain git calls
 * through TemporaryRepository, so a command's own report is not the sole evidence of what it did.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivCommandProgress.h"
#include "ZODivError.h"
#include "ZODivFetchCommand.h"
#include "ZODivLFSCommand.h"
#include "ZODivPullCommand.h"
#include "ZODivPushCommand.h"
#include "ZODivRepository.h"
#include "ZODivSVNCommand.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A bare remote with one commit on main, and two clones of it: "repo" and "other".
struct Clones {
    TemporaryRepository temp;
    QString remote;
    QString repo;
    QString other;

    // The seed repository pushes main before the clones are made, so both start on the same commit
    // with origin/main already known. The identity is set in each clone's own configuration
    // because the tests commit, merge and rebase there, and git needs a committer for that.
    Clones()
    {
        remote = temp.makeBareRepository();
        const QString seed = temp.makeRepository(QStringLiteral("seed"));
        temp.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "main"}, "seed");
        for (const char* name : {"repo", "other"}) {
            temp.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), QString::fromLatin1(name)});
            temp.git({"config", "user.name", "T"}, QString::fromLatin1(name));
            temp.git({"config", "user.email", "t@example.com"}, QString::fromLatin1(name));
        }
        repo = temp.path("repo");
        other = temp.path("other");
    }
    // Takes the clone's directory name, "repo" or "other", and not the full path held in the
    // members of those names. The commit stays local until a test pushes it, which is how the two
    // clones are made to diverge.
    void commitIn(const QString& clone, const QString& file, const QByteArray& contents)
    {
        temp.writeFile(clone + u'/' + file, contents);
        temp.commitAll(clone, "change " + file);
    }
    // Asks the bare repository itself, so the answer is what really arrived there. A clone's
    // origin/main would show what that clone last saw.
    QString remoteHead() const
    {
        return QString::fromLatin1(temp.git({"--git-dir", remote, "rev-parse", "main"}).trimmed());
    }
};

// The handler holds a reference to a local counter, so completion has to come before this function
// returns. Expecting exactly 1 catches both a command still running after start() and one that
// reports its end twice. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
ErrorPtr run(ZODivCommand& command)
{
    int completions = 0;
    command.setCompletionHandler([&completions](ZODivCommand&) { ++completions; });
    command.start();
    EXPECT_EQ(completions, 1);
    return command.error();
}

int codeOf(const ErrorPtr& error)
{
    return error ? error->code() : 0;
}

} // namespace

TEST(ZODivCommandProgress, keepsTheLastDrawingOfEachLineAndAFractionThatNeverGoesBack)
{
    // The chunks go in order to one progress object; output and overall are what it must show
    // after the last of them.
    struct Case {
        QList<QByteArray> chunks;
        QString output;
        double overall;
    };
    // The expected fractions fit a transfer worth 0.9 followed by deltas worth 0.1: writing at 20%
    // gives 0.9 * 0.2 = 0.18, and resolving at 50% gives 0.9 + 0.1 * 0.5 = 0.95. An LFS meter
    // counts directly, so 75% is 0.75. In the fourth case receiving at 10% comes after a finished
    // resolve, and the fraction stays at 1.0. In the text, a drawing ended by a carriage return
    // gives way to the next one, while a line ended by a newline stays.
    const QList<Case> cases{
        {{"Receiving objects:  50% (1/2)\rReceiving objects: 100% (2/2), done.\n"},
         "Receiving objects: 100% (2/2), done.\n",
         0.9},
        {{"Receiving obj", "ects:  10% (1/10)\r", "Resolving deltas:  50% (1/2)\r"},
         "Resolving deltas:  50% (1/2)",
         0.95},
        {{"remote: Counting objects: 100% (3/3)\n", "Writing objects:  20% (1/5)\r"},
         "remote: Counting objects: 100% (3/3)\nWriting objects:  20% (1/5)",
         0.18},
        {{"Resolving deltas: 100% (2/2)\n", "Receiving objects:  10% (1/10)\n"},
         "Resolving deltas: 100% (2/2)\nReceiving objects:  10% (1/10)\n",
         1.0},
        {{"Downloading LFS objects:   0% (0/4), 0 B | 0 B/s  \r", "Downloading LFS objects:  75% (3/4)\r"},
         "Downloading LFS objects:  75% (3/4)",
         0.75},
        {{"Uploading LFS objects:  50% (1/2), 2 MB | 1 MB/s\r"},
         "Uploading LFS objects:  50% (1/2), 2 MB | 1 MB/s",
         0.5},
    };
    for (const Case& c : cases) {
        // Each case needs a new object: the fraction does not go back, so the 0.95 of the second
        // case would otherwise hide the 0.18 of the third.
        ZODivCommandProgress progress;
        for (const QByteArray& chunk : c.chunks)
            progress.appendOutput(chunk);
        EXPECT_EQ(progress.currentProgressOutput(), c.output);
        EXPECT_NEAR(progress.overallProgress(), c.overall, 1e-9) << c.output.toStdString();
    }
}

// git-lfs draws no meter for a pipe unless forced, and then on standard output: the command still
// reads it as the run's progress and output.
TEST(ZODivLFSCommand, readsGitLFSsMeterAsTheFractionAndOutput)
{
    Clones clones;
    // The filters and the tracking rule must be in place before the .bin files are committed, or
    // their contents would enter git as ordinary blobs and the push would leave nothing in LFS
    // storage to fetch.
    clones.temp.git({"lfs", "install", "--local"}, "other");
    clones.temp.git({"lfs", "track", "*.bin"}, "other");
    clones.commitIn("other", "a.bin", "first large content\n");
    clones.commitIn("other", "b.bin", "second large content\n");
    clones.temp.git({"push", "-q", "origin", "main"}, "other");
    // With --skip-smudge the pull checks out pointer files and leaves the contents on the remote.
    // Without it the pull would download both objects itself, and the fetch below would have no 2
    // objects to count.
    clones.temp.git({"lfs", "install", "--local", "--skip-smudge"}, "repo");
    clones.temp.git({"pull", "-q", "--no-rebase"}, "repo");

    const auto repository = ZODivRepository::repositoryWithPath(clones.repo);
    auto fetch =
        ZODivLFSCommand::gitLFSCommandWithRepository(repository, ZODivLFSCommand::Kind::Fetch, "origin");
    QList<double> fractions;
    fetch->setProgressHandler(
        [&](const ZODivCommandProgress& progress) { fractions.append(progress.overallProgress()); });
    ASSERT_EQ(run(*fetch), nullptr);
    // git-lfs redraws its meter on a timer: a run that ends between two redraws never prints the
    // last one, and then there is no final meter to read.
    const QString output = fetch->commandProgress().currentProgressOutput();
    if (output.contains("Downloading LFS objects: 100% (2/2)")) {
        EXPECT_DOUBLE_EQ(fetch->commandProgress().overallProgress(), 1.0);
        EXPECT_FALSE(fractions.isEmpty());
    } else {
        EXPECT_TRUE(output.contains("Downloading LFS objects:")) << output.toStdString();
    }

    // "--all" stands where the remote's name goes, and git-lfs would read it as an option. The
    // refusal comes out of run() as the command's error, so the factory still returns a command to
    // run.
    auto refused =
        ZODivLFSCommand::gitLFSCommandWithRepository(repository, ZODivLFSCommand::Kind::Push, "--all");
    EXPECT_EQ(codeOf(run(*refused)), int(ZODivErrorCode::InvalidArgument));
}

namespace {

// Draws a meter on standard output, as git-lfs does, with a warning on standard error in the middle
// of a meter line.
class InterleavedMeterCommand : public ZODivCommand {
public:
    // "meter" is the git subcommand to run. The test defines it as a shell alias in the
    // repository's configuration, so the repository passed here has to be the one with that alias.
    explicit InterleavedMeterCommand(const ZODivRepository& repository)
        : ZODivCommand(repository, QStringLiteral("meter"))
    {
    }

protected:
    QStringList commandOptions() const override { return {}; }
    QStringList positionalArguments() const override { return {}; }
    // The alias draws its meter on standard output, so that stream has to be read as progress too.
    bool drawsProgressOnStandardOutput() const override { return true; }
};

} // namespace

TEST(ZODivCommandProgress, aLineSplitOnStandardOutputDoesNotTakeInStandardErrorsLine)
{
    Clones clones;
    // The pauses make the half-drawn meter, the warning and the rest of the meter arrive as
    // separate reads. printf needs %% for one percent sign. Git appends "$@" to a shell alias, and
    // the final true takes it, so it does not end up as arguments of the last printf.
    clones.temp.git({"config", "alias.meter",
                     "!printf 'Downloading LFS objects:  50%% (1/2)'; sleep 0.3; printf 'warning: slow\\n' >&2; "
                     "sleep 0.3; printf '\\rDownloading LFS objects: 100%% (2/2)\\n'; true"},
                    "repo");
    InterleavedMeterCommand command(ZODivRepository::repositoryWithPath(clones.repo));
    ASSERT_EQ(run(command), nullptr);
    // The warning is complete while the meter line is still open, so it is kept as a line of its
    // own ahead of the meter. The 50% drawing is then replaced when the carriage return starts the
    // 100% one. If the streams shared one line buffer, the warning would be glued to "(1/2)".
    EXPECT_EQ(command.commandProgress().currentProgressOutput().toStdString(),
              "warning: slow\nDownloading LFS objects: 100% (2/2)\n");
    EXPECT_DOUBLE_EQ(command.commandProgress().overallProgress(), 1.0);
}

// git-svn says nothing on standard error while it fetches: its progress is the revisions it tells
// on standard output, so that the activity shows what came in rather than nothing.
TEST(ZODivSVNCommand, aFetchsProgressIsTheRevisionsItBrought)
{
    TemporaryRepository temp;
    const QString svnURL = temp.makeSubversionRepository();
    // Commits directly to the Subversion URL, without a working copy, so that trunk has a further
    // revision to bring in.
    ASSERT_EQ(QProcess::execute("svn", {"mkdir", "-q", "-m", "Docs", svnURL + "/trunk/docs"}), 0);
    const QString repo = temp.makeRepository(QStringLiteral("repo"));
    // The standard layout together with the prefix svn/ is what makes trunk arrive as
    // refs/remotes/svn/trunk, the name looked for in the output below.
    temp.git({"svn", "init", "--svn-remote=svn", "--prefix=svn/", "--stdlayout", svnURL}, "repo");
    auto fetch =
        ZODivSVNCommand::gitSVNFetchCommandWithRepository(ZODivRepository::repositoryWithPath(repo), "svn");
    ASSERT_EQ(run(*fetch), nullptr);
    const QString output = fetch->commandProgress().currentProgressOutput();
    EXPECT_TRUE(output.contains(QStringLiteral(" (refs/remotes/svn/trunk)\n"))) << output.toStdString();
    // Either form ties "r1 = " to the start of a line: it may open the output or follow another
    // line.
    EXPECT_TRUE(output.startsWith(QStringLiteral("r1 = ")) || output.contains(QStringLiteral("\nr1 = ")))
        << output.toStdString();
    EXPECT_TRUE(fetch->commandProgress().isUpdated());
}

TEST(ZODivFetchCommand, reportsUpdatesOnlyWhenARefMovedAndPrunesAndFetchesTags)
{
    Clones clones;
    const auto repository = ZODivRepository::repositoryWithPath(clones.repo);
    auto fetch = ZODivFetchCommand::gitFetchCommandWithRepository(repository, "origin", std::nullopt);
    ASSERT_EQ(run(*fetch), nullptr);
    // Nothing has changed on the remote since the clone, so a successful fetch must still report
    // no update.
    EXPECT_FALSE(fetch->commandProgress().isUpdated());

    clones.commitIn("other", "a.txt", "a\n");
    // One commit goes to main and to a second branch, "gone", which the next fetch records as
    // origin/gone. That tracking ref has to exist before its pruning can be tested.
    clones.temp.git({"push", "-q", "origin", "main:main", "main:gone"}, "other");
    clones.temp.git({"tag", "v1"}, "other");
    fetch = ZODivFetchCommand::gitFetchCommandWithRepository(repository, "origin", std::nullopt);
    ASSERT_EQ(run(*fetch), nullptr);
    EXPECT_TRUE(fetch->commandProgress().isUpdated());
    EXPECT_EQ(clones.temp.git({"rev-parse", "origin/main"}, "repo"),
              clones.temp.git({"rev-parse", "main"}, "other"));

    // ":gone" deletes the branch on the remote, and the tag made earlier is pushed only now. Since
    // main does not move this time, the update reported below has to come from the pruned branch
    // and the new tag.
    clones.temp.git({"push", "-q", "origin", ":gone", "v1"}, "other");
    fetch = ZODivFetchCommand::gitFetchCommandWithRepository(repository, "origin", std::nullopt);
    fetch->setPrunesObsoleteRemoteBranches(true);
    fetch->setForcesTagsDownload(true);
    ASSERT_EQ(run(*fetch), nullptr);
    EXPECT_TRUE(fetch->commandProgress().isUpdated());
    // rev-parse --verify exits with a non-zero status for a ref that does not exist, so the exit
    // status tells whether the ref is there.
    EXPECT_NE(clones.temp.gitStatus({"rev-parse", "-q", "--verify", "refs/remotes/origin/gone"}, "repo"), 0);
    EXPECT_EQ(clones.temp.gitStatus({"rev-parse", "-q", "--verify", "refs/tags/v1"}, "repo"), 0);
}

TEST(ZODivFetchCommand, failsOnAMissingRemoteAndRefusesOptionsAsRemoteOrRefspec)
{
    Clones clones;
    const auto repository = ZODivRepository::repositoryWithPath(clones.repo);
    // The remote is configured properly but its path holds no repository, so the failure comes
    // from reaching it and not from an unknown remote name.
    clones.temp.git(
        {"remote", "add", "gone", QUrl::fromLocalFile(clones.temp.path("nothing.git")).toString()}, "repo");
    auto fetch = ZODivFetchCommand::gitFetchCommandWithRepository(repository, "gone", std::nullopt);
    const ErrorPtr error = run(*fetch);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::RemoteRepositoryNotFound));

    // If git took this text as an option, it would run touch in place of git-upload-pack and the
    // canary file would appear. The file's absence shows that the refusal came before any such
    // run, which the error code alone would not prove.
    const QString canary = clones.temp.path("canary");
    const QString upload = "--upload-pack=touch " + canary;
    // The text is tried first as the remote, with no refspec, and then as the refspec of a valid
    // remote. An empty second member stands for "no refspec" and becomes nullopt below.
    for (const auto& [remote, refSpec] :
         QList<std::pair<QString, QString>>{{upload, {}}, {"origin", upload}}) {
        fetch = ZODivFetchCommand::gitFetchCommandWithRepository(
            repository, remote,
            refSpec.isEmpty() ? std::nullopt
                              : std::optional(ZODivRefSpec::refSpecWithLocalRefName(refSpec, {})));
        EXPECT_EQ(codeOf(run(*fetch)), int(ZODivErrorCode::InvalidArgument));
    }
    EXPECT_FALSE(QFile::exists(canary));
}

TEST(ZODivPullCommand, mergesRebasesAndStopsOnConflictsWithTheConflictError)
{
    struct Case {
        bool rebase;
        bool conflicting;
        int code;
    };
    for (const Case c :
         {Case{false, false, 0}, Case{true, false, 0}, Case{false, true, int(ZODivErrorCode::MergeConflict)},
          Case{true, true, int(ZODivErrorCode::RebaseConflict)}}) {
        // Every case gets new clones, since a pull moves HEAD and a conflicting one leaves a merge
        // or rebase under way.
        Clones clones;
        clones.commitIn("other", "shared.txt", "theirs\n");
        clones.temp.git({"push", "-q", "origin", "main"}, "other");
        // Both clones now have one commit of their own on top of the seed. Adding shared.txt on
        // both sides with different contents conflicts; mine.txt beside shared.txt combines
        // without one.
        clones.commitIn("repo", c.conflicting ? "shared.txt" : "mine.txt", "mine\n");
        auto pull = ZODivPullCommand::gitPullCommandWithRepository(
            ZODivRepository::repositoryWithPath(clones.repo), "origin",
            ZODivRefSpec::refSpecFromString("refs/heads/main"));
        pull->setUsesRebase(c.rebase);
        EXPECT_EQ(codeOf(run(*pull)), c.code) << c.rebase << c.conflicting;
        if (!c.conflicting) {
            // Whether merged or rebased, the result must contain the remote's tip.
            EXPECT_EQ(
                clones.temp.gitStatus({"merge-base", "--is-ancestor", clones.remoteHead(), "HEAD"}, "repo"),
                0);
            // A rebase leaves no merge commit.
            EXPECT_EQ(clones.temp.gitStatus({"rev-parse", "-q", "--verify", "HEAD^2"}, "repo") == 0,
                      !c.rebase);
        }
    }
}

TEST(ZODivPullCommand, aMergeKeepsTheUsersFastForwardOnlySettingAndARebaseGoesOn)
{
    for (const bool rebase : {false, true}) {
        Clones clones;
        clones.commitIn("other", "theirs.txt", "theirs\n");
        clones.temp.git({"push", "-q", "origin", "main"}, "other");
        clones.commitIn("repo", "mine.txt", "mine\n");
        // Each clone has a commit the other lacks, so a fast-forward is impossible and this
        // setting must stop a merge. A rebase does not need a fast-forward and is expected to go
        // through.
        clones.temp.git({"config", "pull.ff", "only"}, "repo");
        const QString before = QString::fromLatin1(clones.temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
        auto pull = ZODivPullCommand::gitPullCommandWithRepository(
            ZODivRepository::repositoryWithPath(clones.repo), "origin",
            ZODivRefSpec::refSpecFromString("refs/heads/main"));
        pull->setUsesRebase(rebase);
        const ErrorPtr error = run(*pull);
        if (rebase) {
            EXPECT_EQ(error, nullptr);
            EXPECT_EQ(
                clones.temp.gitStatus({"merge-base", "--is-ancestor", clones.remoteHead(), "HEAD"}, "repo"),
                0);
            continue;
        }
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->userInfo()
                        .value(ZODivCommandErrorOutputErrorKey)
                        .toString()
                        .contains("Not possible to fast-forward"));
        // A refused merge must leave nothing behind: HEAD is where it was, and without MERGE_HEAD
        // there is no merge waiting to be finished.
        EXPECT_EQ(QString::fromLatin1(clones.temp.git({"rev-parse", "HEAD"}, "repo").trimmed()), before);
        EXPECT_NE(clones.temp.gitStatus({"rev-parse", "-q", "--verify", "MERGE_HEAD"}, "repo"), 0);
    }
}

TEST(ZODivPushCommand, reportsEachRejectedRefWithItsReasonAndTheHooksText)
{
    Clones clones;
    const auto repository = ZODivRepository::repositoryWithPath(clones.repo);
    clones.commitIn("other", "a.txt", "a\n");
    clones.temp.git({"push", "-q", "origin", "main"}, "other");
    clones.commitIn("repo", "b.txt", "b\n");
    // The remote has no topic branch yet, so pushing it later cannot fail as a non-fast-forward.
    // That leaves the hook as the reason for the second refusal.
    clones.temp.git({"branch", "topic"}, "repo");
    // Fetched: git then knows the push would lose their commit ("non-fast-forward", not "fetch first").
    clones.temp.git({"fetch", "-q"}, "repo");

    auto push = ZODivPushCommand::gitPushCommandWithRepository(
        repository, "origin", ZODivRefSpec::refSpecFromString("refs/heads/main:refs/heads/main"));
    ErrorPtr error = run(*push);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::PushRejected));
    EXPECT_TRUE(error->userInfo()
                    .value(ZODivCommandErrorOutputErrorKey)
                    .toString()
                    .contains("refs/heads/main: non-fast-forward"))
        << error->userInfo().value(ZODivCommandErrorOutputErrorKey).toString().toStdString();

    // A pre-receive hook runs in the remote repository, and what it prints travels back to the
    // pushing side. Its non-zero exit refuses the whole push.
    const QString hook = clones.remote + "/hooks/pre-receive";
    QFile file(hook);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho 'topic branches need a ticket'\nexit 1\n");
    // Closing flushes the script to disk, and Linux will not execute a file that is still open for
    // writing. The execute permission below matters as well, because git skips a hook that lacks
    // it.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    push = ZODivPushCommand::gitPushCommandWithRepository(
        repository, "origin", ZODivRefSpec::refSpecFromString("refs/heads/topic:refs/heads/topic"));
    error = run(*push);
    ASSERT_NE(error, nullptr);
    const QString message = error->userInfo().value(ZODivCommandErrorOutputErrorKey).toString();
    EXPECT_TRUE(message.contains("refs/heads/topic: pre-receive hook declined")) << message.toStdString();
    EXPECT_TRUE(message.contains("topic branches need a ticket")) << message.toStdString();
    // A refused ref is still recorded as an update, so callers can see which one it was.
    EXPECT_EQ(push->refUpdates().size(), 1);
}

// The repository's pre-push hook stops a push before git reports any ref: what it printed, on
// either stream, is the reason; a push git itself cannot start is not taken for a hook's refusal.
TEST(ZODivPushCommand, aRefusingPrePushHookIsTheRejectionWithItsLinesAndGitsOwnFailureIsNot)
{
    // A null hook means that none is installed. hookMessage is the text expected under the hook's
    // own error key, apart from git's error output.
    struct Case {
        const char* what;
        const char* hook;
        const char* refSpec;
        int code;
        const char* hookMessage;
    };
    const Case cases[] = {
        {"a hook printing on both streams", "#!/bin/sh\necho 'frozen today'\necho 'ask ops' >&2\nexit 1\n",
         "refs/heads/main:refs/heads/main", int(ZODivErrorCode::PushRejected), "frozen today\nask ops"},
        {"a source ref that does not exist", nullptr, "refs/heads/nowhere:refs/heads/nowhere",
         int(ZODivErrorCode::CommandFailed), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clones clones;
        const QString before = clones.remoteHead();
        if (c.hook) {
            // writeFile takes a path relative to the temporary directory, while QFile needs the
            // full one; both name the same script.
            const QString hook = clones.repo + "/.git/hooks/pre-push";
            clones.temp.writeFile("repo/.git/hooks/pre-push", c.hook);
            QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
        }
        clones.commitIn("repo", "b.txt", "b\n");
        auto push = ZODivPushCommand::gitPushCommandWithRepository(
            ZODivRepository::repositoryWithPath(clones.repo), "origin",
            ZODivRefSpec::refSpecFromString(QString::fromLatin1(c.refSpec)));
        const ErrorPtr error = run(*push);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), c.code);
        // A key missing from the user info reads as an empty string, so the second case passes
        // when no hook message was stored.
        EXPECT_EQ(error->userInfo().value(ZODivPushHookMessageErrorKey).toString(), c.hookMessage);
        EXPECT_EQ(clones.remoteHead(), before);
    }
}

TEST(ZODivPushCommand, aLeaseOnTheCommitLastSeenRefusesToOverwriteAnotherClonesPushEvenAfterAFetch)
{
    Clones clones;
    const auto repository = ZODivRepository::repositoryWithPath(clones.repo);
    // Taken before "other" pushes, so this is the seed commit, the last state of the remote that
    // "repo" knew of.
    const QString seen = clones.remoteHead();
    clones.commitIn("other", "a.txt", "a\n");
    clones.temp.git({"push", "-q", "origin", "main"}, "other");
    const QString theirs = clones.remoteHead();
    // Amending replaces the seed commit with a new one, so main in "repo" no longer descends from
    // anything on the remote and an ordinary push could not succeed.
    clones.temp.git({"commit", "-q", "--amend", "-m", "amended"}, "repo");
    // The fetch moves origin/main onto their commit: a bare lease would now pass.
    clones.temp.git({"fetch", "-q"}, "repo");

    auto push = ZODivPushCommand::gitPushCommandWithRepository(
        repository, "origin", ZODivRefSpec::refSpecFromString("refs/heads/main:refs/heads/main"));
    push->setForcesPushWithLease(true);
    // The lease says the remote must still be at the seed commit. It is at their commit by now, so
    // the push is refused although origin/main is up to date.
    push->setLeaseValueCommitHash(seen);
    const ErrorPtr error = run(*push);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::PushRejected));
    EXPECT_TRUE(
        error->userInfo().value(ZODivCommandErrorOutputErrorKey).toString().contains("remote branch moved"));
    EXPECT_EQ(clones.remoteHead(), theirs);

    push = ZODivPushCommand::gitPushCommandWithRepository(
        repository, "origin", ZODivRefSpec::refSpecFromString("refs/heads/main:refs/heads/main"));
    push->setForcesPushWithLease(true);
    // Naming their commit makes the overwrite deliberate: the lease matches the remote, and main
    // there becomes the amended commit.
    push->setLeaseValueCommitHash(theirs);
    EXPECT_EQ(run(*push), nullptr);
    EXPECT_EQ(clones.remoteHead(),
              QString::fromLatin1(clones.temp.git({"rev-parse", "HEAD"}, "repo").trimmed()));
}

// A hook's lines read as a terminal shows them. git draws a remote's "\r\n" as the line, then a
// carriage return and its bare "remote: " prefix over it: the line stays. Colours are dropped.
TEST(ZODivPushCommand, aHooksLinesReachTheRefusalAndTheOutputAsATerminalShowsThem)
{
    // Each pair is a label and the shell statement for the hook. The doubled backslashes leave the
    // escapes for the shell's printf to interpret, so \033 becomes the escape character there. All
    // three should read as the same two lines.
    const std::pair<const char*, const char*> hooks[] = {
        {"line feeds", "printf 'frozen until Monday\\nask the release team\\n' >&2"},
        {"carriage returns and line feeds",
         "printf 'frozen until Monday\\r\\nask the release team\\r\\n' >&2"},
        {"colours",
         "printf '\\033[1;31mfrozen\\033[0m until Monday\\nask the \\033[33mrelease\\033[m team\\n' >&2"},
    };
    for (const auto& [what, printing] : hooks) {
        SCOPED_TRACE(what);
        Clones clones;
        QFile hook(clones.remote + "/hooks/pre-receive");
        ASSERT_TRUE(hook.open(QIODevice::WriteOnly));
        hook.write(QByteArray("#!/bin/sh\n") + printing + "\nexit 1\n");
        hook.close();
        hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        clones.commitIn("repo", "b.txt", "b\n");
        auto push = ZODivPushCommand::gitPushCommandWithRepository(
            ZODivRepository::repositoryWithPath(clones.repo), "origin",
            ZODivRefSpec::refSpecFromString("refs/heads/main:refs/heads/main"));
        const ErrorPtr error = run(*push);
        ASSERT_NE(error, nullptr);
        // The message in the error comes without git's "remote: " prefix, while the progress
        // output checked below keeps it.
        EXPECT_EQ(error->userInfo().value(ZODivPushRemoteMessageErrorKey).toString(),
                  "frozen until Monday\nask the release team");
        const QString output = push->commandProgress().currentProgressOutput();
        EXPECT_TRUE(output.contains("remote: frozen until Monday")) << output.toStdString();
        EXPECT_TRUE(output.contains("remote: ask the release team")) << output.toStdString();
    }
}

TEST(ZODivPushCommand, aCancelledPushHeldInItsHookEndsCancelledAndLeavesTheRemoteAsItWas)
{
    Clones clones;
    const QString before = clones.remoteHead();
    const QString hook = clones.remote + "/hooks/pre-receive";
    QFile file(hook);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The hook holds the push open for 30 seconds, so the cancellation after half a second finds
    // it still running.
    file.write("#!/bin/sh\nsleep 30\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    clones.commitIn("repo", "b.txt", "b\n");
    auto push = ZODivPushCommand::gitPushCommandWithRepository(
        ZODivRepository::repositoryWithPath(clones.repo), "origin", std::nullopt);
    // run() keeps this thread busy until the command completes, so the cancellation has to come
    // from another one. That thread uses push by reference and is joined before push goes out of
    // scope.
    std::thread canceller([&push] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        push->cancel();
    });
    const ErrorPtr error = run(*push);
    canceller.join();
    EXPECT_EQ(codeOf(error), int(ZODivErrorCode::Cancelled));
    EXPECT_EQ(clones.remoteHead(), before);
    // A lock file left beside the branch would make git refuse later updates of it.
    const QStringList locks = QDir(clones.remote + "/refs/heads").entryList({"*.lock"});
    EXPECT_TRUE(locks.isEmpty());
}

TEST(ZODivRefSpec, mapsASourceRefNameAsGitDoesForPatternsAndExactNames)
{
    // The star may match text with slashes, as in feature/x, and what it matched replaces the star
    // of the destination: release-2-rc gives r/2. The text before and after the star must not
    // overlap: refs/heads/release- and -rc need at least 22 characters, and refs/heads/release-rc
    // has 21. An exact name must match whole, so mainline is not main. A refspec without a
    // destination maps nothing.
    const struct {
        const char* refSpec;
        const char* source;
        const char* destination; // null: no mapping
    } cases[] = {
        {"+refs/heads/*:refs/remotes/origin/*", "refs/heads/feature/x", "refs/remotes/origin/feature/x"},
        {"+refs/heads/*:refs/remotes/origin/*", "refs/tags/v1", nullptr},
        {"refs/heads/main:refs/remotes/origin/main", "refs/heads/main", "refs/remotes/origin/main"},
        {"refs/heads/main:refs/remotes/origin/main", "refs/heads/mainline", nullptr},
        {"refs/heads/release-*-rc:refs/remotes/r/*", "refs/heads/release-2-rc", "refs/remotes/r/2"},
        {"refs/heads/release-*-rc:refs/remotes/r/*", "refs/heads/release-rc", nullptr},
        {"refs/heads/*", "refs/heads/x", nullptr},
    };
    for (const auto& row : cases) {
        const auto refSpec = ZODivRefSpec::refSpecFromString(QString::fromLatin1(row.refSpec));
        ASSERT_TRUE(refSpec) << row.refSpec;
        const auto destination = refSpec->destinationForSourceRefName(QString::fromLatin1(row.source));
        if (row.destination)
            EXPECT_EQ(destination, QString::fromLatin1(row.destination)) << row.refSpec << " " << row.source;
        else
            EXPECT_FALSE(destination) << row.refSpec << " " << row.source;
    }
}

TEST(ZODivPushCommand, aPartlyRejectedPushNamesOnlyTheRefusedRefAndTheOthersArrive)
{
    Clones clones;
    const auto repository = ZODivRepository::repositoryWithPath(clones.repo);
    clones.commitIn("other", "a.txt", "a\n");
    clones.temp.git({"push", "-q", "origin", "main"}, "other");
    clones.commitIn("repo", "b.txt", "b\n");
    // The tag is new to the remote, so it can be accepted in the same push that has main refused.
    clones.temp.git({"tag", "v1"}, "repo");
    clones.temp.git({"fetch", "-q"}, "repo");

    auto push = ZODivPushCommand::gitPushCommandWithRepository(
        repository, "origin", ZODivRefSpec::refSpecFromString("refs/heads/main:refs/heads/main"));
    push->setPushesTags(true);
    const ErrorPtr error = run(*push);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::PushRejected));
    const QString message = error->userInfo().value(ZODivCommandErrorOutputErrorKey).toString();
    EXPECT_TRUE(message.contains("refs/heads/main: non-fast-forward")) << message.toStdString();
    // Git judges the refs one by one here, so the refusal must not mention the tag that was
    // accepted. The check below confirms on the remote itself that it arrived.
    EXPECT_FALSE(message.contains("v1")) << message.toStdString();
    EXPECT_FALSE(clones.temp.git({"--git-dir", clones.remote, "tag", "--list", "v1"}).trimmed().isEmpty())
        << "the tag went through";
}
