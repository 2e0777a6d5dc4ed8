/*
 * Checks the queries a repository record answers about its branches, remotes, tags, stashes,
 * submodules and contributors: sort orders, lookups, search filtering, Git flow matching and
 * upstream tracking. Before a test runs, the fixture opens a store and makes one repository
 * record; helpers then insert related records and link them through named to-many relations. Lists
 * are compared as strings taken from revision() or name(), while single results are mostly
 * compared by pointer, so a lookup must return the very object that was inserted. The tests do not
 * save the context, so the queries have to see unsaved changes.
 */
#include "StoreFixture.h"

#include "VLGitBranch.h"
#include "VLGitContributor.h"
#include "VLGitFlowConfig.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLServiceRepository.h"

#include <algorithm>

namespace {

// Shared setup and record builders. The builders link to whatever the repository member points at
// when they are called, so a test can redirect them by assigning another record.
class Queries : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        // The record below needs a working mainContext(), so the store comes first. A fatal
        // failure in SetUp also makes GoogleTest skip the test body.
        ASSERT_TRUE(initializeStore());
        repository = VLGitRepository::repositoryWithFileURL(
            QUrl::fromLocalFile(QStringLiteral("/srv/project")), mainContext());
    }

    // Takes the short name and derives the rest: "main" is stored as refs/heads/main with commit
    // hash "c-main". Without the link to the repository the sort and lookup queries would have no
    // branch to find.
    std::shared_ptr<VLGitBranch> addBranch(const QString& name)
    {
        auto branch = VLGitBranch::branchWithFullRefName(QStringLiteral("refs/heads/") + name, mainContext());
        branch->setCommitHash(QStringLiteral("c-") + name);
        repository->addToMany(QStringLiteral("branches"), branch);
        return branch;
    }

    // Remote branches hang off their remote, not directly off the repository, so repository-wide
    // queries must go through the remotes. With name "origin" and branch "main" the ref becomes
    // refs/remotes/origin/main.
    std::shared_ptr<VLGitRemote> addRemote(const QString& name, const QStringList& branchNames = {})
    {
        auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        repository->addToMany(QStringLiteral("remotes"), remote);
        for (const QString& branchName : branchNames) {
            auto branch = mainContext().insert<VLGitRemoteBranch>();
            branch->setFullRefName(QStringLiteral("refs/remotes/%1/%2").arg(name, branchName));
            remote->addToMany(QStringLiteral("branches"), branch);
        }
        return remote;
    }

    // The hash is "t-" plus the name, so tag "v1" has hash "t-v1"; the search filter test puts
    // that hash in its exclusion list.
    std::shared_ptr<VLGitTag> addTag(const QString& name)
    {
        auto tag = VLGitTag::tagWithFullRefName(QStringLiteral("refs/tags/") + name, mainContext());
        tag->setCommitHash(QStringLiteral("t-") + name);
        repository->addToMany(QStringLiteral("tags"), tag);
        return tag;
    }

    // Index 2 gives hash "s2" and ref name stash@{2}, so a test can address the same stash by
    // position, hash or name.
    std::shared_ptr<VLGitStash> addStash(qint64 index)
    {
        auto stash = VLGitStash::stashWithCommitHash(QStringLiteral("s%1").arg(index), mainContext());
        stash->setFullRefName(QStringLiteral("stash@{%1}").arg(index));
        stash->setIndex(index);
        repository->addToMany(QStringLiteral("stashes"), stash);
        return stash;
    }

    // Turns refs into strings through revision(), which the expectations below show as "main" for
    // a branch, "origin/main" for a remote branch, "v1" for a tag and the commit hash for a
    // detached HEAD.
    template <class T> static QStringList refNames(const QList<std::shared_ptr<T>>& refs)
    {
        QStringList names;
        for (const auto& ref : refs)
            names.append(ref->revision());
        return names;
    }

    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

