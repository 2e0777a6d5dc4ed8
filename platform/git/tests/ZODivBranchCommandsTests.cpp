/*
 * Checks what is read about branches and HEAD from real repositories, built with plain git
 * commands in a temporary folder. allBranches gives a list with upstreams and counts, plus a
 * record for a detached HEAD, and head tells where HEAD is by branch name, commit hash or both.
 * Expected hashes are asked from git itself. Two tests end by deleting the .git folder of a
 * repository opened before, to see that a failed read gives an error and not an empty answer.
 */
#include "Error.h"
#include "RepositoryState.h"
#include "TemporaryRepository.h"
#include "ZODivBranchCommands.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Returns a pointer into the given list, valid while that list lives unchanged, or null when no
// short name matches exactly.
const ZODivBranch* branchNamed(const QList<ZODivBranch>& branches, const QString& refName)
{
    for (const ZODivBranch& branch : branches)
        if (branch.refName == refName)
            return &branch;
    return nullptr;
}

} // namespace

// Upstreams of every kind, counts, a gone upstream and names git allows but a shell would not.
TEST(ZODivBranchCommands, listsBranchesWithUpstreamsAndCounts)
{
    TemporaryRepository temp;
    const QString remote = temp.makeBareRepository();
    const QString path = temp.makeRepository();
    temp.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
    temp.git({"push", "-q", "origin", "main"}, "repo");
    temp.git({"fetch", "-q", "origin"}, "repo");
    temp.git({"branch", "--track", "ahead", "origin/main"}, "repo");
    // Tracking a branch of the same repository makes git store "." as the remote's name.
    temp.git({"branch", "--track", "local", "main"}, "repo");
    temp.git({"branch", "-q", "naïve", "main"}, "repo");
    // git branch refuses a name that starts with a dash, so the ref is written directly.
    temp.git({"update-ref", "refs/heads/-dash", "main"}, "repo");
    temp.git({"branch", "--track", "gone", "origin/main"}, "repo");
    // Changes just the branch half of the upstream. The remote is still origin, so the upstream
    // now maps to refs/remotes/origin/vanished, which was never fetched.
    temp.git({"config", "branch.gone.merge", "refs/heads/vanished"}, "repo");
    temp.git({"checkout", "-q", "ahead"}, "repo");
    temp.writeFile("repo/more.txt", "more\n");
    // This commit lands on "ahead" alone, which puts it one past origin/main while main stays
    // where it was.
    temp.commitAll("repo", "one more");
    temp.git({"branch", "-q", "behind", "main"}, "repo");
    // "behind" starts at main and now follows "ahead", so it lacks exactly that one commit.
    temp.git({"branch", "-q", "--set-upstream-to=ahead", "behind"}, "repo");

    ErrorPtr error;
    const auto branches = ZODivBranchCommands::allBranches(ZODivRepository::repositoryWithPath(path), &error);
    ASSERT_TRUE(branches) << error->debugDescription().toStdString();
    const QString head = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());

    const ZODivBranch* ahead = branchNamed(*branches, "ahead");
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->isHead);
    EXPECT_EQ(ahead->fullRefName, "refs/heads/ahead");
    EXPECT_EQ(ahead->commitHash, head);
    EXPECT_EQ(ahead->trackedRemoteName, "origin");
    EXPECT_EQ(ahead->trackedRefNames, QStringList{"refs/remotes/origin/main"});
    EXPECT_EQ(ahead->commitsAhead, 1u);
    EXPECT_EQ(ahead->commitsBehind, 0u);

    const ZODivBranch* behind = branchNamed(*branches, "behind");
    ASSERT_TRUE(behind);
    EXPECT_FALSE(behind->isHead);
    EXPECT_EQ(behind->trackedRemoteName, ".");
    EXPECT_EQ(behind->commitsBehind, 1u);
    EXPECT_EQ(behind->commitsAhead, 0u);

    const ZODivBranch* local = branchNamed(*branches, "local");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->trackedRemoteName, ".");
    EXPECT_EQ(local->trackedRefNames, QStringList{"refs/heads/main"});
    // A branch without an upstream has an empty remote name, unlike the "." of a local upstream.
    EXPECT_EQ(branchNamed(*branches, "main")->trackedRemoteName, QString());

    const ZODivBranch* gone = branchNamed(*branches, "gone");
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->isUpstreamGone);
    EXPECT_EQ(gone->trackedRefNames, QStringList{"refs/remotes/origin/vanished"});

    ASSERT_TRUE(branchNamed(*branches, "-dash"));
    ASSERT_TRUE(branchNamed(*branches, "naïve"));
    // The seven are main, ahead, local, naïve, -dash, gone and behind.
    EXPECT_EQ(branches->size(), 7) << "no detached record while HEAD is on a branch";
}

