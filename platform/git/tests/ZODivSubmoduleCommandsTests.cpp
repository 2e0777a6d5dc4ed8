/*
 * Checks how submodules are listed, added, removed, moved, renamed, reconfigured and updated,
 * against real git repositories in a temporary folder. One fixture makes a library with two
 * commits and a superproject without submodules; a second builds on it by adding the library as
 * "lib" and committing that, so a test can start from a clean checkout. A test first brings the
 * repository into a state with plain git calls, then runs the operation, then reads the outcome
 * back from git's own output, the disk or a new listing. Failures come back as a false or empty
 * result with an ErrorPtr that says why. Tests share no repository, as each constructs its own
 * fixture.
 */
#include "Error.h"
#include "RepositoryFingerprint.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivRepository.h"
#include "ZODivSubmoduleCommand.h"
#include "ZODivSubmoduleCommands.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// git refuses file:// clones of submodules unless told otherwise; only tests tell it.
const QMap<QString, QString> FileProtocolAllowed{
    {"GIT_CONFIG_COUNT", "1"}, {"GIT_CONFIG_KEY_0", "protocol.file.allow"}, {"GIT_CONFIG_VALUE_0", "always"}};

// A bare "library.git" with two commits and a superproject "repo".
struct Superproject {
    TemporaryRepository temp;
    QString repo;
    QString libraryURL;

    // Leaves the superproject without submodules; a test adds the ones it needs.
    Superproject()
    {
        temp.makeRepository("library");
        temp.writeFile("library/second.txt", "2\n");
        temp.commitAll("library", "Second");
        // The clone has to come after the second commit. Tests step a checkout back with HEAD~1
        // and need second.txt to exist in one commit and not in the other.
        temp.git({"clone", "-q", "--bare", temp.path("library"), temp.path("library.git")});
        libraryURL = QUrl::fromLocalFile(temp.path("library.git")).toString();
        repo = temp.makeRepository("repo");
    }

    ZODivRepository repository() const { return ZODivRepository::repositoryWithPath(repo); }

    // Adds a submodule through the command class and returns its error, which is null on success.
    // The path and URL go in unchecked, so tests can also pass ones that must be refused.
    ErrorPtr add(const QString& path, const QString& url, bool force = false) const
    {
        auto command = ZODivSubmoduleCommand::gitSubmoduleAddCommandWithRepository(repository(), path, url);
        command->addEnvironment(FileProtocolAllowed);
        command->setUsesForce(force);
        // The count is read right after start(), so the handler has to have run by then, and
        // exactly once. As this helper also serves the refusal tests, the rule covers adds that
        // fail.
        int completions = 0;
        command->setCompletionHandler([&completions](ZODivCommand&) { ++completions; });
        command->start();
        EXPECT_EQ(completions, 1);
        return command->error();
    }

    // Lists the submodules anew at each call, so the result shows the repository as it is now.
    // When the listing fails or the name is missing, the test is marked as failed but goes on with
    // a default submodule, as fatal assertions can't be used in a function that returns a value.
    ZODivSubmodule submoduleNamed(const QString& name) const
    {
        ErrorPtr error;
        const auto submodules = ZODivSubmoduleCommands::allSubmodules(repository(), &error);
        EXPECT_TRUE(submodules) << (error ? error->debugDescription().toStdString() : "");
        // The empty fallback lets the loop run, and find nothing, after a failed listing.
        for (const ZODivSubmodule& submodule : submodules.value_or(QList<ZODivSubmodule>()))
            if (submodule.name == name)
                return submodule;
        ADD_FAILURE() << "no submodule " << name.toStdString();
        return {};
    }
};

// Gives 0 for a null error, so a call that unexpectedly succeeds shows up as a wrong code instead
// of a null dereference.
int codeOf(const ErrorPtr& error)
{
    return error ? error->code() : 0;
}

} // namespace