// Expected order: the detached HEAD, then main, master and develop, then the remaining names
// without regard to case. So "develop" precedes "Bugfix" by rank, while "Bugfix" precedes
// "feature/x" by name. Digit runs count as numbers, which puts release-2 before release-10.
TEST_F(Queries, branchRelevanceOrderIsRankThenNameWhateverTheInsertionOrder)
{
    const struct {
        QStringList names;
        bool detached;
        QStringList expected;
    } cases[] = {
        {{"feature/x", "develop", "Bugfix", "master", "main"},
         true,
         {"c-detached", "main", "master", "develop", "Bugfix", "feature/x"}},
        {{"next", "development", "dev", "develop", "zeta"},
         false,
         {"dev", "develop", "development", "next", "zeta"}},
        {{"release-10", "release-2", "Release-3"}, false, {"release-2", "Release-3", "release-10"}},
    };
    for (const auto& testCase : cases) {
        // Running each list forwards and backwards shows that the result comes from the sort and
        // not from the order of insertion.
        for (bool reversed : {false, true}) {
            // Each pass needs an empty repository, or branches of the previous pass would show up
            // in the result. The URL is the same every time, so this relies on the call making a
            // new record instead of returning the earlier one.
            repository = VLGitRepository::repositoryWithFileURL(
                QUrl::fromLocalFile(QStringLiteral("/srv/case")), mainContext());
            QStringList names = testCase.names;
            if (reversed)
                std::reverse(names.begin(), names.end());
            for (const QString& name : names)
                addBranch(name);
            // The detached HEAD is inserted last in both directions but expected first, so its
            // place can't come from insertion.
            if (testCase.detached) {
                auto detached = VLGitBranch::detachedHEADBranchRefWithCommitHash(QStringLiteral("c-detached"),
                                                                                 mainContext());
                repository->addToMany(QStringLiteral("branches"), detached);
            }
            EXPECT_EQ(refNames(repository->allBranchesSortedByRelevance()), testCase.expected)
                << testCase.names.join(',').toStdString();
        }
    }
}

// Sorting by name ignores case and compares digit runs by value: 1, 2, 10 for the branches and 1,
// 9, 10 for the tags. A plain string comparison would put "v10" before "v9".
TEST_F(Queries, namesListInNameOrderWithDigitRunsByValue)
{
    for (const char* name : {"release-10", "Release-1", "release-2"})
        addBranch(QString::fromLatin1(name));
    for (const char* name : {"v10", "v9", "V1.0"})
        addTag(QString::fromLatin1(name));
    EXPECT_EQ(refNames(repository->allBranchesSortedByName()),
              (QStringList{"Release-1", "release-2", "release-10"}));
    EXPECT_EQ(refNames(repository->allTagsSortedByName()), (QStringList{"V1.0", "v9", "v10"}));
}

TEST_F(Queries, theDefaultRemoteIsOriginElseTheFirstByName)
{
    // Without remotes the result is null.
    EXPECT_FALSE(repository->defaultRemote());
    addRemote(QStringLiteral("zeta"));
    addRemote(QStringLiteral("Beta"));
    const auto alpha = addRemote(QStringLiteral("alpha"));
    // "alpha" wins although it was added last. A case-sensitive comparison would choose "Beta",
    // because capital letters sort before small ones.
    EXPECT_EQ(repository->defaultRemote(), alpha);
    // Unlike defaultRemote(), originRemote() has no fallback and stays null until a remote has
    // that name.
    EXPECT_FALSE(repository->originRemote());

    const auto origin = addRemote(QStringLiteral("origin"));
    EXPECT_EQ(repository->defaultRemote(), origin);
    EXPECT_EQ(repository->originRemote(), origin);
    QStringList names;
    for (const auto& remote : repository->allRemotesSortedByRelevance())
        names.append(remote->name());
    EXPECT_EQ(names, (QStringList{"origin", "alpha", "Beta", "zeta"}));
}

// The remote decides first and the branch rank second: origin/feature comes before upstream/main
// although "main" outranks "feature". Inserting upstream first rules out insertion order as the
// cause.
TEST_F(Queries, remoteBranchesFollowTheirRemotesInRelevanceOrder)
{
    addRemote(QStringLiteral("upstream"), {"topic", "main"});
    addRemote(QStringLiteral("origin"), {"feature", "develop", "master", "main"});
    EXPECT_EQ(refNames(repository->allRemoteBranchesSortedByRelevance()),
              (QStringList{"origin/main", "origin/master", "origin/develop", "origin/feature",
                           "upstream/main", "upstream/topic"}));
    EXPECT_EQ(repository->allRemoteBranchNames().size(), 6);
    // The assertion stops the test on null, since the next statement dereferences the same lookup.
    ASSERT_TRUE(repository->remoteBranchForRefName(QStringLiteral("upstream/topic")));
    EXPECT_EQ(repository->remoteBranchForRefName(QStringLiteral("upstream/topic"))->localRefName(),
              QStringLiteral("topic"));
}

TEST_F(Queries, stashesAreOrderedByIndexAndFoundAmongTheRefs)
{
    EXPECT_FALSE(repository->lastStash());
    // Inserted as 2, 0, 1 so that neither the first nor the last insertion is the expected answer.
    // Git gives the newest stash index 0, hence lastStash() must return that one.
    addStash(2);
    const auto newest = addStash(0);
    addStash(1);
    EXPECT_EQ(repository->lastStash(), newest);
    EXPECT_EQ(repository->allStashNames(), (QStringList{"stash@{0}", "stash@{1}", "stash@{2}"}));
    // Stash names lack the refs/ prefix that branches and tags carry here, yet the general ref
    // lookup has to find them too.
    EXPECT_EQ(repository->refForFullRefName(QStringLiteral("stash@{0}")), newest);
    EXPECT_EQ(repository->stashForCommitHash(QStringLiteral("s0")), newest);
    // Hashes are compared with regard to case, unlike the ordering of names.
    EXPECT_FALSE(repository->stashForCommitHash(QStringLiteral("S0")));
}

