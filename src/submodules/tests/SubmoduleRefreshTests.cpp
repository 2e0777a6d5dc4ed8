/*
 * Changes submodules with git and checks which records a reload inserts, updates or deletes, and
 * what they then say. A test sets up its submodules, reloads once to have records, changes
 * something on disk and reloads again, comparing the posted changeset by object ids. Records
 * needed for that comparison are fetched before the change, as a name may no longer find them
 * afterwards.
 */
#include "SubmodulesFixture.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"

#include <QDir>

namespace {

using Refresh = SubmodulesFixture;

// A set, because the order within a changeset does not matter. The pointers must not be null, as
// objectID() is called on each.
QSet<ObjectID> ids(std::initializer_list<std::shared_ptr<VLGitSubmodule>> submodules)
{
    QSet<ObjectID> result;
    for (const auto& submodule : submodules)
        result.insert(submodule->objectID());
    return result;
}

} // namespace

TEST_F(Refresh, firstRefreshInsertsEveryRecordAndASecondOneFindsNothingNew)
{
    ASSERT_FALSE(add("lib"));
    ASSERT_FALSE(add("other"));
    // Written to the superproject's .git/config and not to .gitmodules, so it must show up in the
    // custom options and from there in the effective strategy.
    folders.git({"config", "submodule.lib.update", "rebase"}, "repo");

    const auto first = reload();
    ASSERT_TRUE(first);
    const auto lib = submodule("lib");
    ASSERT_TRUE(lib);
    // Both submodules were added before the first reload, so they arrive as insertions and none as
    // an update.
    EXPECT_EQ(first->insertedObjectIDs(), ids({lib, submodule("other")}));
    EXPECT_TRUE(first->updatedObjectIDs().isEmpty());
    EXPECT_EQ(lib->path(), "lib");
    EXPECT_EQ(lib->url(), libraryURL);
    EXPECT_EQ(lib->remoteUrl(), libraryURL);
    EXPECT_EQ(lib->status(), VLGitSubmoduleStatus::Clean);
    EXPECT_EQ(lib->commitHash(), lib->indexCommitHash());
    EXPECT_EQ(lib->defaultConfig()->path(), "lib");
    EXPECT_EQ(lib->defaultConfig()->url(), libraryURL);
    EXPECT_EQ(lib->customConfig()->updateStrategy(), VLGitSubmoduleUpdateStrategy::Rebase);
    EXPECT_EQ(lib->updateStrategy(), VLGitSubmoduleUpdateStrategy::Rebase);
    ASSERT_TRUE(lib->submoduleRepository());
    EXPECT_TRUE(lib->submoduleRepository()->isValid());
    // Compared by id, so it does not matter whether the two are the same object in memory.
    EXPECT_EQ(lib->submoduleRepository()->parentRepository()->objectID(), record->objectID());

    // Unchanged: nothing to announce.
    EXPECT_FALSE(reload());
}

TEST_F(Refresh, followsEachChangeOfASubmoduleInGit)
{
    // One submodule for each kind of change, named after it, so that the changes cannot mix.
    for (const char* path : {"ahead", "behind", "gone", "deinit", "renamed", "local"})
        ASSERT_FALSE(add(path)) << path;
    folders.git({"commit", "-q", "-m", "Submodules"}, "repo");
    ASSERT_TRUE(reload());
    const auto before = [this](const char* name) { return submodule(name); };
    // Fetched before the changes: "renamed" can no longer be looked up by its name later, but its
    // id is needed for the deletion.
    const auto ahead = before("ahead"), behind = before("behind"), gone = before("gone"),
               deinit = before("deinit"), renamed = before("renamed"), local = before("local");

    // One commit on top of the recorded one, hence 1 ahead and 0 behind in the table.
    folders.writeFile("repo/ahead/third.txt", "3\n");
    folders.commitAll("repo/ahead", "Third");
    // One commit before the recorded one, hence 0 ahead and 1 behind.
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/behind");
    // Only the folder goes. Its repository in .git/modules and its URL in .git/config stay, so it
    // is still registered but lacks its working tree.
    QDir(folders.path("repo/gone")).removeRecursively();
    // Empties the folder and removes the section from .git/config, so this one is no longer
    // registered.
    folders.git({"submodule", "deinit", "-q", "--", "deinit"}, "repo");
    // Records are matched by name and not by path: the folder stays where it is, yet the old
    // record is deleted and a new one inserted.
    folders.git({"config", "-f", ".gitmodules", "--rename-section", "submodule.renamed", "submodule.newname"},
                "repo");
    // Changes only the registered URL, so it no longer agrees with .gitmodules while the checkout
    // stays Clean.
    folders.git({"config", "submodule.local.url", "https://example.com/other.git"}, "repo");

    const auto changes = reload();
    ASSERT_TRUE(changes);
    const auto newname = submodule("newname");
    ASSERT_TRUE(newname);
    EXPECT_EQ(changes->insertedObjectIDs(), ids({newname}));
    EXPECT_EQ(changes->deletedObjectIDs(), ids({renamed}));
    EXPECT_EQ(changes->updatedObjectIDs(), ids({ahead, behind, gone, deinit, local}));
    EXPECT_FALSE(submodule("renamed"));

    struct Case {
        const char* name;
        VLGitSubmoduleStatus status;
        quint64 ahead;
        quint64 behind;
        bool isRegistered;
    };
    const Case cases[] = {
        {"ahead", VLGitSubmoduleStatus::Updated, 1, 0, true},
        {"behind", VLGitSubmoduleStatus::Updated, 0, 1, true},
        {"gone", VLGitSubmoduleStatus::MissingWorkingTree, 0, 0, true},
        {"deinit", VLGitSubmoduleStatus::Uninitialized, 0, 0, false},
        {"newname", VLGitSubmoduleStatus::Clean, 0, 0, true},
        {"local", VLGitSubmoduleStatus::Clean, 0, 0, true},
    };
    for (const Case& c : cases) {
        const auto record = submodule(c.name);
        ASSERT_TRUE(record) << c.name;
        EXPECT_EQ(record->status(), c.status) << c.name;
        EXPECT_EQ(record->updatedCommitsAhead(), c.ahead) << c.name;
        EXPECT_EQ(record->updatedCommitsBehind(), c.behind) << c.name;
        EXPECT_EQ(record->isRegistered(), c.isRegistered) << c.name;
    }
    // The record of the submodule's own repository is still there after its folder went, but no
    // longer valid.
    EXPECT_FALSE(submodule("gone")->submoduleRepository()->isValid());
    EXPECT_EQ(submodule("local")->customConfig()->url(), "https://example.com/other.git");
    EXPECT_EQ(submodule("local")->url(), "https://example.com/other.git");
    EXPECT_TRUE(submodule("local")->canSynchronize());
    EXPECT_TRUE(submodule("local")->needsSynchronizing());
    // Being commits ahead is no matter for synchronising, which looks at the URLs, and these still
    // agree.
    EXPECT_FALSE(submodule("ahead")->canSynchronize());
}

