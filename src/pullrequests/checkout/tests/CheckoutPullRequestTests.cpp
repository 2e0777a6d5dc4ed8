#include "PullRequestForkFixture.h"
#include "RepositoryFingerprint.h"
#include "VLGitActionController.h"
#include "VLGitBranchManager.h"
#include "VLGitCheckoutPullRequestAction.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemotesManagers.h"

#include <QDir>

namespace {

class CheckoutPullRequest : public PullRequestForkFixture {
protected:
    void SetUp() override
    {
        PullRequestForkFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        reloadBranches();
    }
    void reloadBranches()
    {
        std::optional<ErrorPtr> outcome;
        VLGitBranchManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& error) { outcome = error; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 30000));
        drainMainQueue();
    }
    void reloadRemotes()
    {
        std::optional<ErrorPtr> outcome;
        VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(
            [&](const ErrorPtr& error) { outcome = error; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 30000));
        drainMainQueue();
    }
    std::shared_ptr<VLGitCheckoutPullRequestAction>
    checkout(const QString& targetRefName, ErrorPtr* error,
             const std::optional<VLGitAutoStashAnswer>& stashAnswer = std::nullopt)
    {
        auto action =
            std::make_shared<VLGitCheckoutPullRequestAction>(pullRequest, ada, targetRefName, record);
        action->setAutoStashAnswer(stashAnswer);
        std::optional<ErrorPtr> outcome;
        VLGitActionController::sharedControllerForRepository(record)->performAction(
            action, [&](const ErrorPtr& ended) { outcome = ended; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
        drainMainQueue();
        *error = outcome.value_or(nullptr);
        return action;
    }
    QString headName() const { return QString::fromUtf8(git({"symbolic-ref", "-q", "HEAD"})).trimmed(); }

    const QString target = QStringLiteral("pullrequests/ann/fix/login");
};

} // namespace

// Not here yet: the head is fetched from the fork over http straight into the new branch, which
// is checked out and known to the model.
TEST_F(CheckoutPullRequest, aForkHeadThatIsNotLocalIsFetchedIntoTheBranchAndCheckedOut)
{
    ErrorPtr error;
    const auto action = checkout(target, &error);
    ASSERT_FALSE(error) << describe(error);
    EXPECT_TRUE(action->didFetch());
    EXPECT_EQ(refHash(QStringLiteral("refs/heads/") + target), forkHead);
    EXPECT_EQ(headName(), QStringLiteral("refs/heads/") + target);
    ASSERT_TRUE(record->headBranch());
    EXPECT_EQ(record->headBranch()->refName(), target);
    EXPECT_TRUE(git({"status", "--porcelain"}).isEmpty());
}

// Already here (by an abbreviated hash too): the branch is made at that commit and no request
// reaches the fork, which is not even reachable now, or was deleted since (no fork record) where
// nothing else keeps the head: the checkout needed the fork all the same and failed.
TEST_F(CheckoutPullRequest, aForkHeadThatIsLocalIsCheckedOutWithoutTheNetwork)
{
    git({"fetch", "-q", folders.path("ann"), "fix/login"});
    pullRequest->branch()->setCommitHash(forkHead.left(12).toUpper());
    const QList<std::pair<const char*, std::function<void()>>> cases{
        {"fork out of reach",
         [&] { fork->setCloneURL(QUrl(QStringLiteral("http://127.0.0.1:1/git/fork.git"))); }},
        {"fork deleted", [&] { pullRequest->branch()->setRepository(nullptr); }},
    };
    for (const auto& [name, change] : cases) {
        change();
        save();
        ErrorPtr error;
        const auto action = checkout(target, &error);
        ASSERT_FALSE(error) << name << describe(error);
        EXPECT_TRUE(action->didCreateBranch()) << name;
        EXPECT_FALSE(action->didFetch()) << name;
        EXPECT_EQ(refHash(QStringLiteral("refs/heads/") + target), forkHead) << name;
        EXPECT_EQ(headName(), QStringLiteral("refs/heads/") + target) << name;
        git({"checkout", "-q", "main"});
        git({"branch", "-q", "-D", target});
        reloadBranches();
    }
}

