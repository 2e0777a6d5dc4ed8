/*
 * Tests how ZODivRepository finds and checks the repository behind a folder, and how
 * ZODivSubmoduleHelper works out submodule folders and URLs. makeLayout builds one of each kind of
 * folder (normal, bare, linked worktree, submodule, damaged, plain), and several tests compare
 * handles made from them with expected paths. A handle can come from a lookup by folder or from
 * folders that are given and only checked. Its result is kept, so tests that change the disk make
 * a new handle to see the change.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivRepository.h"
#include "ZODivSubmoduleHelper.h"

#include <QDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Paths of the folders makeLayout creates. Folders that are no repositories have no field here;
// the tests reach them by name through the TemporaryRepository.
struct Layout {
    QString repo;
    QString bare;
    QString worktree;
    QString submoduleParent;
    QString brokenName;
    QString brokenBare;
};

// The returned paths point into temp, which must outlive the layout.
Layout makeLayout(const TemporaryRepository& temp)
{
    Layout layout;
    layout.repo = temp.makeRepository("repo");
    temp.writeFile("repo/sub/dir/file.txt", "x\n");
    layout.bare = temp.makeBareRepository("x.git");
    // Creates the branch "feature" for the worktree, since git does not check out one branch in
    // two worktrees.
    temp.git({"worktree", "add", "-q", "-b", "feature", temp.path("linked")}, "repo");
    layout.worktree = temp.path("linked");
    temp.makeRepository("library");
    layout.submoduleParent = temp.makeRepository("parent");
    // Git refuses local file transport for submodules by default; the setting is given for this
    // one command.
    temp.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", temp.path("library"), "lib"},
             "parent");
    // A .git folder with a HEAD but no objects and refs looks like a repository at first sight,
    // yet git does not accept it.
    QDir().mkpath(temp.path("headonly/.git"));
    temp.writeFile("headonly/.git/HEAD", "ref: refs/heads/main\n");
    QDir().mkpath(temp.path("plain"));
    // A folder name may hold a line break, which git prints as it stands.
    layout.brokenName = temp.makeRepository("line\nbreak");
    temp.writeFile("line\nbreak/sub\ndir/file.txt", "x\n");
    layout.brokenBare = temp.makeBareRepository("bare\nline.git");
    return layout;
}

} // namespace

TEST(ZODivRepository, resolvesEveryKindOfFolder)
{
    TemporaryRepository temp;
    const Layout l = makeLayout(temp);
    struct Case {
        QString path;
        bool valid;
        bool bare;
        QString expectedPath;
        QString gitDirectory;
        QString name;
    };
    // A path inside a Git directory leads back to its working tree, also for worktrees and
    // submodules, whose Git directories lie elsewhere. A folder that is no repository keeps its
    // path as given and has no Git directory. The name is the last path component without a ".git"
    // ending: "x.git" gives "x" and "missing.git" gives "missing", while "file.txt" stays whole.
    const QList<Case> cases = {
        {l.repo, true, false, l.repo, l.repo + "/.git", "repo"},
        {l.repo + "/sub/dir", true, false, l.repo, l.repo + "/.git", "repo"},
        {l.repo + "/.git", true, false, l.repo, l.repo + "/.git", "repo"},
        {l.repo + "/.git/refs", true, false, l.repo, l.repo + "/.git", "repo"},
        {l.bare, true, true, l.bare, l.bare, "x"},
        {l.bare + "/refs/heads", true, true, l.bare, l.bare, "x"},
        {l.worktree, true, false, l.worktree, l.repo + "/.git/worktrees/linked", "linked"},
        {l.repo + "/.git/worktrees/linked", true, false, l.worktree, l.repo + "/.git/worktrees/linked",
         "linked"},
        {l.submoduleParent + "/lib", true, false, l.submoduleParent + "/lib",
         l.submoduleParent + "/.git/modules/lib", "lib"},
        {l.submoduleParent + "/.git/modules/lib", true, false, l.submoduleParent + "/lib",
         l.submoduleParent + "/.git/modules/lib", "lib"},
        {temp.path("headonly"), false, false, temp.path("headonly"), "", "headonly"},
        {temp.path("plain"), false, false, temp.path("plain"), "", "plain"},
        {temp.path("missing.git"), false, false, temp.path("missing.git"), "", "missing"},
        {l.repo + "/sub/dir/file.txt", false, false, l.repo + "/sub/dir/file.txt", "", "file.txt"},
        {l.brokenName, true, false, l.brokenName, l.brokenName + "/.git", "line\nbreak"},
        {l.brokenName + "/sub\ndir", true, false, l.brokenName, l.brokenName + "/.git", "line\nbreak"},
        {l.brokenName + "/.git", true, false, l.brokenName, l.brokenName + "/.git", "line\nbreak"},
        {l.brokenBare, true, true, l.brokenBare, l.brokenBare, "bare\nline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ZODivRepository repository = ZODivRepository::repositoryWithPath(c.path);
        EXPECT_EQ(repository.isValid(), c.valid);
        EXPECT_EQ(repository.isBare(), c.bare);
        EXPECT_EQ(repository.path(), c.expectedPath);
        EXPECT_EQ(repository.gitDirectoryPath(), c.gitDirectory);
        // Only a valid repository that is not bare has a working tree; for the others the path is
        // empty.
        EXPECT_EQ(repository.workingTreeDirectoryPath(), c.valid && !c.bare ? c.expectedPath : QString());
        EXPECT_EQ(repository.name(), c.name);
    }
}

TEST(ZODivRepository, anInvalidHandleHasNoPathAndRunsNothing)
{
    // Made without a path, so every question must be answered without a folder to look at.
    const ZODivRepository repository;
    EXPECT_FALSE(repository.isValid());
    EXPECT_TRUE(repository.path().isEmpty());
    EXPECT_TRUE(repository.name().isEmpty());
}

TEST(ZODivRepository, givenFoldersAreKeptAndCheckedAsGitWouldTakeThem)
{
    TemporaryRepository temp;
    const Layout l = makeLayout(temp);

    // The trailing slash is dropped from the path, so that a folder given either way compares the
    // same.
    const ZODivRepository normal =
        ZODivRepository::repositoryWithWorkingTreeDirectoryPath(l.repo + "/", l.repo + "/.git");
    EXPECT_TRUE(normal.isValid());
    EXPECT_FALSE(normal.isBare());
    EXPECT_EQ(normal.path(), l.repo);
    EXPECT_EQ(normal.gitDirectoryPath(), l.repo + "/.git");
    // Handles compare by the repository they stand for, not by how they were made: this one was
    // looked up from a subfolder.
    EXPECT_EQ(normal, ZODivRepository::repositoryWithPath(l.repo + "/sub"));

    EXPECT_FALSE(
        ZODivRepository::repositoryWithWorkingTreeDirectoryPath(temp.path("plain"), temp.path("plain/.git"))
            .isValid());
    // A Git directory needs its HEAD, objects and refs, a linked worktree's those of its common
    // directory; the working tree must be a folder.
    const struct {
        QString workingTree;
        QString gitDirectory;
        bool valid;
    } given[] = {
        {l.worktree, l.repo + "/.git/worktrees/linked", true},
        {l.worktree, l.worktree + "/.git", true},
        {l.submoduleParent + "/lib", l.submoduleParent + "/.git/modules/lib", true},
        {l.submoduleParent + "/lib", l.submoduleParent + "/lib/.git", true},
        {temp.path("plain"), l.repo + "/README.md", false},
        {temp.path("headonly"), temp.path("headonly/.git"), false},
        {temp.path("gone"), l.repo + "/.git", false},
        {l.repo, l.bare + "/refs", false},
    };
    // The ".git" of a worktree or submodule is a file naming the real Git directory, and it is
    // accepted in place of that directory. README.md is a file too but names none, so it is
    // refused.
    for (const auto& c : given) {
        SCOPED_TRACE(c.gitDirectory.toStdString());
        const ZODivRepository repository =
            ZODivRepository::repositoryWithWorkingTreeDirectoryPath(c.workingTree, c.gitDirectory);
        EXPECT_EQ(repository.isValid(), c.valid);
        EXPECT_EQ(repository.workingTreeDirectoryPath(), c.valid ? c.workingTree : QString());
    }
    // Without a Git directory the working tree is looked up like any folder.
    EXPECT_TRUE(ZODivRepository::repositoryWithWorkingTreeDirectoryPath(l.worktree, {}).isValid());
    // A repository whose folder went is no longer taken.
    ASSERT_TRUE(QDir(l.worktree).removeRecursively());
    EXPECT_FALSE(ZODivRepository::repositoryWithWorkingTreeDirectoryPath(l.worktree,
                                                                          l.repo + "/.git/worktrees/linked")
                     .isValid());

    const ZODivRepository bare = ZODivRepository::bareRepositoryWithGitDirectoryPath(l.bare);
    EXPECT_TRUE(bare.isValid());
    EXPECT_TRUE(bare.isBare());
    EXPECT_EQ(bare.path(), l.bare);
    EXPECT_TRUE(bare.workingTreeDirectoryPath().isEmpty());
    // The Git directory of a repository with a working tree is no bare repository.
    EXPECT_FALSE(ZODivRepository::bareRepositoryWithGitDirectoryPath(l.repo + "/.git").isValid());
    EXPECT_FALSE(ZODivRepository::bareRepositoryWithGitDirectoryPath(temp.path("plain")).isValid());
}

TEST(ZODivRepository, isGitRepositoryAtPathOnlyForTheRepositoryFolderItself)
{
    TemporaryRepository temp;
    const Layout l = makeLayout(temp);
    EXPECT_TRUE(ZODivRepository::isGitRepositoryAtPath(l.repo));
    EXPECT_TRUE(ZODivRepository::isGitRepositoryAtPath(l.repo + "/.git"));
    EXPECT_TRUE(ZODivRepository::isGitRepositoryAtPath(l.bare));
    EXPECT_TRUE(ZODivRepository::isGitRepositoryAtPath(l.worktree));
    // Here the lookup by folder would succeed, since it climbs to the enclosing repository. This
    // question is about the folder itself, so a subfolder is answered with no.
    EXPECT_FALSE(ZODivRepository::isGitRepositoryAtPath(l.repo + "/sub"));
    EXPECT_FALSE(ZODivRepository::isGitRepositoryAtPath(temp.path("plain")));
    EXPECT_FALSE(ZODivRepository::isGitRepositoryAtPath(temp.path("missing")));
}

TEST(ZODivRepository, copiesShareOneLookupAcrossThreads)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    std::vector<std::thread> threads;
    // Atomic because eight threads add to it at once.
    std::atomic<int> validCount{0};
    for (int i = 0; i < 8; ++i) {
        // The handle is captured by value, so each thread asks its own copy. Nothing asks the
        // handle before the threads start, so their first questions can fall together.
        threads.emplace_back([repository, &validCount, repo] {
            if (repository.isValid() && repository.path() == repo)
                ++validCount;
        });
    }
    // The threads must have ended before the count is read and the repository is removed, as they
    // may still be looking at the disk.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(validCount, 8);
    // Resolved once: removing the repository afterwards does not change what the handle says.
    QDir(repo).removeRecursively();
    EXPECT_TRUE(repository.isValid());
    // A new handle makes its own lookup and sees that the folder has gone.
    EXPECT_FALSE(ZODivRepository::repositoryWithPath(repo).isValid());
}

// git keeps a branch to one worktree while it is checked out, rebased or bisected there; a bisect
// started from a detached HEAD holds no branch.
TEST(ZODivRepository, aBranchIsHeldByTheWorktreeThatChecksOutRebasesOrBisectsIt)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository("repo");
    // Two commits on top of the first one make main~1 and main~2 available to the rebase and the
    // bisects below.
    for (const char* text : {"one\n", "two\n"}) {
        temp.writeFile("repo/f.txt", text);
        temp.commitAll("repo", text);
    }
    const QString linked = temp.path("linked");
    // The rebase runs "false" after replaying a commit, which fails and leaves it stopped halfway.
    // A bisect between topic and main~2 has main~1 left to test, so it stays open as well. In both
    // states HEAD is detached and no longer names topic, so the branch has to be found in the
    // state git keeps for the operation.
    const struct {
        const char* name;
        QList<QStringList> inLinked;
        bool held;
    } cases[] = {
        {"checked out", {{"checkout", "-q", "topic"}}, true},
        {"rebased", {{"checkout", "-q", "topic"}, {"rebase", "-q", "--exec", "false", "main~1"}}, true},
        {"bisected", {{"checkout", "-q", "topic"}, {"bisect", "start", "topic", "main~2"}}, true},
        {"bisected from a detached HEAD",
         {{"checkout", "-q", "--detach", "topic"}, {"bisect", "start", "topic", "main~2"}},
         false},
        {"left", {{"checkout", "-q", "--detach", "topic"}}, false},
    };
    for (const auto& c : cases) {
        // Moves topic back to main for each case. Git refuses this while a worktree holds the
        // branch, so the round before must have removed its worktree.
        temp.git({"branch", "-f", "topic", "main"}, "repo");
        temp.git({"worktree", "add", "-q", "--detach", linked, "main"}, "repo");
        // The result is not checked, because the stopped rebase ends with a failure on purpose.
        for (const QStringList& arguments : c.inLinked)
            temp.gitStatus(arguments, "linked");
        const ZODivRepository here = ZODivRepository::repositoryWithWorkingTreeDirectoryPath(repo, {});
        // Git records the real path of a worktree, which differs from the temporary path when a
        // symbolic link is part of it. canonicalPath() needs an existing folder, so the comparison
        // comes before the removal.
        EXPECT_EQ(here.otherWorktreePathWithBranch("refs/heads/topic").value_or(QString()),
                  c.held ? QDir(linked).canonicalPath() : QString())
            << c.name;
        // Force is needed because git may not remove a worktree it finds unclean. With the
        // worktree its unfinished rebase or bisect goes too, which frees topic for the next case.
        temp.git({"worktree", "remove", "--force", linked}, "repo");
    }
}

TEST(ZODivSubmoduleHelper, gitDirectoryOfASubmoduleStaysInsideTheGitDirectory)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);

    ErrorPtr error;
    // The path is worked out from the name alone; this repository has no submodules, and nothing
    // needs to exist there.
    EXPECT_EQ(ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName("lib", repository, &error),
              repo + "/.git/modules/lib");
    EXPECT_EQ(
        ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName("vendor/lib", repository, &error),
        repo + "/.git/modules/vendor/lib");
    EXPECT_FALSE(error);

    // Joined to .git/modules, "a/../../b" would end at .git/b and "../../etc" in the working tree.
    // An empty name would mean the modules folder itself. A null character ends a path for the
    // system, which would then see only "a". A slash alone is allowed, as "vendor/lib" above
    // shows.
    const QStringList unsafe = {"",    "..", "../../etc", "a/../../b", "/etc", QString("a") + QChar(0) + "b",
                                "a\\b"};
    for (const QString& name : unsafe) {
        SCOPED_TRACE(name.toStdString());
        ErrorPtr nameError;
        EXPECT_TRUE(
            ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(name, repository, &nameError)
                .isEmpty());
        ASSERT_TRUE(nameError);
        EXPECT_TRUE(nameError->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
        // The refused name is returned unchanged, with its null character, not cut off there.
        EXPECT_EQ(nameError->userInfo().value(ZODivSubmoduleNameErrorKey).toString(), name);
    }

    // The name is valid here, so the error must be about the repository.
    ErrorPtr repositoryError;
    EXPECT_TRUE(ZODivSubmoduleHelper::absoluteGitDirectoryPathForSubmoduleName(
                    "lib", ZODivRepository::repositoryWithPath(temp.path("missing")), &repositoryError)
                    .isEmpty());
    ASSERT_TRUE(repositoryError);
    EXPECT_TRUE(repositoryError->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
}

// A relative submodule URL resolves as git's clone does: a component off the base for each "../",
// a base without "/" cut at its ":", a relative base taken from the working tree.
TEST(ZODivSubmoduleHelper, aRelativeURLResolvesAgainstItsBaseAsGitTakesIt)
{
    // With "../../other/mid.git" two components, "app.git" and "team", come off the base before
    // "other/mid.git" is added. The relative base "../hub/app.git" first becomes
    // /work/hub/app.git, and "../mid.git" then gives /work/hub/mid.git. A slash at the end of a
    // base or URL does not count as a component. The result is empty when the base runs out of
    // components, as "/srv" does at the second "../", and for URLs that do not begin with "./" or
    // "../".
    const struct {
        const char* url;
        const char* base;
        const char* resolved;
    } cases[] = {
        {"../mid.git", "https://example.com/team/app.git", "https://example.com/team/mid.git"},
        {"./sub.git", "https://example.com/team/app.git/", "https://example.com/team/app.git/sub.git"},
        {"../../other/mid.git", "https://example.com/team/app.git", "https://example.com/other/mid.git"},
        {"../mid.git", "git@example.com:team/app.git", "git@example.com:team/mid.git"},
        {"../mid.git", "git@example.com:app.git", "git@example.com:mid.git"},
        {"../mid.git", "/srv/git/app.git", "/srv/git/mid.git"},
        {"./lib/", "/work/app", "/work/app/lib"},
        {"../mid.git", "../hub/app.git", "/work/hub/mid.git"},
        {"../../mid.git", "/srv", ""},
        {"https://example.com/mid.git", "/work/app", ""},
        {"mid.git", "/work/app", ""},
    };
    // The third argument is the working tree, which matters only for the base that is itself
    // relative.
    for (const auto& c : cases)
        EXPECT_EQ(ZODivSubmoduleHelper::resolvedRelativeURL(c.url, c.base, "/work/app"), QString(c.resolved))
            << c.url << " against " << c.base;
}