// Adds eight submodules, commits them, then brings all but "clean" into a state of their own. A
// ninth entry exists in the index alone.
TEST(ZODivSubmoduleCommands, listsEveryStateOfASubmoduleWithItsConfiguration)
{
    Superproject s;
    for (const char* path : {"clean", "ahead", "behind", "dirty", "untracked", "gone", "deinit", "broken"})
        ASSERT_EQ(s.add(path, s.libraryURL), nullptr) << path;
    // The two options go into different files on purpose: "ignore" into the shared .gitmodules,
    // "update" into the superproject's local configuration. The checks on "clean" further down
    // tell from this which file a value was read from.
    s.temp.git({"config", "-f", ".gitmodules", "submodule.clean.ignore", "dirty"}, "repo");
    s.temp.git({"config", "submodule.clean.update", "rebase"}, "repo");
    s.temp.git({"config", "-f", ".gitmodules", "submodule.clean.fetchRecurseSubmodules", "on-demand"},
               "repo");
    s.temp.commitAll("repo", "Submodules");
    s.temp.git({"submodule", "init", "--", "gone"}, "repo");

    // A commit made in the checkout but not recorded by the superproject puts it one commit ahead
    // of the index.
    s.temp.writeFile("repo/ahead/third.txt", "3\n");
    s.temp.commitAll("repo/ahead", "Third");
    // The index records the library's second commit, so a checkout of the first is one behind. No
    // file changes, hence no dirty changes either.
    s.temp.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/behind");
    // One modified file and one new file make the two dirty changes expected below.
    s.temp.writeFile("repo/dirty/README.md", "changed\n");
    s.temp.writeFile("repo/dirty/new.txt", "new\n");
    // Taken out of the index but kept on disk: one change, as the submodule's own list shows it.
    s.temp.git({"rm", "-q", "--cached", "README.md"}, "repo/untracked");
    // Only the working tree goes. The Git directory under .git/modules and the configuration stay,
    // which sets this state apart from a submodule that was never initialized.
    QDir(s.temp.path("repo/gone")).removeRecursively();
    // deinit empties the folder and drops the submodule's section from the local configuration,
    // while .gitmodules and the index keep their entries.
    s.temp.git({"submodule", "deinit", "-q", "--", "deinit"}, "repo");
    // The .git file is still there but leads to a folder that doesn't exist, so the working tree
    // is present and its Git directory is not.
    s.temp.writeFile("repo/broken/.git", "gitdir: ../nowhere\n");
    const QString hash = QString::fromLatin1(s.temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // Mode 160000 is git's mode for a submodule entry. Put straight into the index, "orphan" has
    // no section in .gitmodules. The hash is the superproject's own commit, used just because the
    // entry needs a well-formed one.
    s.temp.git({"update-index", "--add", "--cacheinfo", "160000," + hash + ",orphan"}, "repo");

    struct Case {
        const char* name;
        ZODivSubmoduleStatus status;
        quint64 ahead;
        quint64 behind;
        quint64 dirtyChanges;
    };
    // Ahead and behind are counted from the commit in the index to the one checked out. Changed
    // files don't alter the status: "dirty" is Clean with two changes. A submodule that can't be
    // examined reports zero for all three counts.
    const Case cases[] = {
        {"clean", ZODivSubmoduleStatus::Clean, 0, 0, 0},
        {"ahead", ZODivSubmoduleStatus::Updated, 1, 0, 0},
        {"behind", ZODivSubmoduleStatus::Updated, 0, 1, 0},
        {"dirty", ZODivSubmoduleStatus::Clean, 0, 0, 2},
        {"untracked", ZODivSubmoduleStatus::Clean, 0, 0, 1},
        {"gone", ZODivSubmoduleStatus::MissingWorkingTree, 0, 0, 0},
        {"deinit", ZODivSubmoduleStatus::Uninitialized, 0, 0, 0},
        {"broken", ZODivSubmoduleStatus::MissingGitDirectory, 0, 0, 0},
        {"orphan", ZODivSubmoduleStatus::MissingConfiguration, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ZODivSubmodule submodule = s.submoduleNamed(c.name);
        EXPECT_EQ(submodule.status, c.status) << c.name;
        EXPECT_EQ(submodule.updatedCommitsAhead, c.ahead) << c.name;
        EXPECT_EQ(submodule.updatedCommitsBehind, c.behind) << c.name;
        EXPECT_EQ(submodule.numberOfDirtyChanges, c.dirtyChanges) << c.name;
        EXPECT_EQ(submodule.isDirty, c.dirtyChanges > 0) << c.name;
    }

    // "clean" carries the extra configuration, so the values from each file and the ones in force
    // are checked on it.
    const ZODivSubmodule clean = s.submoduleNamed("clean");
    EXPECT_EQ(clean.path, "clean");
    EXPECT_EQ(clean.URL, s.libraryURL);
    EXPECT_EQ(clean.originRemoteURL, s.libraryURL);
    EXPECT_EQ(clean.commitHash, clean.indexCommitHash);
    EXPECT_EQ(clean.commitHash.size(), 40);
    EXPECT_FALSE(clean.describe.isEmpty());
    // Fatal, because the next lines dereference the optional.
    ASSERT_TRUE(clean.config);
    EXPECT_EQ(clean.config->path, "clean");
    EXPECT_EQ(clean.config->statusIgnoreMode, ZODivSubmoduleIgnoreMode::Dirty);
    EXPECT_EQ(clean.config->recurseSubmodules, ZODivSubmoduleRecurseSubmodulesOption::OnDemand);
    ASSERT_TRUE(clean.localConfig);
    EXPECT_EQ(clean.localConfig->updateStrategy, ZODivSubmoduleUpdateStrategy::Rebase);
    EXPECT_EQ(clean.localConfig->URL, s.libraryURL);
    // The values in force come from whichever file sets them: the strategy is set in the local
    // configuration alone, the ignore mode in .gitmodules alone.
    EXPECT_EQ(clean.updateStrategy, ZODivSubmoduleUpdateStrategy::Rebase);
    EXPECT_EQ(clean.statusIgnoreMode, ZODivSubmoduleIgnoreMode::Dirty);
    // Either form is accepted after a deinit: no local configuration at all, or one without a URL.
    EXPECT_FALSE(s.submoduleNamed("deinit").localConfig && s.submoduleNamed("deinit").localConfig->URL);
}

// Having no submodules is a success with an empty list. That differs from a failed listing, which
// has no value at all.
TEST(ZODivSubmoduleCommands, aRepositoryWithoutSubmodulesOrABareOneListsNone)
{
    Superproject s;
    const QString bare = s.temp.makeBareRepository("bare.git");
    for (const QString& path : {s.repo, bare}) {
        ErrorPtr error;
        const auto submodules =
            ZODivSubmoduleCommands::allSubmodules(ZODivRepository::repositoryWithPath(path), &error);
        ASSERT_TRUE(submodules) << path.toStdString();
        EXPECT_TRUE(submodules->isEmpty());
    }
}

TEST(ZODivSubmoduleCommands, anUnreadableGitmodulesIsAnErrorNotACrash)
{
    Superproject s;
    ASSERT_EQ(s.add("lib", s.libraryURL), nullptr);
    // The section header lacks its closing bracket, so git can't parse the file. The failure has
    // to come back as an error even though the index still holds a valid submodule.
    s.temp.writeFile("repo/.gitmodules", "[submodule \"lib\"\n\tpath = lib\n");
    ErrorPtr error;
    EXPECT_FALSE(ZODivSubmoduleCommands::allSubmodules(s.repository(), &error));
    EXPECT_EQ(codeOf(error), int(ZODivErrorCode::CommandFailed));
}

// The cases cover a URL that reads as an option, one whose ext:: transport runs a command, an
// empty one, and paths that leave the repository, read as an option or name the repository itself.
TEST(ZODivSubmoduleCommand, refusesURLsAndPathsGitCouldMisreadBeforeRunningIt)
{
    Superproject s;
    const QString outside = s.temp.path("outside");
    const struct {
        QString path;
        QString url;
    } refused[] = {
        {"lib", "--upload-pack=touch " + outside},
        {"lib", "ext::sh -c touch% " + outside},
        {"lib", ""},
        {"../lib", s.libraryURL},
        {outside, s.libraryURL},
        {"-lib", s.libraryURL},
        {".", s.libraryURL},
    };
    for (const auto& c : refused)
        EXPECT_EQ(codeOf(s.add(c.path, c.url)), int(ZODivErrorCode::InvalidArgument))
            << c.path.toStdString() << " " << c.url.toStdString();
    // The first two URLs would create this file if git acted on them, so its absence shows they
    // never ran. A missing .gitmodules shows that no add got as far as writing its entry.
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists(s.temp.path("repo/.gitmodules")));
}

// git rm takes the submodule out of the index, .gitmodules and the working tree but leaves
// .git/modules/lib behind. A second add under that name meets the leftover and has to ask for
// force instead of silently reusing it.
TEST(ZODivSubmoduleCommand, aGitDirectoryLeftByAnEarlierSubmoduleNeedsForce)
{
    Superproject s;
    ASSERT_EQ(s.add("lib", s.libraryURL), nullptr);
    s.temp.git({"commit", "-q", "-m", "Add lib"}, "repo");
    s.temp.git({"rm", "-q", "lib"}, "repo");
    s.temp.git({"commit", "-q", "-m", "Remove lib"}, "repo");

    const ErrorPtr error = s.add("lib", s.libraryURL);
    EXPECT_EQ(codeOf(error), int(ZODivErrorCode::SubmoduleGitDirectoryExists));
    // The error carries the submodule's name separately, so a caller can name it without taking
    // the message apart.
    EXPECT_EQ(error->userInfo().value(ZODivSubmoduleNameErrorKey).toString(), "lib");

    EXPECT_EQ(s.add("lib", s.libraryURL, true), nullptr);
    EXPECT_EQ(s.submoduleNamed("lib").status, ZODivSubmoduleStatus::Clean);
}

// A plain clone brings the submodule's entry and .gitmodules but no checkout. Init and update are
// then checked one after the other.
TEST(ZODivSubmoduleCommands, initAndUpdateCheckOutAnUninitialisedSubmodule)
{
    Superproject s;
    ASSERT_EQ(s.add("lib", s.libraryURL), nullptr);
    s.temp.git({"commit", "-q", "-m", "Add lib"}, "repo");
    s.temp.git({"clone", "-q", s.repo, s.temp.path("copy")});
    const ZODivRepository copy = ZODivRepository::repositoryWithPath(s.temp.path("copy"));

    ErrorPtr error;
    ASSERT_TRUE(ZODivSubmoduleCommands::initSubmodulesAtPaths(copy, {"lib"}, &error));
    auto listed = ZODivSubmoduleCommands::allSubmodules(copy, &error);
    // Guards the calls to first() below, which need a list that isn't empty.
    ASSERT_TRUE(listed && listed->size() == 1);
    // Init only registers the URL in the local configuration. With nothing cloned yet the status
    // is still Uninitialized, and the URL is what shows that init worked.
    EXPECT_EQ(listed->first().status, ZODivSubmoduleStatus::Uninitialized);
    EXPECT_EQ(listed->first().localConfig->URL, s.libraryURL);

    auto update = ZODivSubmoduleCommand::gitSubmoduleUpdateCommandWithRepository(copy, {"lib"});
    update->addEnvironment(FileProtocolAllowed);
    update->start();
    ASSERT_EQ(update->error(), nullptr);
    listed = ZODivSubmoduleCommands::allSubmodules(copy, &error);
    EXPECT_EQ(listed->first().status, ZODivSubmoduleStatus::Clean);
}

namespace {

// A superproject with "lib" added and committed, checked out clean.
struct SuperprojectWithLibrary : Superproject {
    SuperprojectWithLibrary()
    {
        // A fatal assertion can't be used in a constructor, so a failed add is recorded and the
        // test body still runs.
        EXPECT_EQ(add("lib", libraryURL), nullptr);
        // The add has already staged both .gitmodules and the submodule, so the commit needs no
        // further add.
        temp.git({"commit", "-q", "-m", "Add lib"}, "repo");
    }

    // Reads the file in the working tree, not the staged version, as one "key=value" line for each
    // value. Without any sections the result is empty.
    QByteArray sharedConfig() const { return temp.git({"config", "-f", ".gitmodules", "--list"}, "repo"); }
    // Keeps just the submodule lines of the local configuration, so core and other settings don't
    // get into the comparisons. The empty piece that split() gives after the last newline is
    // dropped by the same test.
    QByteArray localSubmoduleConfig() const
    {
        QByteArray lines;
        for (const QByteArray& line : temp.git({"config", "--local", "--list"}, "repo").split('\n'))
            if (line.startsWith("submodule."))
                lines += line + '\n';
        return lines;
    }
    // What the index changes against HEAD, one line a path, such as "D\tlib" for a removed
    // submodule.
    QByteArray stagedPaths() const { return temp.git({"diff", "--cached", "--name-status"}, "repo"); }
};

} // namespace

TEST(ZODivSubmoduleCommands, removeTakesTheSubmoduleOutOfIndexAndConfigurationAsTheOptionsSay)
{
    // The options are bit flags, and the two booleans say what has to be left on disk. The index
    // and both configurations must come out the same in every case.
    struct Case {
        const char* name;
        int options;
        bool folderStays;
        bool gitDirectoryStays;
    };
    // With no option the folder goes and the Git directory stays, as after git rm. In the last
    // case the kept folder wins over the wish to remove the Git directory, because the checkout
    // would stop being a repository without it.
    const Case cases[] = {
        {"plain", 0, false, true},
        {"keep working tree", ZODivSubmoduleRemoveOptionKeepWorkingTree, true, true},
        {"remove Git directory", ZODivSubmoduleRemoveOptionRemoveGitDirectory, false, false},
        {"kept folder keeps its Git directory",
         ZODivSubmoduleRemoveOptionKeepWorkingTree | ZODivSubmoduleRemoveOptionRemoveGitDirectory, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removal changes the repository, so each case needs a new one.
        SuperprojectWithLibrary s;
        ErrorPtr error;
        ASSERT_TRUE(ZODivSubmoduleCommands::removeSubmoduleAtPath(s.repository(), "lib", c.options, &error))
            << error->debugDescription().toStdString();
        EXPECT_EQ(s.temp.git({"ls-files", "-s", "--", "lib"}, "repo"), "");
        EXPECT_EQ(s.sharedConfig(), "");
        EXPECT_EQ(s.localSubmoduleConfig(), "");
        // The removal is staged but not committed; that is left to the user.
        EXPECT_EQ(s.stagedPaths(), "M\t.gitmodules\nD\tlib\n");
        EXPECT_EQ(QFile::exists(s.temp.path("repo/lib/second.txt")), c.folderStays);
        EXPECT_EQ(QFileInfo(s.temp.path("repo/.git/modules/lib")).isDir(), c.gitDirectoryStays);
        if (c.folderStays) {
            // If the folder had lost its .git file, git would find the superproject above it and
            // answer with "repo" rather than "repo/lib". The expected path is canonical because
            // git prints it with symbolic links resolved.
            EXPECT_EQ(s.temp.git({"rev-parse", "--show-toplevel"}, "repo/lib").trimmed(),
                      QFileInfo(s.temp.path("repo/lib")).canonicalFilePath().toUtf8());
        }
    }
}

TEST(ZODivSubmoduleCommands, removeRefusesLocalChangesUnlessForcedAndPathsOutsideTheTree)
{
    SuperprojectWithLibrary s;
    s.temp.writeFile("repo/lib/second.txt", "changed\n");
    ErrorPtr error;
    // A refused removal has to leave both the changed file and the shared section alone.
    EXPECT_FALSE(ZODivSubmoduleCommands::removeSubmoduleAtPath(s.repository(), "lib", 0, &error));
    EXPECT_TRUE(QFile::exists(s.temp.path("repo/lib/second.txt")));
    EXPECT_NE(s.sharedConfig(), "");
    for (const QString& path : {QString("../lib"), QString("-f"), QString("/tmp"), QString(".")}) {
        // Cleared for each path, so the code checked can't be left over from the call before.
        error.reset();
        EXPECT_FALSE(ZODivSubmoduleCommands::removeSubmoduleAtPath(s.repository(), path, 1, &error));
        EXPECT_EQ(codeOf(error), int(ZODivErrorCode::InvalidArgument)) << path.toStdString();
    }
    // Comes last because it succeeds: the same local change that stopped the first call no longer
    // does.
    EXPECT_TRUE(ZODivSubmoduleCommands::removeSubmoduleAtPath(s.repository(), "lib",
                                                              ZODivSubmoduleRemoveOptionForce, &error));
    EXPECT_FALSE(QFile::exists(s.temp.path("repo/lib/second.txt")));
}

// A move changes the path and keeps the name; a rename does the opposite. The space and the new
// parent folder in the path check quoting and the creation of folders.
TEST(ZODivSubmoduleCommands, moveAndRenameKeepTheCheckoutLinkedToItsGitDirectory)
{
    SuperprojectWithLibrary s;
    ErrorPtr error;
    ASSERT_TRUE(ZODivSubmoduleCommands::moveSubmoduleAtPath(s.repository(), "lib", "vendor/my lib", &error))
        << error->debugDescription().toStdString();
    EXPECT_EQ(s.sharedConfig(),
              "submodule.lib.path=vendor/my lib\nsubmodule.lib.url=" + s.libraryURL.toUtf8() + "\n");
    EXPECT_EQ(s.submoduleNamed("lib").status, ZODivSubmoduleStatus::Clean);
    // The first move made "vendor" as the parent of the new path, so it is taken as a destination.
    EXPECT_FALSE(
        ZODivSubmoduleCommands::moveSubmoduleAtPath(s.repository(), "vendor/my lib", "vendor", &error))
        << "the destination exists";
    EXPECT_EQ(codeOf(error), int(ZODivErrorCode::SubmodulePathExists));

    // A name with a slash puts the Git directory one folder deeper, at
    // .git/modules/vendor/library, and the sections in both files have to follow.
    ASSERT_TRUE(
        ZODivSubmoduleCommands::renameSubmoduleWithName(s.repository(), "lib", "vendor/library", &error))
        << error->debugDescription().toStdString();
    EXPECT_EQ(s.sharedConfig(), "submodule.vendor/library.path=vendor/my lib\nsubmodule.vendor/library.url=" +
                                    s.libraryURL.toUtf8() + "\n");
    EXPECT_EQ(s.localSubmoduleConfig(), "submodule.vendor/library.url=" + s.libraryURL.toUtf8() +
                                            "\nsubmodule.vendor/library.active=true\n");
    EXPECT_FALSE(QFileInfo::exists(s.temp.path("repo/.git/modules/lib")));
    const ZODivSubmodule renamed = s.submoduleNamed("vendor/library");
    EXPECT_EQ(renamed.status, ZODivSubmoduleStatus::Clean);
    EXPECT_EQ(renamed.path, "vendor/my lib");
    // git can answer with an empty status here only if the checkout still finds its moved Git
    // directory and sees the same files.
    EXPECT_EQ(s.temp.git({"status", "--porcelain"}, "repo/vendor/my lib"), "");
}

// Renamed from "vendor/library" back to "lib", nothing of it stays in ".git/modules/vendor", whose
// empty folder would make an add of "vendor" take it for an earlier submodule's Git directory.
TEST(ZODivSubmoduleCommands, aRenameLeavesNoEmptyFolderThatStopsALaterAddOfThatName)
{
    SuperprojectWithLibrary s;
    ErrorPtr error;
    // The order matters: the second rename undoes the first, so .git/modules/vendor is created and
    // then has to go.
    for (const auto& [from, to] : {std::pair{"lib", "vendor/library"}, std::pair{"vendor/library", "lib"}})
        ASSERT_TRUE(ZODivSubmoduleCommands::renameSubmoduleWithName(s.repository(), from, to, &error))
            << error->debugDescription().toStdString();
    EXPECT_FALSE(QFileInfo::exists(s.temp.path("repo/.git/modules/vendor")));
    EXPECT_TRUE(QFileInfo(s.temp.path("repo/.git/modules")).isDir());
    // Added without force, so a leftover folder would bring the error about an existing Git
    // directory.
    EXPECT_EQ(s.add("vendor", s.libraryURL), nullptr);
    EXPECT_EQ(s.submoduleNamed("vendor").status, ZODivSubmoduleStatus::Clean);
}

// A submodule's own submodules have their Git directories inside its own, linked with their
// checkouts by relative paths: renamed, from "lib" to a name one folder deeper, they still work.
TEST(ZODivSubmoduleCommands, aRenamedSubmodulesOwnSubmodulesStayLinkedWithTheirCheckouts)
{
    SuperprojectWithLibrary s;
    // This runs git directly, without the environment that the commands get, so the file protocol
    // is allowed on the command line.
    s.temp.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", "--name", "deps/inner",
                s.libraryURL, "deps/inner"},
               "repo/lib");
    s.temp.commitAll("repo/lib", "Inner");
    // Confirms the nested layout the test rests on. From this folder the way up to "repo" is six
    // levels; once "lib" becomes "vendor/library" it is seven, so relative links written before
    // the rename no longer fit.
    ASSERT_TRUE(QFileInfo(s.temp.path("repo/.git/modules/lib/modules/deps/inner")).isDir());
    ErrorPtr error;

    ASSERT_TRUE(
        ZODivSubmoduleCommands::renameSubmoduleWithName(s.repository(), "lib", "vendor/library", &error))
        << error->debugDescription().toStdString();
    // Status in the superproject also looks into its submodules, so a broken link inside "lib"
    // would make git fail here.
    EXPECT_EQ(s.temp.gitStatus({"status", "--porcelain"}, "repo"), 0);
    EXPECT_EQ(s.temp.git({"status", "--porcelain"}, "repo/lib/deps/inner"), "");
    // git may print the Git directory as a relative or an absolute path. Resolving it against the
    // checkout gives a comparable path in both cases.
    EXPECT_EQ(QDir(s.temp.path("repo/lib/deps/inner"))
                  .absoluteFilePath(QString::fromUtf8(
                      s.temp.git({"rev-parse", "--git-dir"}, "repo/lib/deps/inner").trimmed())),
              QDir::cleanPath(s.temp.path("repo/.git/modules/vendor/library/modules/deps/inner")));
}

