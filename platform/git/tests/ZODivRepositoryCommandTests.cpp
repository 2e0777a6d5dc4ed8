/*
 * Checks that commands run through a ZODivRepository stay with the repository, revision and files
 * they were given. The tests build real repositories, bring about a situation in which plain git
 * would reach further than meant, and then look at both the returned error and the state left on
 * disk. The situations are a vanished .git folder inside another repository, revisions that read
 * as options, file names that read as patterns, and a repository owned by another user. Several
 * tests run a table of lambdas, so that commands with different result types are held to the same
 * expectation.
 */
#include "Error.h"
#include "GitArguments.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryRepository.h"
#include "ZODivBlame.h"
#include "ZODivCommit.h"
#include "ZODivContributionInfo.h"
#include "ZODivDiffCommands.h"
#include "ZODivError.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivStashCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <functional>
#include <gtest/gtest.h>

// From a folder without .git, git walks up through the parents until it finds a repository. A
// stash meant for the inner folder would then take the changes of the outer one.
TEST(ZODivRepositoryCommand, aFolderWhoseGitDirectoryVanishedFailsInsteadOfReachingTheEnclosingRepository)
{
    TemporaryRepository temp;
    const QString outer = temp.makeRepository("outer");
    const QString inner = temp.makeRepository("outer/inner");
    // A stash is stored as commits, which need an identity. With one set, a stash that reached the
    // outer repository could succeed and be noticed.
    temp.git({"config", "user.name", "Someone"}, "outer");
    temp.git({"config", "user.email", "someone@example.com"}, "outer");
    temp.writeFile("outer/README.md", "changed in the enclosing repository\n");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(inner);
    // Has the folder looked up while .git still exists. The handle therefore counts as valid when
    // the commands run, and the loss must be noticed by the commands themselves.
    ASSERT_TRUE(repository.isValid());
    ASSERT_TRUE(QDir(inner + "/.git").removeRecursively());

    // Wraps each command so that true means it succeeded, whatever type it returns. The hash for
    // applyStash is forty times "a": well formed, so it is not turned down for its shape.
    const struct {
        const char* name;
        std::function<bool(ErrorPtr*)> run;
    } commands[] = {
        {"hasLocalChanges",
         [&](ErrorPtr* e) { return ZODivStashCommands::hasLocalChanges(repository, e).has_value(); }},
        {"saveStash",
         [&](ErrorPtr* e) {
             return ZODivStashCommands::saveStash(repository, "mine", {}, {}, e).has_value();
         }},
        {"allStashes",
         [&](ErrorPtr* e) { return ZODivStashCommands::allStashes(repository, e).has_value(); }},
        {"applyStash",
         [&](ErrorPtr* e) { return ZODivStashCommands::applyStash(repository, QString(40, 'a'), false, e); }},
        {"contributions",
         [&](ErrorPtr* e) {
             return ZODivContributionInfo::allContributionInfosForRepository(
                        repository, "HEAD", 0, ZODivContributionOption::Authors, e)
                 .has_value();
         }},
    };
    for (const auto& command : commands) {
        // A new error for each command, so that one left by the command before cannot satisfy the
        // checks.
        ErrorPtr error;
        EXPECT_FALSE(command.run(&error)) << command.name;
        ASSERT_TRUE(error) << command.name;
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)))
            << command.name << ": " << qPrintable(error->debugDescription());
    }
    EXPECT_EQ(temp.git({"stash", "list"}, "outer"), "") << "the enclosing repository was not stashed";
    // The space before "M" says the change is still in the working tree and not staged. Untracked
    // files are left out because the inner folder would be listed as one.
    EXPECT_EQ(temp.git({"status", "--porcelain", "--untracked-files=no"}, "outer"), " M README.md\n");
}

