/*
 * Checks how a git command line is put together from options, revisions and paths given in any
 * order, and what git then makes of it. The first test compares argument lists and standard input
 * without a repository. The next ones run such arguments through ZODivRepositoryCommand in a
 * temporary repository whose file and branch names look like options, folders or pathspec magic,
 * and compare the output or read the index back with a direct git call. The last builds run
 * requests without running them and checks which are marked to finish alone. The tests share no
 * state, so their order does not matter.
 */
#include "Error.h"
#include "GitArguments.h"
#include "TemporaryRepository.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// The builder calls are deliberately out of order in some cases, since the order of the result
// must come from the kind of each argument. `--stat`, added after a revision and a path, still
// lands before `--end-of-options`; an option added behind that marker would be read as a revision.
TEST(GitArguments, optionsComeFirstThenRevisionsThenPaths)
{
    const struct {
        GitArguments arguments;
        // The whole list in exact order. Paths sent on standard input leave neither themselves nor
        // a closing `--` here, only the two pathspec options; `restore` with revision `main`
        // therefore ends at `main`.
        QStringList argv;
        // Each path ends with a NUL, the last one too. Expected values with NULs give their
        // length, because QByteArray would otherwise stop at the first one: `a`, NUL, `-b`, NUL is
        // 5 bytes, and the 10 of `:(literal)` plus `a b` and a NUL make 14.
        QByteArray standardInput; // empty: none
    } cases[] = {
        {GitArguments{"status"}, {"status"}, {}},
        {GitArguments{"log", "-z"}.addRevision("-rev").addPath("-path").add("--stat").addIf(false, "-p"),
         {"log", "-z", "--stat", "--end-of-options", "-rev", "--", "-path"},
         {}},
        {GitArguments{"diff"}.addRevisions({"a", "b"}).addIf(true, "-M"),
         {"diff", "-M", "--end-of-options", "a", "b", "--"},
         {}},
        // Only commands that read paths after revisions end them with "--".
        {GitArguments{"-c", "core.quotePath=true", "--literal-pathspecs", "show"}.addRevision("docs"),
         {"-c", "core.quotePath=true", "--literal-pathspecs", "show", "--end-of-options", "docs", "--"},
         {}},
        {GitArguments{"merge", "--no-edit"}.addRevision("docs"),
         {"merge", "--no-edit", "--end-of-options", "docs"},
         {}},
        {GitArguments{"add"}.addPaths({"a", "-b"}).passPathsOnStandardInput(),
         {"add", "--pathspec-from-file=-", "--pathspec-file-nul"},
         QByteArray("a\0-b\0", 5)},
        {GitArguments{"restore"}.passPathsOnStandardInput().addRevision("main").addPath("x"),
         {"restore", "--pathspec-from-file=-", "--pathspec-file-nul", "--end-of-options", "main"},
         QByteArray("x\0", 2)},
        // Literal by their own magic, in both forms: a command's hooks get no pathspec setting.
        {GitArguments{"checkout", "-q"}.addPaths({"*.sh", ":x"}).takePathsLiterally(),
         {"checkout", "-q", "--", ":(literal)*.sh", ":(literal):x"},
         {}},
        {GitArguments{"restore"}.addPath("a b").takePathsLiterally().passPathsOnStandardInput(),
         {"restore", "--pathspec-from-file=-", "--pathspec-file-nul"},
         QByteArray(":(literal)a b\0", 14)},
        // No paths is the whole tree in both forms, so the option is left out.
        {GitArguments{"add"}.passPathsOnStandardInput().add("-A"), {"add", "-A"}, {}},
        {GitArguments{"hash-object", "--stdin"}.setStandardInput("blob"), {"hash-object", "--stdin"}, "blob"},
        {GitArguments{"ls-tree", "-z"}.addTreeBeforePaths("-t").addPath("-p"),
         {"ls-tree", "-z", "--", "-t", "-p"},
         {}},
        {GitArguments{"ls-tree"}.addTreeBeforePaths("HEAD"), {"ls-tree", "--", "HEAD"}, {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(testCase.arguments.arguments(), testCase.argv) << testCase.argv.join(' ').toStdString();
        // An absent standard input and an empty one compare equal here, so a case with `{}` does
        // not tell them apart.
        EXPECT_EQ(testCase.arguments.standardInput().value_or(QByteArray()), testCase.standardInput)
            << testCase.argv.join(' ').toStdString();
    }
}

TEST(GitArguments, revisionsAndPathsFromOutsideAreNeverTakenForOptions)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    ErrorPtr error;
    GitArguments revParse{"rev-parse", "--verify"};
    // The value has to reach git as a revision name, which does not resolve, so `--verify` fails
    // and no output comes back.
    EXPECT_FALSE(ZODivRepositoryCommand::outputOfRun(repository, revParse.addRevision("--output=x"),
                                                     ZODivRepositoryCommand::Scope::GitDirectory, &error));
    // Failure alone would not rule out that the value was acted on as an option naming an output
    // file, so the file is looked for as well.
    EXPECT_FALSE(QFileInfo::exists(path + "/x"));

    temp.writeFile("repo/--force", "f");
    GitArguments add{"add"};
    ASSERT_TRUE(ZODivRepositoryCommand::outputOfRun(repository, add.addPath("--force"),
                                                    ZODivRepositoryCommand::Scope::WorkingTree, &error));
    // The success of `add` proves little: with `--force` taken as an option git would have no
    // path, add nothing and still exit with 0. Only the staged name shows that it was read as a
    // path.
    EXPECT_EQ(temp.git({"diff", "--cached", "--name-only"}, "repo"), "--force\n");
}

// A branch named like a folder at the top of the working tree is no path to git's revision walkers.
TEST(GitArguments, aRevisionThatAlsoNamesAFolderOfTheWorkingTreeIsReadAsARevision)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    temp.writeFile("repo/docs/guide.txt", "guide");
    temp.commitAll("repo", "Docs");
    // Created after the commit, so the branch `docs` and the folder `docs` exist together and the
    // branch names the same commit as HEAD. Given a bare `docs`, git would stop and call the
    // argument ambiguous.
    temp.git({"branch", "docs"}, "repo");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    // Kept with its trailing newline, as the outputs below are compared untrimmed.
    const QByteArray head = temp.git({"rev-parse", "HEAD"}, "repo");
    const struct {
        GitArguments arguments;
        QByteArray output;
    } cases[] = {
        {GitArguments{"log", "-1", "--format=%H"}.addRevision("docs"), head},
        {GitArguments{"rev-list", "--count"}.addRevision("docs"), "2\n"},
        {GitArguments{"show", "-s", "--format=%H"}.addRevision("docs"), head},
        {GitArguments{"diff", "--name-only"}.addRevisions({"docs~1", "docs"}), "docs/guide.txt\n"},
    };
    for (const auto& testCase : cases) {
        ErrorPtr error;
        const auto output = ZODivRepositoryCommand::outputOfRun(
            repository, testCase.arguments, ZODivRepositoryCommand::Scope::GitDirectory, &error);
        // Ends the test at the first command that fails, since the next check dereferences the
        // output.
        ASSERT_TRUE(output) << testCase.arguments.arguments().join(' ').toStdString() << ": "
                            << (error ? error->debugDescription().toStdString() : "");
        EXPECT_EQ(*output, testCase.output) << testCase.arguments.arguments().join(' ').toStdString();
    }
}

