/*
 * Builds real git clones and checks which push targets and pull sources a branch is offered, and
 * which of them is marked as the default. Each test starts from a freshly seeded bare remote;
 * cloneWith then makes a clone that knows it under three remote names, applies a row's git
 * commands and reloads the record. The lists are read from that record, so branches and
 * configuration have to be in place before the reload. Entries are compared by title, with an
 * empty string standing for no default.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitActionController.h"
#include "VLGitBranch.h"
#include "VLGitPullSource.h"
#include "VLGitPushTarget.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"

#include <QUrl>

namespace {

// Clones of a bare remote with "main" and "topic", also known as the remotes "r10" and "r2": what
// each list offers a branch, and which entry it takes by default.
class PushTargets : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"branch", "topic"}, "seed");
        // The push names the URL, so the seed needs no remote of its own. Both branches must be
        // there before cloneWith runs, or refs such as origin/topic would not exist in the clones.
        folders.git({"push", "-q", QUrl::fromLocalFile(remote).toString(), "main", "topic"}, "seed");
    }

    // Returns a record whose reload has finished. The name must be new within a test, because git
    // refuses to clone into a folder that already has content.
    std::shared_ptr<VLGitRepository> cloneWith(const QString& name, const QList<QStringList>& commands)
    {
        folders.git({"clone", "-q", QUrl::fromLocalFile(remote).toString(), name});
        // r10 comes first both in the order of adding and in a comparison character by character,
        // so a list with r2 ahead of it must have compared the numbers.
        for (const char* other : {"r10", "r2"}) {
            folders.git({"remote", "add", QString::fromLatin1(other), QUrl::fromLocalFile(remote).toString()},
                        name);
            folders.git({"fetch", "-q", QString::fromLatin1(other)}, name);
        }
        // These run after the fetches because they check out refs such as r10/topic, which do not
        // exist in the clone before.
        for (const QStringList& command : commands)
            folders.git(command, name);
        auto record = makeRecord(name);
        bool done = false;
        VLGitActionController::actionControllerWithRepository(record)->performReloadActionWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { done = true; });
        // The completion writes to the local done, so the wait has to end before this function
        // returns. It is an EXPECT because gtest's ASSERT macros do not compile in a function that
        // returns a value.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        drainMainQueue();
        return record;
    }

    QString remote;
};

// Joins the titles of the entries whose flag is set. None gives an empty string and two give
// "a,b", so one comparison shows both that the right entry is flagged and that no second one is.
template <class Entry> QString flagged(const QList<Entry>& entries, bool (Entry::*flag)() const)
{
    QStringList titles;
    for (const Entry& entry : entries)
        if ((entry.*flag)())
            titles.append(entry.title());
    return titles.join(u',');
}

} // namespace

TEST_F(PushTargets, theTrackedPlaceIsTheDefaultAndOtherwiseTheSameNameOnTheMostRelevantRemote)
{
    // A row gives the commands that set up the clone, then the expected first title, flagged
    // targets, last title and flagged pull sources. In the row tracking the second remote's
    // branch, for instance, the list still begins with origin/main, while r10/topic is the flagged
    // target, the last entry and the flagged source.
    const struct {
        const char* what;
        QList<QStringList> commands;
        const char* firstTarget;
        const char* preferredTargets;
        const char* lastTarget;
        const char* defaultSources;
    } cases[] = {
        {"untracked, on every remote: origin's",
         {{"checkout", "-q", "--no-track", "-b", "topic", "origin/topic"}},
         "origin/main",
         "origin/topic",
         "r10/topic",
         ""},
        {"untracked, no origin: 2 sorts before 10",
         {{"checkout", "-q", "--no-track", "-b", "topic", "origin/topic"}, {"remote", "remove", "origin"}},
         "r2/main",
         "r2/topic",
         "r10/topic",
         ""},
        {"tracking the second remote's branch",
         {{"checkout", "-q", "--track", "-b", "topic", "r10/topic"}},
         "origin/main",
         "r10/topic",
         "r10/topic",
         "r10/topic"},
        {"tracking a branch of another name: git's \"simple\" pushes nowhere",
         {{"checkout", "-q", "-b", "fix", "origin/main"}},
         "origin/main",
         "",
         "r10/topic",
         "origin/main"},
        {"tracking a branch of another name with push.default upstream: to it",
         {{"checkout", "-q", "-b", "fix", "origin/main"}, {"config", "push.default", "upstream"}},
         "origin/main",
         "origin/main",
         "r10/topic",
         "origin/main"},
        {"remote.pushDefault with push.default current: the same name there, pulled from the upstream",
         {{"checkout", "-q", "--track", "-b", "topic", "origin/topic"},
          {"config", "remote.pushDefault", "r2"},
          {"config", "push.default", "current"}},
         "origin/main",
         "r2/topic",
         "r10/topic",
         "origin/topic"},
        {"another remote has push refspecs: nothing preferred",
         {{"checkout", "-q", "--track", "-b", "topic", "r10/topic"},
          {"config", "remote.r2.push", "refs/heads/*:refs/heads/*"}},
         "r2 (refs/heads/*:refs/heads/*)",
         "",
         "r10/topic",
         "r10/topic"},
        {"the tracked remote has push refspecs: its own settings",
         {{"checkout", "-q", "--track", "-b", "topic", "r2/topic"},
          {"config", "--add", "remote.r2.push", "refs/heads/topic:refs/heads/topic"},
          {"config", "--add", "remote.r2.push", "refs/tags/*:refs/tags/*"}},
         "r2 (refs/heads/topic:refs/heads/topic refs/tags/*:refs/tags/*)",
         "r2 (refs/heads/topic:refs/heads/topic refs/tags/*:refs/tags/*)",
         "r10/topic",
         "r2/topic"},
        {"tracking a local branch: to and from it",
         {{"checkout", "-q", "--track", "-b", "work", "main"}},
         "origin/main",
         "main",
         "main",
         "main"},
    };
    int row = 0;
    for (const auto& test : cases) {
        // The counter gives each row a folder of its own, clone0, clone1 and so on, so no row sees
        // the configuration of another.
        const auto record = cloneWith(QStringLiteral("clone%1").arg(row++), test.commands);
        const auto targets = VLGitPushTarget::allPushTargetsForHeadBranchOfRepository(*record);
        // Has to stop the test, since first() and last() must not be called on an empty list.
        ASSERT_FALSE(targets.isEmpty()) << test.what;
        EXPECT_EQ(targets.first().title().toStdString(), test.firstTarget) << test.what;
        EXPECT_EQ(targets.last().title().toStdString(), test.lastTarget) << test.what;
        EXPECT_EQ(flagged(targets, &VLGitPushTarget::isPreferredPushTarget).toStdString(),
                  test.preferredTargets)
            << test.what;
        // The default asked for directly must agree with the flag in the list. An empty result is
        // turned into "", which is what the rows without a preferred target hold.
        const auto preferred = VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(*record);
        EXPECT_EQ(preferred ? preferred->title().toStdString() : std::string(), test.preferredTargets)
            << test.what;
        EXPECT_EQ(flagged(VLGitPullSource::allPullSourcesForHeadBranchOfRepository(*record),
                          &VLGitPullSource::isDefaultPullSource)
                      .toStdString(),
                  test.defaultSources)
            << test.what;
    }
}

TEST_F(PushTargets, aRemoteBranchGoesToItsNameOnTheRemoteAndARepositoryWithoutRemotesHasNoPlace)
{
    const auto record =
        cloneWith(QStringLiteral("clone"), {{"checkout", "-q", "--track", "-b", "work", "main"}});
    // Tracking the local main puts a local entry at the end of the list. The first and last
    // targets then share the refspec refs/heads/main, and the empty remote() is what tells the
    // local one apart.
    const auto targets = VLGitPushTarget::allPushTargetsForHeadBranchOfRepository(*record);
    ASSERT_FALSE(targets.isEmpty());
    EXPECT_EQ(targets.first().pushRefSpec(), "refs/heads/main") << "origin/main, where origin has it";
    EXPECT_EQ(targets.last().pushRefSpec(), "refs/heads/main") << "the local main";
    EXPECT_FALSE(targets.last().remote());

    // A repository made without a clone has no remote and its branch tracks nothing, so both lists
    // and both defaults must be empty, not merely unflagged.
    folders.makeRepository(QStringLiteral("alone"));
    const auto alone = makeRecord("alone");
    bool done = false;
    VLGitActionController::actionControllerWithRepository(alone)->performReloadActionWithOptions(
        VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { done = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
    EXPECT_TRUE(VLGitPushTarget::allPushTargetsForHeadBranchOfRepository(*alone).isEmpty());
    EXPECT_TRUE(VLGitPullSource::allPullSourcesForHeadBranchOfRepository(*alone).isEmpty());
    EXPECT_FALSE(VLGitPushTarget::defaultPushTargetForHeadBranchOfRepository(*alone));
    EXPECT_FALSE(VLGitPullSource::defaultPullSourceForHeadBranchOfRepository(*alone));
}