TEST(ZODivRepositoryCommand, aRevisionFromOutsideResolvesToTheFullHashOfItsCommit)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    // An annotated tag is an object with a hash of its own, so "v1" gives the hash of HEAD only
    // when the tag is followed to its commit.
    temp.git({"tag", "-a", "-m", "annotated", "v1"}, "repo");
    const QString head = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // A tree's hash names an existing object that cannot lead to a commit, so finding the object
    // is not enough.
    const QString tree = QString::fromLatin1(temp.git({"rev-parse", "HEAD^{tree}"}, "repo").trimmed());
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);

    const QStringList good{QStringLiteral("HEAD"), QStringLiteral("v1"), QStringLiteral("main"), head};
    for (const QString& revision : good) {
        ErrorPtr error;
        EXPECT_EQ(ZODivRepositoryCommand::commitHashForRevision(repository, revision, &error), head)
            << qPrintable(revision);
    }
    // Four names of one commit give four equal hashes: there is one result for each input, and
    // duplicates are not merged.
    EXPECT_EQ(ZODivRepositoryCommand::commitHashesForRevisions(repository, good, nullptr),
              QStringList(good.size(), head));
    // Resolved one by one and all at once (one bad name fails them all, naming it).
    for (const QString& revision : {QStringLiteral("--output=x"), QStringLiteral("no-such-branch"), tree,
                                    QStringLiteral("HEAD\nHEAD")}) {
        // The list puts a good hash before the bad name, so a partial result would be seen. Both
        // ways must give the same code and name the same revision.
        for (const bool atOnce : {false, true}) {
            ErrorPtr error;
            const bool resolved =
                atOnce
                    ? ZODivRepositoryCommand::commitHashesForRevisions(repository, {head, revision}, &error)
                          .has_value()
                    : ZODivRepositoryCommand::commitHashForRevision(repository, revision, &error).has_value();
            EXPECT_FALSE(resolved) << qPrintable(revision);
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
                << qPrintable(revision);
            // The revision is kept exactly as given, including the line break in "HEAD\nHEAD", so
            // the caller can tell which of several names failed.
            EXPECT_EQ(error->userInfo().value(ZODivRevisionErrorKey).toString(), revision);
        }
    }
    // A git command that took "--output=x" as an option would have written a file of that name
    // here.
    EXPECT_FALSE(QFileInfo::exists(path + "/x"));

    // The resolved hash goes where only a positional revision is accepted.
    temp.writeFile("repo/README.md", "changed\n");
    temp.git({"add", "README.md"}, "repo");
    // Runs "git reset" with a commit and a path, which puts the staged README.md back to the state
    // of that commit and leaves the working tree alone.
    GitArguments reset{"reset", "-q"};
    reset.addCommitHash(head).addPath("README.md");
    ErrorPtr error;
    EXPECT_TRUE(ZODivRepositoryCommand::outputOfRun(repository, reset,
                                                    ZODivRepositoryCommand::Scope::WorkingTree, &error));
    // An empty cached diff means the index agrees with HEAD again, so the hash was taken as the
    // commit and README.md as the path.
    EXPECT_EQ(temp.git({"diff", "--cached", "--name-only"}, "repo"), "");
}

// git refuses its literal pathspecs beside any other global pathspec setting, which a user may
// have exported for their own shell: the history, diff and blame of a file read it all the same.
TEST(ZODivRepositoryCommand, aFilesHistoryDiffAndBlameReadWhateverPathspecSettingTheUserExported)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    // Read as a pattern, "[a].txt" stands for the name "a.txt". Both files exist and go into the
    // same commit, so a pattern would bring a.txt into the diff and the line counts.
    temp.writeFile("repo/[a].txt", "pattern-like name\n");
    temp.writeFile("repo/a.txt", "what the pattern matches\n");
    temp.commitAll("repo", "Both");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    // Each read reduces its result to a string. A failed read gives an empty string, which differs
    // from every expected value, so failure and wrong content are caught by one comparison.
    const struct {
        const char* name;
        std::function<QString(ErrorPtr*)> read;
        QString expected;
    } reads[] = {
        {"log",
         [&](ErrorPtr* e) {
             const auto commits =
                 ZODivCommit::allCommitsForRevisions({}, {"[a].txt"}, repository, ZODivLogOptions(), e);
             // The subject is returned only for exactly one commit, so a history that also held
             // the repository's first commit would fail.
             return commits && commits->size() == 1 ? commits->first().subject() : QString();
         },
         "Both"},
        {"diff",
         [&](ErrorPtr* e) {
             const auto diffs = ZODivDiffCommands::diffsForCommit(repository, "HEAD", {"[a].txt"}, {}, e);
             QStringList paths;
             for (const ZODivDiff& diff : diffs.value_or(QList<ZODivDiff>()))
                 paths.append(QString::fromUtf8(diff.filePathBytes()));
             return paths.join(u',');
         },
         "[a].txt"},
        {"line counts",
         [&](ErrorPtr* e) {
             const auto counts = ZODivDiffCommands::lineCountsForCommit(repository, "HEAD", {"[a].txt"}, {}, e);
             QStringList paths;
             for (const QByteArray& countedPath : counts ? counts->keys() : QList<QByteArray>())
                 paths.append(QString::fromUtf8(countedPath));
             return paths.join(u',');
         },
         "[a].txt"},
        {"blame",
         [&](ErrorPtr* e) {
             const auto blame = ZODivBlame::blameForFilePath("[a].txt", "HEAD", repository, e);
             // The file has one line from one commit, hence a single group.
             return blame ? QString::number(blame->groups().size()) : QString();
         },
         "1"},
    };
    for (const char* variable : {"GIT_GLOB_PATHSPECS", "GIT_NOGLOB_PATHSPECS", "GIT_ICASE_PATHSPECS"}) {
        // Declared inside the loop, so that its lifetime covers the reads for one variable and
        // ends before the next is set.
        const ScopedEnvironmentVariable exported(variable, "1");
        for (const auto& read : reads) {
            ErrorPtr error;
            EXPECT_EQ(read.read(&error), read.expected)
                << variable << ", " << read.name << ": " << qPrintable(error ? error->debugDescription() : "");
        }
    }
}