// git mv refuses a move while .gitmodules has changes of the user's it would stage: the folders
// made for the new path go again, those that were there stay.
TEST(ZODivSubmoduleCommands, aMoveGitRefusesLeavesNoFolderMadeForIt)
{
    SuperprojectWithLibrary s;
    // Made before the moves, so "kept" is a folder the clean-up must not touch, although it is
    // empty once "kept/new" is gone.
    QDir().mkpath(s.temp.path("repo/kept"));
    // Changes .gitmodules without staging it, which is what makes git refuse both moves.
    s.temp.git({"config", "-f", ".gitmodules", "submodule.lib.branch", "main"}, "repo");
    // For the first destination both "vendor" and "vendor/deep" are new and have to go. For the
    // second, just "kept/new" is.
    for (const char* destination : {"vendor/deep/lib", "kept/new/lib"}) {
        ErrorPtr error;
        EXPECT_FALSE(ZODivSubmoduleCommands::moveSubmoduleAtPath(s.repository(), "lib", destination, &error))
            << destination;
        EXPECT_TRUE(error) << destination;
    }
    EXPECT_FALSE(QFileInfo::exists(s.temp.path("repo/vendor")));
    EXPECT_TRUE(QFileInfo(s.temp.path("repo/kept")).isDir());
    EXPECT_FALSE(QFileInfo::exists(s.temp.path("repo/kept/new")));
    EXPECT_EQ(s.submoduleNamed("lib").status, ZODivSubmoduleStatus::Clean);
}