TEST_F(Queries, lookupsFindTheFirstMatchAndCompareNamesUnicodeAware)
{
    // Stored with a single precomposed e-acute and looked up below as "e" plus a combining accent:
    // 4 against 5 UTF-16 units. They match only if the comparison honours Unicode canonical
    // equivalence; comparing code units would miss the branch.
    const auto branch = addBranch(QStringLiteral("caf\u00e9"));
    const auto head = addBranch(QStringLiteral("main"));
    head->setHead(true);
    const auto tag = addTag(QStringLiteral("v1"));
    EXPECT_EQ(repository->branchForRefName(QStringLiteral("cafe\u0301")), branch);
    EXPECT_EQ(repository->branchForFullRefName(QStringLiteral("refs/heads/main")), head);
    EXPECT_EQ(repository->headBranch(), head);
    EXPECT_EQ(repository->tagForRefName(QStringLiteral("v1")), tag);
    EXPECT_EQ(repository->refForFullRefName(QStringLiteral("refs/tags/v1")), tag);
    EXPECT_FALSE(repository->refForFullRefName(QStringLiteral("refs/tags/v2")));
    // The prefix is matched against the short name: "ma" finds "main", while the full name starts
    // with "refs/heads/".
    EXPECT_EQ(repository->branchesWithPrefix(QStringLiteral("ma")),
              (QList<std::shared_ptr<VLGitBranch>>{head}));
}

TEST_F(Queries, theSearchFilterExcludesOnlyLocalBranchesWithoutATerm)
{
    addBranch(QStringLiteral("main"));
    addBranch(QStringLiteral("topic"));
    addRemote(QStringLiteral("origin"), {"main"});
    addTag(QStringLiteral("v1"));
    // Names one ref of each kind, the tag by its hash, to show which kinds the exclusion reaches.
    const QStringList excluded{"main", "origin/main", "t-v1"};
    // With no term the exclusion removes local "main" but leaves origin/main and v1 in place.
    // Results come as local branches, then remote branches, then tags.
    EXPECT_EQ(refNames(repository->allRefsFilteredBySearchTerm(QString(), excluded)),
              (QStringList{"topic", "origin/main", "v1"}));
    // The term's letters must occur in order but need not touch: t-o-p-i-c and o-r-i-gin/main both
    // contain o followed by i, although neither contains "oi".
    EXPECT_EQ(refNames(repository->allRefsFilteredBySearchTerm(QStringLiteral("oi"), {})),
              (QStringList{"topic", "origin/main"}));
    // "mn" would match both "main" and "origin/main". The empty result shows that with a term the
    // exclusion covers the remote branch as well.
    EXPECT_EQ(refNames(repository->allRefsFilteredBySearchTerm(QStringLiteral("mn"), excluded)),
              QStringList());
}