TEST_F(Refresh, aRepositoryWithoutSubmodulesLosesTheRecordsOfTheOnesItHad)
{
    ASSERT_FALSE(add("lib"));
    ASSERT_TRUE(reload());
    const auto lib = submodule("lib");
    // Forced, because the submodule is only staged and git would refuse to remove it otherwise.
    folders.git({"rm", "-q", "-f", "lib"}, "repo");

    const auto changes = reload();
    ASSERT_TRUE(changes);
    EXPECT_EQ(changes->deletedObjectIDs(), ids({lib}));
    EXPECT_TRUE(changes->insertedObjectIDs().isEmpty());
    EXPECT_TRUE(mainRecord(record->objectID())->allSubmodules().isEmpty());
}

TEST_F(Refresh, anUnreadableGitmodulesFailsTheReloadAndKeepsTheRecords)
{
    ASSERT_FALSE(add("lib"));
    ASSERT_TRUE(reload());
    // The section header lacks its closing bracket, so git cannot parse the file.
    folders.writeFile("repo/.gitmodules", "[submodule \"lib\"\n");
    ErrorPtr error;
    // Given a place for the error, the fixture's reload hands it out instead of failing the test.
    EXPECT_FALSE(reload(&error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(submodule("lib"));
    // The first reload's insertion must not pass for the result of the failed one.
    EXPECT_FALSE(manager->lastUpdateChangeset());
}

// A relative URL in .gitmodules is compared as git resolves it (here against the superproject's own
// folder, which has no remote): registered as written, nothing to synchronise. Changed in .gitmodules,
// as a colleague's pull does, synchronising is asked for until `git submodule sync` ran.
TEST_F(Refresh, aRelativeURLIsComparedAsGitResolvesItAndAChangedOneAsksForSynchronizing)
{
    // Added by git directly, since the fixture's add() uses the absolute library URL.
    folders.git({"submodule", "add", "-q", "../library.git", "lib"}, "repo");
    // Must lie beside "repo", because "../library2.git" is resolved from that folder.
    folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("library2.git")});
    const struct {
        QStringList git;
        bool canSynchronize, needsSynchronizing;
    } steps[] = {
        {{}, false, false},
        {{"config", "-f", ".gitmodules", "submodule.lib.url", "../library2.git"}, true, true},
        {{"submodule", "sync", "-q"}, false, false},
        // Resolved against a relative remote, git writes relative URLs into both configurations.
        {{"remote", "add", "origin", "../hub.git"}, false, false},
        {{"config", "-f", ".gitmodules", "submodule.lib.url", "../library.git"}, true, true},
        {{"submodule", "sync", "-q"}, false, false},
    };
    // The steps build on each other, so their order matters. In the second, .gitmodules names
    // library2.git while the registered URL still leads to library.git, so both answers are true.
    // The sync in the third makes them agree again.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.git.join(' ').toStdString());
        if (!step.git.isEmpty())
            folders.git(step.git, "repo");
        // The changeset is not looked at, as a step may leave nothing to announce.
        reload();
        const auto lib = submodule("lib");
        ASSERT_TRUE(lib);
        EXPECT_EQ(lib->canSynchronize(), step.canSynchronize);
        EXPECT_EQ(lib->needsSynchronizing(), step.needsSynchronizing);
    }
}