// Changes of the user's to .gitmodules that are not staged stay unstaged when a rename changes the
// file's section: only the rename is staged. Renamed back, the repository is as it was.
TEST(ZODivSubmoduleCommands, aRenameStagesOnlyTheRenameOfTheSharedFile)
{
    struct Case {
        const char* name;
        QByteArray original, changed; // a line of .gitmodules as committed, and as the user changed it
    };
    const Case cases[] = {
        {"a note at the end", "", "# vendor the docs too\n"},
        {"the section's own URL", "library.git\n", "library-moved.git\n"},
    };
    for (const Case& c : cases) {
        SuperprojectWithLibrary s;
        QByteArray edited = s.temp.git({"show", "HEAD:.gitmodules"}, "repo");
        // An empty original means that the line is appended. Otherwise it is replaced, and the
        // newline in the text ties the match to the end of the URL's line.
        edited = c.original.isEmpty() ? edited + c.changed : edited.replace(c.original, c.changed);
        s.temp.writeFile("repo/.gitmodules", edited);
        // Taken after the user's edit, so being equal at the end means that the edit is still
        // there and still unstaged, not just that the name is back.
        const RepositoryFingerprint before = RepositoryFingerprint::of(s.repo);
        ErrorPtr error;
        ASSERT_TRUE(ZODivSubmoduleCommands::renameSubmoduleWithName(s.repository(), "lib", "library", &error))
            << c.name << ": " << error->debugDescription().toStdString();
        // ":.gitmodules" is the staged version. It has the new section name with the committed
        // URL, so the user's change didn't slip into the index.
        EXPECT_EQ(s.temp.git({"config", "--blob=:.gitmodules", "--list"}, "repo"),
                  "submodule.library.path=lib\nsubmodule.library.url=" + s.libraryURL.toUtf8() + "\n")
            << c.name;
        const QByteArray unstaged = s.temp.git({"diff", "--", ".gitmodules"}, "repo");
        EXPECT_TRUE(unstaged.contains(c.changed)) << c.name << ": " << unstaged.toStdString();
        // The working file has to carry the new name as well. Just its start is compared, since
        // the URL that follows differs in the second case.
        EXPECT_TRUE(s.temp.git({"config", "-f", ".gitmodules", "--list"}, "repo")
                        .startsWith("submodule.library.path=lib\n"))
            << c.name;
        ASSERT_TRUE(ZODivSubmoduleCommands::renameSubmoduleWithName(s.repository(), "library", "lib", &error))
            << c.name << ": " << error->debugDescription().toStdString();
        const RepositoryFingerprint after = RepositoryFingerprint::of(s.repo);
        EXPECT_EQ(after, before) << c.name << ": " << after.differences(before).join('\n').toStdString();
    }
}