// After "--end-of-options" ls-tree would list a file named "--" as well as the path asked for.
TEST(GitArguments, lsTreeListsOnlyThePathAskedForBesideAFileNamedDoubleDash)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    // Committed so that the tree really has an entry `--`; were the separator taken for a path,
    // this name would show up beside `a` in the listing.
    temp.writeFile("repo/--", "dash");
    temp.writeFile("repo/a", "a");
    temp.commitAll("repo", "files");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    ErrorPtr error;
    GitArguments listing{"ls-tree", "--name-only"};
    const auto output =
        ZODivRepositoryCommand::outputOfRun(repository, listing.addTreeBeforePaths("HEAD").addPath("a"),
                                            ZODivRepositoryCommand::Scope::GitDirectory, &error);
    ASSERT_TRUE(output);
    EXPECT_EQ(*output, "a\n");
}

TEST(GitArguments, pathsOnStandardInputReachGitPastTheArgumentLimitAndAsTheyAre)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    // Each name breaks a different shortcut: `-n` would turn `rm` into a dry run, the line break
    // would split a list separated by newlines, the space and the non-ASCII letter would suffer
    // from quoting or re-encoding, and `:(glob)x` would be read as a pattern for a file `x`.
    const QStringList tricky{"-n", "line\nbreak", "sp ace ü", ":(glob)x"};
    for (const QString& name : tricky)
        temp.writeFile("repo/" + name, "x");
    // Never named to `rm`, so it must survive; it shows that the command did not fall back to a
    // wider set of paths.
    temp.writeFile("repo/kept", "k");
    temp.commitAll("repo", "files");

    // Some 4 MB of paths, about twice what one argv may hold.
    QStringList paths = tricky;
    // Makes each path up to 214 bytes, 215 with its NUL: `missing/` is 8, the number up to 5, the
    // slash 1 and the name 200. Times 20000 that is about 4.3 million bytes.
    const QString longName = QString(200, u'd');
    for (int i = 0; i < 20000; ++i)
        paths.append(QStringLiteral("missing/%1/%2").arg(i).arg(longName));
    // `--ignore-unmatch` is needed because the 20000 filler paths match nothing, and a single
    // unmatched path would otherwise make `rm` fail and remove nothing. `--literal-pathspecs`
    // turns off the magic in `:(glob)x`.
    GitArguments remove{"--literal-pathspecs", "rm", "--cached", "-q", "--ignore-unmatch"};
    remove.addPaths(paths).passPathsOnStandardInput();
    ErrorPtr error;
    ASSERT_TRUE(ZODivRepositoryCommand::outputOfRun(ZODivRepository::repositoryWithPath(path), remove,
                                                    ZODivRepositoryCommand::Scope::WorkingTree, &error))
        << qPrintable(error->debugDescription());
    // Had one of the tricky names been altered on the way, `--ignore-unmatch` would hide it, so
    // the index is the real check. The 15 bytes are `README.md` and `kept` with a NUL after each.
    EXPECT_EQ(temp.git({"ls-files", "-z"}, "repo"), QByteArray("README.md\0kept\0", 15));
}