// Naming the Git directory to git skips its ownership check: another user's repository, given by
// its folders as a listed record gives them, must not run its config (here core.fsmonitor) as this
// user unless safe.directory names it. The tests run as root; the repository is given to nobody.
TEST(ZODivRepositoryCommand, anotherUsersRepositoryRunsNothingOfItsOwnUntilSafeDirectoryNamesIt)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository("theirs");
    const QString bare = temp.makeBareRepository("theirs.git");
    // The script given as core.fsmonitor creates this file, so its presence tells whether the
    // repository's configuration was able to start a program.
    const QString marker = temp.path("fsmonitor-ran");
    temp.writeFile("fsmonitor", QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(temp.path("fsmonitor"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    temp.git({"config", "core.fsmonitor", temp.path("fsmonitor")}, "theirs");
    for (const QString& folder : {repo, bare})
        ASSERT_EQ(QProcess::execute(QStringLiteral("chown"),
                                    {QStringLiteral("-R"), QStringLiteral("nobody"), folder}),
                  0);
    // Runs on leaving the test, also when an assertion ends it early. It is declared after temp
    // and so runs before temp is destroyed, while the folders still exist.
    const auto owners = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("chown"),
                          {QStringLiteral("-R"), QStringLiteral("root"), repo, bare});
    });
    // Points git's global configuration at a file in the temporary folder. The safe.directory
    // entries added below with --global go there and not into the configuration of whoever runs
    // the tests, and entries that person already has cannot let the repository through.
    const ScopedEnvironmentVariable globalConfig("GIT_CONFIG_GLOBAL", QFile::encodeName(temp.path("global")));
    // Status asks the fsmonitor program which files changed, so it is a command that would start
    // the script.
    const auto status = [](const ZODivRepository& repository, ErrorPtr* error) {
        return ZODivRepositoryCommand::outputOfRun(repository, GitArguments{QStringLiteral("status")},
                                                   ZODivRepositoryCommand::Scope::WorkingTree, error);
    };

    // Both folders are named, so git need not search for the repository; this is the case in which
    // it would skip the ownership check.
    const ZODivRepository refused =
        ZODivRepository::repositoryWithWorkingTreeDirectoryPath(repo, repo + "/.git");
    ErrorPtr error;
    EXPECT_FALSE(status(refused, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
    // The outer error gives the general code; git's own wording is kept in the underlying one.
    ASSERT_TRUE(error->underlyingError());
    EXPECT_TRUE(error->underlyingError()->debugDescription().contains(QStringLiteral("dubious ownership")))
        << error->debugDescription().toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker));
    // For the bare repository the refusal already shows in the lookup: the handle is invalid and
    // lookupError() holds git's message, with no command run.
    const ZODivRepository refusedBare = ZODivRepository::bareRepositoryWithGitDirectoryPath(bare);
    EXPECT_FALSE(refusedBare.isValid());
    ASSERT_TRUE(refusedBare.lookupError());
    EXPECT_TRUE(refusedBare.lookupError()->debugDescription().contains(QStringLiteral("dubious ownership")));

    for (const QString& folder : {repo, bare})
        temp.git({"config", "--global", "--add", "safe.directory", folder});
    // A new handle is made after the configuration changed, because a handle keeps the result of
    // its first lookup.
    const ZODivRepository allowed =
        ZODivRepository::repositoryWithWorkingTreeDirectoryPath(repo, repo + "/.git");
    // Clears the earlier refusal, which would otherwise be printed as the reason if this run
    // failed.
    error.reset();
    EXPECT_TRUE(status(allowed, &error)) << (error ? error->debugDescription().toStdString() : "");
    // Shows that the script does run once git accepts the folder. Without this the absent marker
    // above would prove nothing.
    EXPECT_TRUE(QFileInfo::exists(marker));
    EXPECT_TRUE(ZODivRepository::bareRepositoryWithGitDirectoryPath(bare).isValid());
}