TEST(ZODivSubmoduleCommands, renameRefusesNamesThatAreNoRefNamesOrTaken)
{
    SuperprojectWithLibrary s;
    // A section in .gitmodules is enough to make a name taken, even with no submodule of that name
    // in the index.
    s.temp.git({"config", "-f", ".gitmodules", "submodule.other.path", "other"}, "repo");
    // Apart from "other", these break rules for ref names or could be read as an option: empty, a
    // leading dash or slash, two dots, a space, a newline, a final dot.
    for (const QString& name : {QString(""), QString("-x"), QString("a..b"), QString("a b"), QString("x\ny"),
                                QString("/abs"), QString("other"), QString("lib.")}) {
        ErrorPtr error;
        EXPECT_FALSE(ZODivSubmoduleCommands::renameSubmoduleWithName(s.repository(), "lib", name, &error))
            << name.toStdString();
        EXPECT_EQ(codeOf(error), int(ZODivErrorCode::InvalidArgument)) << name.toStdString();
    }
    EXPECT_EQ(s.submoduleNamed("lib").status, ZODivSubmoduleStatus::Clean);
}

TEST(ZODivSubmoduleCommands, synchronizeCopiesTheSharedURLIntoTheLocalConfigurationAndTheOrigin)
{
    SuperprojectWithLibrary s;
    const QString moved = QUrl::fromLocalFile(s.temp.path("moved.git")).toString();
    // Nothing exists at the new URL. Synchronizing only copies configuration and contacts no
    // remote, so that doesn't matter.
    s.temp.git({"config", "-f", ".gitmodules", "submodule.lib.url", moved}, "repo");
    ErrorPtr error;
    ASSERT_TRUE(ZODivSubmoduleCommands::synchronizeURLForSubmoduleAtPath(s.repository(), "lib", &error));
    EXPECT_EQ(s.temp.git({"config", "--local", "submodule.lib.url"}, "repo").trimmed(), moved.toUtf8());
    EXPECT_EQ(s.temp.git({"config", "remote.origin.url"}, "repo/lib").trimmed(), moved.toUtf8());
}