// Only the commands that write the working tree and index in one go finish alone when Velto dies.
TEST(GitArguments, aRequestFinishesAloneWhenItsCommandRewritesTheWorkingTree)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(temp.makeRepository());
    const struct {
        // The command has to be found behind leading `-c` settings, whose values may mention
        // another one: `checkout.workers=1` before `commit` does not count. For some commands the
        // name is not enough: `reset` depends on its mode, and `stash` without a subcommand, or
        // with just `-u`, counts as a push while `stash drop` does not.
        GitArguments arguments;
        bool finishesAlone;
    } cases[] = {
        {GitArguments{"checkout", "-q"}.addCommitHash(QString(40, u'a')), true},
        {GitArguments{"-c", "core.hooksPath=x", "switch", "main"}, true},
        {GitArguments{"reset", "--keep", "--quiet"}.addCommitHash(QString(40, u'a')), true},
        {GitArguments{"reset", "--hard"}, true},
        {GitArguments{"reset", "--merge"}, true},
        {GitArguments{"reset", "--soft"}, false},
        {GitArguments{"reset", "-q"}.addPath("a"), false},
        {GitArguments{"merge", "--no-edit"}.addRevision("main"), true},
        {GitArguments{"cherry-pick", "--continue"}, true},
        {GitArguments{"revert", "--no-edit"}.addRevision("main"), true},
        {GitArguments{"rebase", "--no-update-refs"}.addRevision("main"), true},
        {GitArguments{"stash", "apply", "--quiet"}, true},
        {GitArguments{"stash", "pop"}, true},
        {GitArguments{"stash", "push", "--keep-index"}.addPath("a"), true},
        {GitArguments{"stash", "save", "wip"}, true},
        {GitArguments{"stash", "-u"}, true},
        {GitArguments{"stash"}, true},
        {GitArguments{"stash", "branch", "b"}, true},
        {GitArguments{"stash", "drop", "--quiet"}, false},
        {GitArguments{"stash", "create"}, false},
        {GitArguments{"stash", "list", "-z"}, false},
        {GitArguments{"stash", "store", "--quiet"}, false},
        {GitArguments{"pull", "--rebase=false", "--no-edit"}, true},
        {GitArguments{"am", "--continue"}, true},
        {GitArguments{"-c", "protocol.file.allow=always", "submodule", "update", "--init"}.addPath("s"),
         true},
        {GitArguments{"submodule", "sync"}.addPath("s"), false},
        {GitArguments{"submodule", "init"}, false},
        {GitArguments{"lfs", "pull", "--", "origin"}, true},
        {GitArguments{"lfs", "fetch", "--", "origin"}, false},
        {GitArguments{"lfs", "ls-files", "--json"}, false},
        {GitArguments{"-c", "gitflow.showcommands=false", "flow-velto", "feature", "finish", "x"}, true},
        {GitArguments{"flow-velto", "release", "start", "1.0"}, true},
        {GitArguments{"flow-velto", "init", "-d"}, false},
        {GitArguments{"status", "--porcelain=v2"}, false},
        {GitArguments{"log", "--merges"}, false},
        {GitArguments{"-c", "checkout.workers=1", "commit", "-m", "x"}, false},
    };
    for (const auto& testCase : cases) {
        ErrorPtr error;
        // Only builds the request and runs nothing, so the made-up hash of 40 `a` and branches
        // that do not exist do no harm.
        const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            repository, testCase.arguments, ZODivRepositoryCommand::Scope::WorkingTree, &error);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->finishesAlone, testCase.finishesAlone)
            << testCase.arguments.arguments().join(' ').toStdString();
        // The record path goes with the flag in both directions: set when the run finishes alone,
        // empty when it does not.
        EXPECT_EQ(request->endedAloneRecordPath.isEmpty(), !testCase.finishesAlone)
            << testCase.arguments.arguments().join(' ').toStdString();
    }
    // How the next window names such a run, should the warden end it unfinished.
    const struct {
        GitArguments arguments;
        // The command and its subcommand without settings, options, hashes or paths: `stash pop
        // --index` gives `git stash pop`, while `stash -u` gives just `git stash`, as `-u` is no
        // subcommand.
        const char* line;
    } named[] = {
        {GitArguments{"-c", "core.hooksPath=x", "checkout", "-q"}.addCommitHash(QString(40, u'a')),
         "git checkout"},
        {GitArguments{"stash", "-u"}, "git stash"},
        {GitArguments{"stash", "pop", "--index"}, "git stash pop"},
        {GitArguments{"-c", "protocol.file.allow=always", "submodule", "update", "--init"}.addPath("s"),
         "git submodule update"},
        {GitArguments{"lfs", "pull", "--", "origin"}, "git lfs pull"},
    };
    for (const auto& testCase : named) {
        const std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
            repository, testCase.arguments, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->endedAloneRecordLine.toStdString(), testCase.line);
    }
}