// HEAD on a branch that tracks the fork's branch, a commit behind it: the head goes into the new
// branch, and that branch is what is checked out, not the one HEAD was on.
TEST_F(CheckoutPullRequest, theNewBranchIsCheckedOutWhenHEADTracksTheForksBranch)
{
    git({"remote", "add", "ann", forkURL});
    git({"fetch", "-q", "ann"});
    git({"checkout", "-q", "-b", "fix/login", "--track", "ann/fix/login"});
    git({"reset", "-q", "--hard", "HEAD~1"});
    reloadRemotes();
    ASSERT_TRUE(record->remoteForName(QStringLiteral("ann")));
    record->remoteForName(QStringLiteral("ann"))->setServiceRepository(fork);
    save();
    reloadBranches();
    ErrorPtr error;
    const auto action = checkout(target, &error);
    ASSERT_FALSE(error) << describe(error);
    ASSERT_TRUE(action->localBranch()) << "HEAD tracks the fork's branch";
    EXPECT_EQ(headName(), QStringLiteral("refs/heads/") + target);
    EXPECT_EQ(hash(QStringLiteral("HEAD")), forkHead);
    EXPECT_EQ(hash(QStringLiteral("fix/login")), hash(QStringLiteral("ann/fix/login~1")));
}

// Local changes the user agreed to stash stay where they are, staged and unstaged, when the
// fork's server is down: the head is fetched before anything is stashed.
TEST_F(CheckoutPullRequest, aForkThatCannotBeReachedLeavesTheLocalChangesWhereTheyWere)
{
    folders.writeFile("repo/README.md", "staged\n");
    git({"add", "README.md"});
    folders.writeFile("repo/README.md", "staged, then changed\n");
    folders.writeFile("repo/notes.txt", "untracked\n");
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    server.stop();
    ErrorPtr error;
    const auto action =
        checkout(target, &error, VLGitAutoStashAnswer{true, QStringLiteral("Before #1"), false});
    EXPECT_TRUE(error);
    EXPECT_FALSE(action->didFetch());
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
    EXPECT_EQ(after, before) << before.differences(after).join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(server.resume());

    // With the server back, the same answer stashes the changes and checks the head out.
    checkout(target, &error, VLGitAutoStashAnswer{true, QStringLiteral("Before #1"), false});
    ASSERT_FALSE(error) << describe(error);
    EXPECT_EQ(hash(QStringLiteral("HEAD")), forkHead);
    EXPECT_TRUE(git({"status", "--porcelain", "--untracked-files=no"}).isEmpty());
    EXPECT_TRUE(git({"stash", "list"}).contains("Before #1"));
}

// A head "hash" that is no hexadecimal text never reaches git: the head is fetched instead, and
// git never read it as an option.
TEST_F(CheckoutPullRequest, aHeadHashThatIsNoHashIsNeverGivenToGit)
{
    pullRequest->branch()->setCommitHash(QStringLiteral("--output=x"));
    save();
    ErrorPtr error;
    const auto action = checkout(target, &error);
    ASSERT_FALSE(error) << describe(error);
    EXPECT_TRUE(action->didFetch());
    EXPECT_EQ(refHash(QStringLiteral("refs/heads/") + target), forkHead);
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
    EXPECT_FALSE(QFile::exists(folders.path("repo/.git/x")));
}

// What cannot work fails with its reason before anything changes: no stash, no branch, HEAD
// where it was.
TEST_F(CheckoutPullRequest, aCheckoutThatCannotWorkFailsAndChangesNothing)
{
    const QStringList before = refs();
    struct Case {
        const char* name;
        QString targetRefName;
        std::function<void()> change;
    };
    const QList<Case> cases{
        {"colon", QStringLiteral("a:b"), {}},
        {"pattern", QStringLiteral("*"), {}},
        {"option", QStringLiteral("-u"), {}},
        {"no clone URL", target, [&] { fork->setCloneURL(QUrl()); }},
        {"file URL", target, [&] { fork->setCloneURL(QUrl::fromLocalFile(folders.path("ann"))); }},
        {"no fork record", target, [&] { pullRequest->branch()->setRepository(nullptr); }},
    };
    for (const Case& c : cases) {
        if (c.change)
            c.change();
        save();
        ErrorPtr error;
        checkout(c.targetRefName, &error);
        EXPECT_TRUE(error) << c.name;
        EXPECT_FALSE(error && error->localizedFailureReason().isEmpty()) << c.name << describe(error);
        EXPECT_EQ(refs(), before) << c.name;
        EXPECT_EQ(headName(), QStringLiteral("refs/heads/main")) << c.name;
    }
}
