#include "PullRequestForkFixture.h"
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
    std::shared_ptr<VLGitCheckoutPullRequestAction> checkout(const QString& targetRefName, ErrorPtr* error)
    {
        auto action =
            std::make_shared<VLGitCheckoutPullRequestAction>(pullRequest, ada, targetRefName, record);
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
// reaches the fork, which is not even reachable now.
TEST_F(CheckoutPullRequest, aForkHeadThatIsLocalIsCheckedOutWithoutTheNetwork)
{
    git({"fetch", "-q", folders.path("ann"), "fix/login"});
    fork->setCloneURL(QUrl(QStringLiteral("http://127.0.0.1:1/git/fork.git")));
    pullRequest->branch()->setCommitHash(forkHead.left(12).toUpper());
    save();
    ErrorPtr error;
    const auto action = checkout(target, &error);
    ASSERT_FALSE(error) << describe(error);
    EXPECT_TRUE(action->didCreateBranch());
    EXPECT_FALSE(action->didFetch());
    EXPECT_EQ(refHash(QStringLiteral("refs/heads/") + target), forkHead);
    EXPECT_EQ(headName(), QStringLiteral("refs/heads/") + target);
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