TEST_F(Queries, gitFlowBranchesNeedAnEnabledConfigurationWithTheirPrefix)
{
    addBranch(QStringLiteral("feature/login"));
    addBranch(QStringLiteral("hotfix/1.0.1"));
    addBranch(QStringLiteral("main"));
    // Without a configuration nothing counts as a feature branch, even when its name looks like
    // one.
    EXPECT_TRUE(repository->allGitFlowFeatureBranches().isEmpty());

    const auto config = VLGitFlowConfig::gitFlowConfigWithManagedObjectContext(mainContext());
    config->setFeatureBranchPrefix(QStringLiteral("feature/"));
    repository->setGitFlowConfig(config);
    EXPECT_EQ(refNames(repository->allGitFlowFeatureBranches()), (QStringList{"feature/login"}));
    // hotfix/1.0.1 exists, but the configuration has been given no hotfix prefix, so it isn't
    // matched.
    EXPECT_TRUE(repository->allGitFlowHotfixBranches().isEmpty());
    // Looks up the part after the prefix: "feature/" plus "login" names the branch feature/login.
    // gitFlowRefName() goes the other way and is empty for a branch outside the prefix.
    const auto login = repository->gitFlowFeatureBranchForName(QStringLiteral("login"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->gitFlowRefName(), QStringLiteral("login"));
    EXPECT_TRUE(repository->branchForRefName(QStringLiteral("main"))->gitFlowRefName().isEmpty());

    config->setMasterBranch(QStringLiteral("main"));
    EXPECT_TRUE(repository->branchForRefName(QStringLiteral("main"))->isGitFlowMasterBranch());
    EXPECT_FALSE(repository->branchForRefName(QStringLiteral("main"))->isGitFlowDevelopBranch())
        << "no develop branch is configured";
    EXPECT_FALSE(login->isGitFlowMasterBranch());
}

// The upstream of a branch: an SVN binding wins over the tracked refs; a local upstream has no remote.
TEST_F(Queries, aBranchTracksItsFirstTrackedRefUnlessBoundToSVN)
{
    const auto topic = addBranch(QStringLiteral("topic"));
    const auto main = addBranch(QStringLiteral("main"));
    EXPECT_FALSE(topic->isTracking());
    EXPECT_FALSE(topic->trackedRef());

    // Adding the tracked ref also has to maintain the inverse: main then lists topic among the
    // refs that track it.
    topic->addTrackedRefsObject(main);
    EXPECT_TRUE(topic->isTracking());
    EXPECT_TRUE(topic->isTrackingLocalBranch());
    EXPECT_EQ(main->allTrackingRefs(), (QList<std::shared_ptr<VLGitRef>>{topic}));

    // This remote isn't attached to the repository; the lookup at the end goes through the
    // remote's own branches.
    const auto remote = mainContext().insert<VLGitRemote>();
    remote->setName(QStringLiteral("svn"));
    const auto svnBranch = mainContext().insert<VLGitRemoteBranch>();
    svnBranch->setFullRefName(QStringLiteral("refs/remotes/svn/trunk"));
    remote->addToMany(QStringLiteral("branches"), svnBranch);
    // The tracked ref to main is still set here, so the results below show which of the two has
    // priority.
    topic->setTrackedSVNRemoteBranch(svnBranch);
    EXPECT_TRUE(topic->isTrackingSVN());
    EXPECT_EQ(topic->trackedRef(), svnBranch);
    EXPECT_FALSE(topic->isTrackingLocalBranch());
    EXPECT_EQ(remote->remoteBranchForFullRefName(QStringLiteral("refs/remotes/svn/trunk")), svnBranch);

    // Both have to be cleared before the branch stops tracking, because main is still in the
    // tracked refs. Removing them empties main's inverse list too.
    topic->setTrackedSVNRemoteBranch(nullptr);
    topic->removeAllTrackedRefs();
    EXPECT_FALSE(topic->isTracking());
    EXPECT_TRUE(main->allTrackingRefs().isEmpty());
}

TEST_F(Queries, submodulesContributorsAndServiceRemotesReadTheirRelations)
{
    // lib10 goes in first, yet Lib2 must come out first: case is ignored and 2 is less than 10.
    for (const char* name : {"lib10", "Lib2"}) {
        auto submodule = mainContext().insert<VLGitSubmodule>();
        submodule->setName(QString::fromLatin1(name));
        submodule->setPath(QStringLiteral("vendor/") + QString::fromLatin1(name));
        repository->addToMany(QStringLiteral("submodules"), submodule);
    }
    EXPECT_EQ(repository->allSubmodulesSortedByName().first()->name(), QStringLiteral("Lib2"));
    ASSERT_TRUE(repository->submoduleForPath(QStringLiteral("vendor/lib10")));
    EXPECT_EQ(repository->submoduleForPath(QStringLiteral("vendor/lib10"))->name(), QStringLiteral("lib10"));

    // Each contributor gets one of the two counts. The author and committer lists are told apart
    // by those counts, so neither person may appear in both.
    const auto author = mainContext().insert<VLGitContributor>();
    author->setNumberOfAuthoredCommits(3);
    const auto committer = mainContext().insert<VLGitContributor>();
    committer->setNumberOfCommittedCommits(1);
    repository->addToMany(QStringLiteral("contributors"), author);
    repository->addToMany(QStringLiteral("contributors"), committer);
    EXPECT_EQ(repository->allAuthorContributors(), (QList<std::shared_ptr<VLGitContributor>>{author}));
    EXPECT_EQ(repository->allCommitterContributors(), (QList<std::shared_ptr<VLGitContributor>>{committer}));

    const auto serviceRepository = mainContext().insert<VLServiceRepository>();
    const auto linked = addRemote(QStringLiteral("origin"));
    // Stays without a service repository, so the query has something to leave out.
    addRemote(QStringLiteral("other"));
    linked->setServiceRepository(serviceRepository);
    EXPECT_EQ(repository->allRemotesForServiceRepository(serviceRepository),
              (QList<std::shared_ptr<VLGitRemote>>{linked}));
}