TEST(ZODivSubmoduleCommands, configValuesAreSetAndUnsetInTheChosenFileOnly)
{
    SuperprojectWithLibrary s;
    const QByteArray sharedBefore = s.sharedConfig();
    const QByteArray localBefore = s.localSubmoduleConfig();
    using File = ZODivSubmoduleConfigFile;
    for (const File file : {File::Shared, File::Local}) {
        const bool local = file == File::Local;
        ErrorPtr error;
        ASSERT_TRUE(ZODivSubmoduleCommands::setSubmoduleConfigValue(s.repository(), file, "lib", "ignore",
                                                                    "dirty", &error));
        // git adds the new key at the end of the section, so the expected text is the old listing
        // plus one line, in the chosen file alone.
        EXPECT_EQ(s.sharedConfig(), local ? sharedBefore : sharedBefore + "submodule.lib.ignore=dirty\n");
        EXPECT_EQ(s.localSubmoduleConfig(),
                  local ? localBefore + "submodule.lib.ignore=dirty\n" : localBefore);
        ASSERT_TRUE(
            ZODivSubmoduleCommands::unsetSubmoduleConfigValue(s.repository(), file, "lib", "ignore", &error));
        // Unsetting twice succeeds both times: a value that is already absent is the state asked
        // for. The second round of the loop then starts from the same configuration as the first.
        ASSERT_TRUE(
            ZODivSubmoduleCommands::unsetSubmoduleConfigValue(s.repository(), file, "lib", "ignore", &error))
            << "a value that is not set";
        EXPECT_EQ(s.sharedConfig(), sharedBefore);
        EXPECT_EQ(s.localSubmoduleConfig(), localBefore);
    }
    ErrorPtr error;
    // A newline in the name could break up the section header it is written into, so it is refused
    // before it reaches the file.
    EXPECT_FALSE(ZODivSubmoduleCommands::setSubmoduleConfigValue(s.repository(), File::Shared, "a\nb", "url",
                                                                 "x", &error));
    EXPECT_EQ(codeOf(error), int(ZODivErrorCode::InvalidArgument));
}