// An upstream on a remote deleted since is still set, and git still goes by it; git lists none.
TEST(ZODivBranchCommands, anUpstreamOnADeletedRemoteReadsAsGone)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    temp.git({"branch", "-q", "orphaned", "main"}, "repo");
    // Set through config because no remote of this name exists for git to track.
    temp.git({"config", "branch.orphaned.remote", "deleted"}, "repo");
    temp.git({"config", "branch.orphaned.merge", "refs/heads/orphaned"}, "repo");

    ErrorPtr error;
    const auto branches = ZODivBranchCommands::allBranches(ZODivRepository::repositoryWithPath(path), &error);
    ASSERT_TRUE(branches) << error->debugDescription().toStdString();
    const ZODivBranch* orphaned = branchNamed(*branches, "orphaned");
    ASSERT_TRUE(orphaned);
    EXPECT_EQ(orphaned->trackedRemoteName, "deleted");
    EXPECT_TRUE(orphaned->isUpstreamGone);
    // The name of a tracking ref comes from the remote's fetch settings. With the remote deleted
    // there is nothing to derive it from, while "gone" in the test above still has origin and so
    // keeps a name.
    EXPECT_TRUE(orphaned->trackedRefNames.isEmpty());
    const ZODivBranch* main = branchNamed(*branches, "main");
    EXPECT_EQ(main->trackedRemoteName, QString());
    EXPECT_FALSE(main->isUpstreamGone);
}

TEST(ZODivBranchCommands, detachedAndUnbornHeads)
{
    TemporaryRepository temp;
    const QString detached = temp.makeRepository(RepositoryState::DetachedHead, "detached");
    const QString unborn = temp.makeRepository(RepositoryState::NoCommits, "unborn");

    const auto atCommit =
        ZODivBranchCommands::allBranches(ZODivRepository::repositoryWithPath(detached), nullptr);
    ASSERT_TRUE(atCommit);
    ASSERT_FALSE(atCommit->isEmpty());
    // The record for a detached HEAD comes after the branches.
    const ZODivBranch& head = atCommit->last();
    EXPECT_TRUE(head.isDetachedHead());
    EXPECT_TRUE(head.isHead);
    EXPECT_EQ(head.commitHash, QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "detached").trimmed()));

    const auto none = ZODivBranchCommands::allBranches(ZODivRepository::repositoryWithPath(unborn), nullptr);
    ASSERT_TRUE(none);
    // A repository without commits has no branch refs yet; that is an empty list and not a
    // failure.
    EXPECT_TRUE(none->isEmpty());

    // Opened while .git still exists, so the failure comes from listing the branches and not from
    // opening the repository.
    const ZODivRepository vanished = ZODivRepository::repositoryWithPath(detached);
    ASSERT_TRUE(QDir(detached + "/.git").removeRecursively());
    ErrorPtr error;
    EXPECT_FALSE(ZODivBranchCommands::allBranches(vanished, &error));
    EXPECT_TRUE(error);
}

// Where HEAD is, as a checkout names it: on a branch (even one named like a tag), detached, unborn;
// a repository git cannot read is an error.
TEST(ZODivBranchCommands, headNamesItsBranchOrItsCommit)
{
    TemporaryRepository temp;
    const QString onBranch = temp.makeRepository(QStringLiteral("branch"));
    temp.git({"switch", "-q", "-c", "v1"}, "branch");
    // With a tag of the same name, git may shorten the branch to "heads/v1" to keep the two apart;
    // the branch name expected below is plain "v1".
    temp.git({"tag", "v1"}, "branch");
    const QString detached = temp.makeRepository(RepositoryState::DetachedHead, "detached");
    const QString unborn = temp.makeRepository(RepositoryState::NoCommits, "unborn");
    const auto hashOf = [&](const char* folder) {
        return QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, folder).trimmed());
    };
    // Asked from git because the name of the first branch depends on its configuration.
    const QString unbornBranch =
        QString::fromLatin1(temp.git({"symbolic-ref", "--short", "HEAD"}, "unborn").trimmed());
    // On a branch both fields are set, a detached HEAD has just the commit, and an unborn one has
    // just the branch name.
    const struct {
        QString path;
        QString branchName;
        QString commitHash;
    } cases[] = {
        {onBranch, QStringLiteral("v1"), hashOf("branch")},
        {detached, QString(), hashOf("detached")},
        {unborn, unbornBranch, QString()},
    };
    for (const auto& c : cases) {
        const auto head = ZODivBranchCommands::head(ZODivRepository::repositoryWithPath(c.path), nullptr);
        ASSERT_TRUE(head) << c.path.toStdString();
        EXPECT_EQ(head->branchName, c.branchName) << c.path.toStdString();
        EXPECT_EQ(head->commitHash, c.commitHash) << c.path.toStdString();
        // revision() prefers the branch name and falls back to the hash, so the detached case
        // gives its commit.
        EXPECT_EQ(head->revision(), c.branchName.isEmpty() ? c.commitHash : c.branchName);
    }

    const ZODivRepository vanished = ZODivRepository::repositoryWithPath(detached);
    ASSERT_TRUE(QDir(detached + "/.git").removeRecursively());
    ErrorPtr error;
    EXPECT_FALSE(ZODivBranchCommands::head(vanished, &error));
    EXPECT_TRUE(error);
}