TEST(ZODivSubmoduleCommands, aNewURLInEitherFileReachesTheOriginOfTheCheckout)
{
    SuperprojectWithLibrary s;
    const QString moved = QUrl::fromLocalFile(s.temp.path("moved.git")).toString();
    const QString mirror = QUrl::fromLocalFile(s.temp.path("mirror.git")).toString();
    // Asks git at each call, so every check sees the URL the checkout has at that moment.
    const auto origin = [&] {
        return QString::fromUtf8(s.temp.git({"config", "remote.origin.url"}, "repo/lib").trimmed());
    };
    using File = ZODivSubmoduleConfigFile;
    ErrorPtr error;
    // A new shared URL also replaces the one registered locally by the add. Otherwise the old
    // local URL would stay in force and the checkout's origin with it.
    ASSERT_TRUE(ZODivSubmoduleCommands::setURLForSubmoduleWithName(s.repository(), File::Shared, "lib", moved,
                                                                   &error));
    EXPECT_EQ(s.sharedConfig(), "submodule.lib.path=lib\nsubmodule.lib.url=" + moved.toUtf8() + "\n");
    EXPECT_TRUE(s.localSubmoduleConfig().contains("submodule.lib.url=" + moved.toUtf8() + "\n"))
        << "registered";
    EXPECT_EQ(origin(), moved);

    ASSERT_TRUE(ZODivSubmoduleCommands::setURLForSubmoduleWithName(s.repository(), File::Local, "lib", mirror,
                                                                   &error));
    EXPECT_TRUE(s.sharedConfig().contains(moved.toUtf8()));
    EXPECT_EQ(origin(), mirror) << "the local configuration's URL is in force";
    // No value drops the local override, and the origin falls back to the shared URL set in the
    // first step.
    ASSERT_TRUE(ZODivSubmoduleCommands::setURLForSubmoduleWithName(s.repository(), File::Local, "lib",
                                                                   std::nullopt, &error));
    EXPECT_EQ(origin(), moved);

    // URLs are checked here as in an add, and a refused one leaves the origin as it was.
    EXPECT_FALSE(ZODivSubmoduleCommands::setURLForSubmoduleWithName(
        s.repository(), File::Shared, "lib", QString("ext::sh -c touch% /tmp/x"), &error));
    EXPECT_EQ(codeOf(error), int(ZODivErrorCode::InvalidArgument));
    EXPECT_EQ(origin(), moved);
}

// git refuses to check a submodule's commit out over files in its way; the reason names them and what
// clears them, which differs for untracked files (a stash leaves them where they are).
TEST(ZODivSubmoduleCommands, anUpdateRefusedOverFilesInTheWayNamesThemAndWhatClearsThem)
{
    struct Case {
        const char* name;
        bool untracked;
        const char* said;
    };
    // The whole message is compared, since the advice is the point: changed tracked files can be
    // committed, stashed or discarded, while untracked ones have to be moved or removed.
    const Case cases[] = {
        {"changed tracked file", false,
         "The submodule “lib” has local changes to “second.txt”, which the update would overwrite. It was "
         "left as it is: commit, stash or discard those changes in “lib”, then update again."},
        {"untracked file", true,
         "The submodule “lib” has untracked files where the update would check out its own: “second.txt”. "
         "It was left as it is: move or remove those files in “lib”, then update again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuperprojectWithLibrary s;
        if (c.untracked) {
            // The superproject records the commit with second.txt; the checkout is one before it, with an
            // untracked file of that name.
            s.temp.git({"checkout", "-q", "HEAD~1"}, "repo/lib");
            s.temp.writeFile("repo/lib/second.txt", "mine\n");
        } else {
            // The superproject records the commit before second.txt; the checkout has it changed.
            s.temp.git({"checkout", "-q", "HEAD~1"}, "repo/lib");
            s.temp.git({"commit", "-q", "-am", "Older lib"}, "repo");
            // "-" goes back to the branch that was checked out before, where second.txt exists and
            // can be changed.
            s.temp.git({"checkout", "-q", "-"}, "repo/lib");
            s.temp.writeFile("repo/lib/second.txt", "changed\n");
        }
        auto update = ZODivSubmoduleCommand::gitSubmoduleUpdateCommandWithRepository(s.repository(), {"lib"});
        update->addEnvironment(FileProtocolAllowed);
        update->start();
        // Fatal, because the error is dereferenced below for its reason.
        ASSERT_TRUE(update->error());
        EXPECT_EQ(codeOf(update->error()), int(ZODivErrorCode::LocalChangesInTheWay));
        EXPECT_EQ(update->error()->localizedFailureReason().toStdString(), c.said);
        // The file is still untracked or still modified, so the refused update neither overwrote
        // nor staged it.
        EXPECT_EQ(s.temp.git({"status", "--porcelain"}, "repo/lib"),
                  c.untracked ? "?? second.txt\n" : " M second.txt\n");
    }
}
