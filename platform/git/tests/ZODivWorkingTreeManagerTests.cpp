/*
 * Runs ZODivWorkingTreeManager on real git repositories in temporary folders and checks the
 * outcome by asking git or reading the disk, not only by the manager's own answer. A test prepares
 * files, commits or hooks through a TemporaryRepository, builds a manager from the repository's
 * path, and then looks at the return value and the ErrorPtr the call filled in. The lock and
 * process tests also keep a git running: it touches a "started" file and loops until a "release"
 * file exists. They therefore wait for the first file before they check anything, and create the
 * second before they wait for that git to end.
 */
#include "Error.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivWorkingTreeManager.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

// The flags are read back from the repository in path order, not in the order they were set: "c
// d.txt" was given last and comes back second.
TEST(ZODivWorkingTreeManager, setsAndClearsAssumeUnchangedFlags)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/a.txt", "a");
    // One name has a dash after its folder and another a space, so a path split or altered on its
    // way to git would not come back the same.
    temp.writeFile("repo/dir/-b.txt", "b");
    temp.writeFile("repo/c d.txt", "c");
    temp.commitAll("repo", "files");
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

    ErrorPtr error;
    // gtest evaluates the streamed message only when the assertion fails, so a null error is not
    // dereferenced after a success.
    ASSERT_TRUE(manager.setAssumeUnchangedFlagForFilePaths({"a.txt", "dir/-b.txt", "c d.txt"}, &error))
        << qPrintable(error->debugDescription());
    EXPECT_EQ(manager.assumeUnchangedFilePaths(&error),
              (QList<QByteArray>{"a.txt", "c d.txt", "dir/-b.txt"}));
    // The new text also differs in length from the committed "a", so without the flag status would
    // list the file as modified.
    temp.writeFile("repo/a.txt", "changed");
    EXPECT_EQ(temp.git({"status", "--porcelain"}, "repo"), "") << "git no longer looks at flagged files";

    // Only two of the three paths are cleared; the third must keep its flag, which shows that
    // unsetting works on the named paths and not on the whole index.
    ASSERT_TRUE(manager.unsetAssumeUnchangedFlagForFilePaths({"a.txt", "c d.txt"}, &error));
    EXPECT_EQ(manager.assumeUnchangedFilePaths(&error), QList<QByteArray>{"dir/-b.txt"});
    // An empty list is a success with nothing to do, so callers need not check for it first.
    EXPECT_TRUE(manager.setAssumeUnchangedFlagForFilePaths({}, &error));
}

TEST(ZODivWorkingTreeManager, failsForAPathOutsideTheIndexOrABareRepository)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    ErrorPtr error;
    EXPECT_FALSE(manager.setAssumeUnchangedFlagForFilePaths({"not-there"}, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::CommandFailed)));

    // Without the reset, the assertion on error below would pass on the error left by the previous
    // call.
    error.reset();
    const ZODivWorkingTreeManager bare = ZODivWorkingTreeManager::workingTreeManagerWithRepository(
        ZODivRepository::bareRepositoryWithGitDirectoryPath(temp.makeBareRepository()));
    // This asks for no value at all, which is how a failure differs from a successful answer that
    // lists no paths.
    EXPECT_FALSE(bare.assumeUnchangedFilePaths(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::NoWorkingCopy)));
}

// `git mv` gets its paths as arguments; names that are not UTF-8 go there as their own bytes.
TEST(ZODivWorkingTreeManager, movesAFileWhoseNameIsNotUTF8)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // The byte e9 followed by a dot is not valid UTF-8. A hex escape runs on for as long as hex
    // digits follow it; here the dot, the "j" and the space end them, so a letter from a to f put
    // right after one would change the byte.
    const QByteArray from("caf\xe9.txt"), to("d\xe9j\xe0 vu.txt");
    {
        QFile file;
        // The file is opened by its raw bytes, since a QString made from this name would not keep
        // the lone e9. AutoCloseHandle makes the QFile close the handle, so the end of the block
        // flushes the text before git add reads it.
        ASSERT_TRUE(file.open(::fopen((QFile::encodeName(repo) + '/' + from).constData(), "wb"),
                              QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("latin-1 name\n");
    }
    temp.git({"add", "-A"}, "repo");
    temp.git({"commit", "-q", "-m", "latin-1"}, "repo");
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    ErrorPtr error;
    ASSERT_TRUE(manager.moveFileAtPath(from, to, 0, &error)) << qPrintable(error->debugDescription());
    // With -z git separates names by NUL and leaves them unquoted, so the raw bytes can be
    // compared. The length 10 is the nine letters of README.md and its NUL; without it the
    // QByteArray would end before the NUL.
    EXPECT_EQ(temp.git({"ls-files", "-z"}, "repo"), QByteArray("README.md\0", 10) + to + '\0');
    // An empty source path is a failure, not a move of nothing.
    EXPECT_FALSE(manager.moveFileAtPath({}, to, 0, &error));
}

// git mv refuses a file the index does not hold; it is renamed on disk, over another file only when
// asked to replace it, and stays out of the index.
TEST(ZODivWorkingTreeManager, movesAnUntrackedFileOnDiskReplacingOnlyWhenAsked)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // To git, "[draft]" in a path can be a pattern for a single letter, so this name also checks
    // that the source is taken literally.
    temp.writeFile("repo/notes [draft].txt", "untracked\n");
    temp.writeFile("repo/taken.txt", "already here\n");
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    // A file that cannot be opened gives "(none)", which keeps a missing file apart from an empty
    // one.
    const auto contents = [&](const char* name) {
        QFile file(repo + QLatin1Char('/') + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };

    ErrorPtr error;
    // The third argument is 0, so an existing target makes the move fail, and both files must keep
    // their contents.
    EXPECT_FALSE(manager.moveFileAtPath("notes [draft].txt", "taken.txt", 0, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(contents("taken.txt"), "already here\n");
    EXPECT_EQ(contents("notes [draft].txt"), "untracked\n");

    error.reset();
    ASSERT_TRUE(manager.moveFileAtPath("notes [draft].txt", "renamed.txt", 0, &error))
        << qPrintable(error->debugDescription());
    // The same target as in the refused move, now with 1 as the third argument: the old contents
    // of taken.txt are replaced.
    ASSERT_TRUE(manager.moveFileAtPath("renamed.txt", "taken.txt", 1, &error))
        << qPrintable(error->debugDescription());
    EXPECT_EQ(contents("taken.txt"), "untracked\n");
    EXPECT_EQ(contents("notes [draft].txt"), "(none)");
    EXPECT_EQ(contents("renamed.txt"), "(none)");
    EXPECT_EQ(temp.git({"status", "--porcelain", "-uall"}, "repo"), "?? taken.txt\n");
    // A target that leaves the repository through ".." fails even when replacing is allowed.
    EXPECT_FALSE(manager.moveFileAtPath("taken.txt", "../outside.txt", 1, &error));
}

// git refuses its literal pathspecs, which every working-tree command uses, beside any other global
// pathspec setting; a user may have exported one for their own shell.
TEST(ZODivWorkingTreeManager, pathsStayLiteralWhateverPathspecSettingTheUserExported)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Read as a pattern, "[a].txt" matches a.txt and not the file of that name. The second file is
    // there so that a path wrongly taken as a pattern stages something the checks can see.
    temp.writeFile("repo/[a].txt", "pattern-like name");
    temp.writeFile("repo/a.txt", "what the pattern matches");
    temp.writeFile("repo/Dir/b.txt", "in a folder");
    temp.writeFile("repo/x.txt", "committed\n");
    // Names that differ only in case need a file system that tells them apart. Both are committed,
    // so a revert that ignores case would restore X.txt too.
    temp.writeFile("repo/X.txt", "committed\n");
    temp.git({"add", "--", "x.txt", "X.txt"}, "repo");
    temp.git({"commit", "-q", "-m", "x"}, "repo");
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    for (const char* name : {"GIT_GLOB_PATHSPECS", "GIT_NOGLOB_PATHSPECS", "GIT_ICASE_PATHSPECS"}) {
        SCOPED_TRACE(name);
        // qputenv changes the environment of the whole test process, so the old value is kept and
        // put back at the end of the round. The git checks in between name no paths, so the
        // setting cannot alter what they report.
        const QByteArray previous = qgetenv(name);
        qputenv(name, "1");
        ErrorPtr error;
        EXPECT_TRUE(manager.stageFiles({"[a].txt", "Dir"}, &error))
            << qPrintable(error ? error->debugDescription() : QString());
        // Sorted by bytes, "D" comes before "[". The absence of a.txt shows that the brackets were
        // not read as a pattern.
        EXPECT_EQ(temp.git({"diff", "--cached", "--name-only"}, "repo"), "Dir/b.txt\n[a].txt\n");
        // "dir" in lower case matches nothing, yet the call succeeds and Dir/b.txt stays staged.
        // If case were ignored, the folder would be unstaged as well.
        EXPECT_TRUE(manager.unstageFiles({"[a].txt", "dir"}, &error))
            << qPrintable(error ? error->debugDescription() : QString());
        EXPECT_EQ(temp.git({"diff", "--cached", "--name-only"}, "repo"), "Dir/b.txt\n")
            << "only the exact name is unstaged, whatever the case setting";
        // The three rounds share one repository, so the index has to match HEAD again before the
        // next round compares its staged names.
        EXPECT_TRUE(manager.unstageFiles({"Dir"}, &error));
        temp.writeFile("repo/x.txt", "changed\n");
        temp.writeFile("repo/X.txt", "changed\n");
        EXPECT_TRUE(manager.revertFiles({"x.txt"}, "HEAD", &error))
            << qPrintable(error ? error->debugDescription() : QString());
        // X.txt stays changed into the next round. The staged-name checks there do not see it,
        // because the change is never staged.
        EXPECT_EQ(temp.git({"diff", "--name-only"}, "repo"), "X.txt\n") << "only the exact name is discarded";
        // qgetenv returns an empty value for an unset variable too, so an empty one is removed
        // afterwards; left set, git would still find it in its environment.
        qputenv(name, previous);
        if (previous.isEmpty())
            qunsetenv(name);
    }
}

// Outside a sparse checkout's cone a new file or folder stages as the chosen file does, instead of
// add refusing it after staging the rest; the files left out of the checkout stay as they are.
TEST(ZODivWorkingTreeManager, stagingInASparseCheckoutTakesTheChangesOutsideItsCone)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/in/a.txt", "1\n");
    temp.writeFile("repo/out/c.txt", "1\n");
    temp.writeFile("repo/far/f.txt", "1\n");
    temp.commitAll("repo", "files");
    // Cone mode keeps top-level files and the folder "in". The files in "out" and "far" leave the
    // disk but stay in the index, marked as skipped.
    temp.git({"sparse-checkout", "set", "--cone", "in"}, "repo");
    ASSERT_FALSE(QFileInfo::exists(repo + "/out/c.txt"));
    temp.writeFile("repo/in/a.txt", "2\n");
    // Two different cases outside the cone: a new file in a folder whose tracked file is left out,
    // and below it a new file in a folder the index does not know.
    temp.writeFile("repo/out/n.txt", "new\n");
    temp.writeFile("repo/new/x.txt", "new\n");
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

    ErrorPtr error;
    EXPECT_TRUE(manager.stageFiles({"new"}, &error))
        << qPrintable(error ? error->debugDescription() : QString());
    EXPECT_EQ(temp.git({"diff", "--cached", "--name-only"}, "repo"), "new/x.txt\n");
    EXPECT_TRUE(manager.stageAllFiles(&error)) << qPrintable(error ? error->debugDescription() : QString());
    // No line starts with "D": out/c.txt and far/f.txt are missing from the disk, and staging
    // everything must not record that as deletions.
    EXPECT_EQ(temp.git({"status", "--porcelain"}, "repo"), "M  in/a.txt\nA  new/x.txt\nA  out/n.txt\n");
    // The tag "S" means skip-worktree, so both entries are still in the index and still left out
    // of the checkout.
    EXPECT_EQ(temp.git({"ls-files", "-t", "--", "far", "out/c.txt"}, "repo"), "S far/f.txt\nS out/c.txt\n");
}

// A lock left by a git that ended abruptly goes; one a running git of this process holds stays.
TEST(ZODivWorkingTreeManager, removesAStaleIndexLockButNotOneAGitOfItsOwnHolds)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/held.txt", "held\n");
    temp.commitAll("repo", "Held file");
    // This change to a tracked file gives `commit -a` something to commit.
    temp.writeFile("repo/held.txt", "held, changed\n");
    temp.git({"worktree", "add", "-q", "-b", "side", temp.path("linked")}, "repo");
    const QString started = temp.path("hook-started"), release = temp.path("hook-release");
    // Installed only after the setup commit, since a commit made with this hook in place waits
    // until the release file exists.
    temp.writeFile("repo/.git/hooks/pre-commit",
                   QStringLiteral("#!/bin/sh\ntouch '%1'\nwhile [ ! -e '%2' ]; do sleep 0.05; done\n")
                       .arg(started, release)
                       .toUtf8());
    // git does not run a hook that is not executable, and the commit would then end without
    // waiting.
    QFile::setPermissions(temp.path("repo/.git/hooks/pre-commit"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    const QString lock = repo + QStringLiteral("/.git/index.lock");

    // `git commit -a` holds index.lock while its hook runs.
    GitRunRequest request;
    request.arguments = QStringList{"commit", "-q", "-a", "-m", "Held"};
    request.workingDirectoryPath = repo;
    request.environment = {{"GIT_AUTHOR_NAME", "Held"},
                           {"GIT_AUTHOR_EMAIL", "held@example.com"},
                           {"GIT_COMMITTER_NAME", "Held"},
                           {"GIT_COMMITTER_EMAIL", "held@example.com"}};
    GitRunResult commit;
    // GitRunner::run returns only when git has ended, so it needs a thread of its own. The thread
    // writes to commit by reference; the result is read only after the join.
    std::thread committing([&] { commit = GitRunner::run(request); });
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(started) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(lock));
    ErrorPtr error;
    EXPECT_FALSE(manager.removeStaleIndexLock(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::IndexLocked)));
    EXPECT_TRUE(QFile::exists(lock)) << "the running git's lock stays";
    // Opening the file for writing creates it, which ends the hook's loop. This must come before
    // the join, which would otherwise wait on a hook that is itself still waiting.
    EXPECT_TRUE(QFile(release).open(QIODevice::WriteOnly));
    committing.join();
    EXPECT_TRUE(commit.succeeded()) << commit.standardError.constData();

    // The same steps run for both kinds of working tree because a linked one has its own index,
    // and so its own lock in another place.
    struct Case {
        const char* name;
        QString workingTree;
    };
    for (const Case& lockCase :
         {Case{"main working tree", repo}, Case{"linked working tree", temp.path("linked")}}) {
        SCOPED_TRACE(lockCase.name);
        // git may answer with a path relative to the working tree, such as .git/index.lock, or
        // with an absolute one. absoluteFilePath completes the first and returns the second
        // unchanged; trimmed drops the line end.
        const QString stale =
            QDir(lockCase.workingTree)
                .absoluteFilePath(QString::fromUtf8(
                    temp.git({"-C", lockCase.workingTree, "rev-parse", "--git-path", "index.lock"})
                        .trimmed()));
        // writeFile takes paths relative to the temporary root, so both absolute paths are
        // converted back. The file can be empty, as git goes by the lock's existence and not its
        // contents.
        temp.writeFile(QDir(temp.root()).relativeFilePath(stale), "");
        temp.writeFile(QDir(temp.root()).relativeFilePath(lockCase.workingTree) + "/new.txt", "new\n");
        const ZODivWorkingTreeManager lockedManager =
            ZODivWorkingTreeManager::workingTreeManagerWithRepository(
                ZODivRepository::repositoryWithPath(lockCase.workingTree));
        // The same call is made before and after the removal, so the lock is shown to be the only
        // thing that stopped it.
        EXPECT_FALSE(lockedManager.stageFiles({"new.txt"}, &error));
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::IndexLocked)));
        ASSERT_TRUE(lockedManager.removeStaleIndexLock(&error)) << qPrintable(error->debugDescription());
        EXPECT_FALSE(QFile::exists(stale));
        EXPECT_TRUE(lockedManager.stageFiles({"new.txt"}, &error)) << qPrintable(error->debugDescription());
        EXPECT_TRUE(lockedManager.removeStaleIndexLock(&error)) << "no lock is no failure";
    }
}

// A git of Velto's that started after the lock file was left behind (a reload's read, a command
// that then fails on the lock) cannot hold it: the stale lock is named so and can be removed
// while that git still runs.
TEST(ZODivWorkingTreeManager, aGitStartedAfterALockWasLeftDoesNotKeepItFromBeingRemoved)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const QString lock = repo + QStringLiteral("/.git/index.lock");
    // The order matters: first the lock, then a pause, then the git, so that the lock is clearly
    // older than the process.
    temp.writeFile("repo/.git/index.lock", "");
    // Clear of the time file systems may lag the clock by.
    QThread::msleep(200);
    const QString started = temp.path("started"), release = temp.path("release");
    GitRunRequest request;
    // An alias that starts with "!" runs in a shell while git waits for it, which gives a git that
    // lives as long as the test needs. The words after "hold" become $1 and $2: it touches the
    // first path and loops until the second exists.
    request.arguments =
        QStringList{"-c", "alias.hold=!f() { touch \"$1\"; while [ ! -e \"$2\" ]; do sleep 0.05; done; }; f",
                    "hold", started, release};
    request.workingDirectoryPath = repo;
    GitRunResult holding;
    std::thread running([&] { holding = GitRunner::run(request); });
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(started) && !deadline.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(QFile::exists(started));

    EXPECT_FALSE(GitRunner::mayHoldLockFile(lock, {repo}));
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    ErrorPtr error;
    EXPECT_TRUE(manager.removeStaleIndexLock(&error)) << (error ? qPrintable(error->debugDescription()) : "");
    EXPECT_FALSE(QFile::exists(lock));
    // A lock made while it runs may be its own.
    temp.writeFile("repo/.git/index.lock", "");
    // The path and the running git are the same as in the check above; only the order in which
    // they appeared has changed, and the answer changes with it.
    EXPECT_TRUE(GitRunner::mayHoldLockFile(lock, {repo}));
    EXPECT_TRUE(QFile(release).open(QIODevice::WriteOnly));
    running.join();
    EXPECT_TRUE(holding.succeeded()) << holding.standardError.constData();
    // The second lock file is still on disk here, so the answer depends on a running git and not
    // on the file alone.
    EXPECT_FALSE(GitRunner::mayHoldLockFile(lock, {repo})) << "no git runs any more";
}

// A git started elsewhere (a terminal's) is seen wherever it was started from, as long as it works
// on this repository: by GIT_DIR, by --git-dir, or from a linked worktree of it.
TEST(ZODivWorkingTreeManager, aGitRunningOnTheRepositoryFromElsewhereIsNamed)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const QString other = temp.makeRepository(QStringLiteral("other"));
    const QString worktree = temp.path("linked");
    temp.git({"worktree", "add", "-q", "-b", "linked", worktree}, "repo");
    const QString elsewhere = temp.path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // A repository is asked for by two folders, the working tree and its git directory. A linked
    // worktree has a git directory of its own inside the main one, under worktrees.
    const QStringList mainFolders{repo, repo + "/.git"};
    const QStringList worktreeFolders{worktree, repo + "/.git/worktrees/linked"};
    // A case sets where the git starts, its extra environment and its global options, which
    // together decide the repository it works on. With temp.path("") as the working folder, the
    // relative "repo/.git" leads to the same repository as the absolute paths. The last two cases
    // must find nothing.
    const struct {
        const char* name;
        QString workingFolder;
        QStringList environment;
        QStringList options;
        QStringList askedFolders;
        bool isNamed;
    } cases[] = {
        {"GIT_DIR and GIT_WORK_TREE",
         elsewhere,
         {"GIT_DIR=" + repo + "/.git", "GIT_WORK_TREE=" + repo},
         {},
         mainFolders,
         true},
        {"a relative GIT_DIR", temp.path(""), {"GIT_DIR=repo/.git"}, {}, mainFolders, true},
        {"--git-dir=",
         elsewhere,
         {},
         {"--git-dir=" + repo + "/.git", "--work-tree=" + repo},
         mainFolders,
         true},
        {"--git-dir apart", temp.path(""), {}, {"--git-dir", "repo/.git"}, mainFolders, true},
        {"in a linked worktree", worktree, {}, {}, mainFolders, true},
        {"in the main worktree, asked of a linked one", repo, {}, {}, worktreeFolders, true},
        {"in another repository", other, {}, {}, mainFolders, false},
        {"in no repository", elsewhere, {}, {}, mainFolders, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString started = temp.path("started"), release = temp.path("release");
        // The cases share these two paths. A leftover "started" would end the wait before the new
        // git runs, and a leftover "release" would let that git end at once.
        QFile::remove(started);
        QFile::remove(release);
        QProcess holder;
        holder.setProgram(GitRunner::executablePath());
        // The case's options come first because git accepts global options only before the
        // command, here the alias "hold".
        holder.setArguments(c.options +
                            QStringList{"-c",
                                        "alias.hold=!f() { touch \"$1\"; while [ ! -e \"$2\" ]; do "
                                        "sleep 0.05; done; }; f",
                                        "hold", started, release});
        holder.setWorkingDirectory(c.workingFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The text is split at the first "=" only, so a value may contain more of them: "A=b=c"
        // gives the name A and the value b=c.
        for (const QString& variable : c.environment)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        holder.setProcessEnvironment(environment);
        qint64 processId = 0;
        // Detached: not a child of this process, whose own gits are its runs'.
        ASSERT_TRUE(holder.startDetached(&processId));
        const QDeadlineTimer deadline(60000);
        while (!QFile::exists(started) && !deadline.hasExpired())
            QThread::msleep(10);
        ASSERT_TRUE(QFile::exists(started));
        const auto running = GitRunner::otherGitProcessIn(c.askedFolders);
        EXPECT_EQ(running.has_value(), c.isNamed);
        // The optional is read only when it holds a value; a wrong answer has already been
        // recorded by the check above.
        if (running && c.isNamed) {
            // The id must be that of the git that was started, not of the shell it runs for the
            // alias.
            EXPECT_EQ(running->processId, processId);
            EXPECT_TRUE(running->commandLine.endsWith(" hold " + started + " " + release))
                << running->commandLine.toStdString();
        }
        EXPECT_TRUE(QFile(release).open(QIODevice::WriteOnly));
        // Until it ended (a zombie left unreaped holds nothing either).
        const auto hasEnded = [&] {
            // On Linux this file reads like "1234 (git) S 1 ...", with the state after the name in
            // brackets and Z for a zombie. A file that cannot be opened counts as a process that
            // is gone.
            QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
            return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
        };
        // Without this wait, a git still ending on the repository could be found in the next case,
        // which may expect none. The time limit is the one already running since the start of the
        // case.
        while (!hasEnded() && !deadline.hasExpired())
            QThread::msleep(10);
    }
}

// git says nothing of a hook that refuses a commit without a word: the error names the hook and
// its exit status, and a hook's own words stay what the user reads.
TEST(ZODivWorkingTreeManager, aCommitRefusedByASilentHookNamesTheHook)
{
    // In the second case the git inside the hook fails with status 1 while the hook itself ends
    // with 3, so the expected 3 shows whose status is reported. The last case writes a message of
    // its own, which must arrive unchanged and without the explanation.
    const struct {
        const char* hook;
        const char* script;
        QString errorOutput;
    } cases[] = {
        {"pre-commit", "#!/bin/sh\nexit 1\n",
         QStringLiteral(
             "The “pre-commit” hook refused without giving a reason: it ended with exit status 1.")},
        // A git the hook runs writes to the same trace; its own failures are not the hook's.
        {"commit-msg", "#!/bin/sh\ngit rev-parse --verify -q no-such-branch\nexit 3\n",
         QStringLiteral(
             "The “commit-msg” hook refused without giving a reason: it ended with exit status 3.")},
        {"pre-commit", "#!/bin/sh\necho 'Tests fail.' >&2\nexit 1\n", QStringLiteral("Tests fail.\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets a new repository, so the hook of one case cannot refuse the commit of the
        // next.
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.git({"config", "user.name", "Refused"}, "repo");
        temp.git({"config", "user.email", "refused@example.com"}, "repo");
        const QString hook = repo + "/.git/hooks/" + c.hook;
        temp.writeFile(QStringLiteral("repo/.git/hooks/") + c.hook, c.script);
        QFile::setPermissions(hook, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        temp.writeFile("repo/new.txt", "new\n");
        // With a staged file the commit gets as far as the hooks instead of ending because there
        // is nothing to commit.
        temp.git({"add", "new.txt"}, "repo");
        const ZODivWorkingTreeManager manager = ZODivWorkingTreeManager::workingTreeManagerWithRepository(
            ZODivRepository::repositoryWithPath(repo));
        ErrorPtr error;
        EXPECT_FALSE(manager.commitWithMessage(QStringLiteral("Refused"), 0, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->userInfo()
                      .value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey))
                      .toString()
                      .toStdString(),
                  c.errorOutput.toStdString());
        // Only the commit that makeRepository made is there, so the refused one left nothing on
        // the branch.
        EXPECT_EQ(temp.git({"rev-list", "--count", "HEAD"}, "repo").trimmed(), "1");
    }
}

// ls-files takes its paths on the argv: a revision whose files were all deleted since must not
// pass them all there (tens of thousands, past the limit), only those something is in the way of.
TEST(ZODivWorkingTreeManager, findsTheUntrackedFileInTheWayAmongTensOfThousandsOfDeletedOnes)
{
    TemporaryRepository temp;
    // Input for git fast-import, where the number after "data" is the exact byte count of the
    // text: "x" and its line end make 2, "many" makes 4. Changing a text means changing its
    // number. The single blob, mark 1, serves as the contents of every file.
    QByteArray stream = "blob\nmark :1\ndata 2\nx\n\n"
                        "commit refs/heads/main\nmark :2\ncommitter A <a@example.com> 1700000000 +0000\n"
                        "data 4\nmany\n";
    const auto deletedPath = [](int number) {
        return QByteArray("a/folder/deep/enough/to/make/the/paths/long/file-") + QByteArray::number(number) +
               ".txt";
    };
    // The paths have up to 58 bytes, so 60000 of them come to about 3.5 MB, more than the 2 MB
    // that Linux usually allows for arguments.
    for (int number = 0; number < 60000; ++number)
        stream += "M 100644 :1 " + deletedPath(number) + '\n';
    // The second commit drops all of those files and keeps just kept.txt, so main has one file and
    // its parent has 60000.
    stream += "\ncommit refs/heads/main\nmark :3\ncommitter A <a@example.com> 1700000001 +0000\n"
              "data 4\nnone\nfrom :2\ndeleteall\nM 100644 :1 kept.txt\n\n";
    const QString repo = temp.makeRepositoryFromFastImport(stream);
    // fast-import writes objects and branches but neither the index nor the working tree; the
    // reset fills in both from main.
    temp.git({"reset", "-q", "--hard"}, "repo");
    const QString manyFiles = QString::fromLatin1(temp.git({"rev-parse", "main~1"}, "repo").trimmed());
    const ZODivWorkingTreeManager manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

    ErrorPtr error;
    std::optional<QList<QByteArray>> inTheWay =
        manager.untrackedFilePathsOverwrittenByCommit(manyFiles, &error);
    ASSERT_TRUE(inTheWay) << qPrintable(error->debugDescription());
    // A present but empty list means the check ran and found nothing, which differs from the
    // missing value of a failure.
    EXPECT_TRUE(inTheWay->isEmpty());

    // Any number below 60000 would do. The file exists in the older commit but not in the current
    // index, so it is untracked and a reset to that commit would overwrite it.
    temp.writeFile("repo/" + QString::fromLatin1(deletedPath(4242)), "mine\n");
    inTheWay = manager.untrackedFilePathsOverwrittenByCommit(manyFiles, &error);
    ASSERT_TRUE(inTheWay) << qPrintable(error->debugDescription());
    EXPECT_EQ(*inTheWay, QList<QByteArray>{deletedPath(4242)});
}

// A hard reset replaces a file or link standing where the revision has a folder, and a folder where
// it has a file, without a word: both are in the way, each named once.
TEST(ZODivWorkingTreeManager, findsTheUntrackedFileOrFolderWhereTheRevisionHasTheOther)
{
    // The first case has two revision files blocked by the same file "a", which must be listed
    // once. In the link case a/b.txt can be reached through the link, but what stands in the way
    // is the link "a" itself. For a folder in place of a file, the untracked file inside it is
    // named.
    const struct {
        const char* name;
        QStringList revisionFiles;
        std::function<void(const TemporaryRepository&, const QString&)> putInTheWay;
        QList<QByteArray> inTheWay;
    } cases[] = {
        {"a file where the revision has a folder",
         {"a/b.txt", "a/c/d.txt"},
         [](const TemporaryRepository& temp, const QString&) { temp.writeFile("repo/a", "mine\n"); },
         {"a"}},
        {"a file deeper down",
         {"a/c/d.txt"},
         [](const TemporaryRepository& temp, const QString&) { temp.writeFile("repo/a/c", "mine\n"); },
         {"a/c"}},
        {"a link to a folder where the revision has a folder",
         {"a/b.txt"},
         [](const TemporaryRepository& temp, const QString& repo) {
             temp.writeFile("repo/elsewhere/b.txt", "mine\n");
             // The target is relative, so it is resolved from the folder that holds the link,
             // which is the repository. A failed ASSERT here leaves only the lambda, and the test
             // goes on after it.
             ASSERT_TRUE(QFile::link("elsewhere", repo + "/a"));
         },
         {"a"}},
        {"a folder where the revision has a file",
         {"a"},
         [](const TemporaryRepository& temp, const QString&) { temp.writeFile("repo/a/mine.txt", "mine\n"); },
         {"a/mine.txt"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        for (const QString& file : testCase.revisionFiles)
            temp.writeFile("repo/" + file, "theirs\n");
        temp.git({"add", "--all"}, "repo");
        temp.git({"commit", "-q", "-m", "Files"}, "repo");
        // git rm also deletes the files from the disk, along with the folders this empties, so the
        // case can then put something else at the same path.
        temp.git({"rm", "-q", "-r", "--", "."}, "repo");
        temp.git({"commit", "-q", "--allow-empty", "-m", "None"}, "repo");
        testCase.putInTheWay(temp, repo);
        const ZODivWorkingTreeManager manager = ZODivWorkingTreeManager::workingTreeManagerWithRepository(
            ZODivRepository::repositoryWithPath(repo));

        ErrorPtr error;
        // HEAD is the commit without files, so HEAD~1 is the revision whose paths the new file,
        // link or folder blocks.
        const std::optional<QList<QByteArray>> inTheWay = manager.untrackedFilePathsOverwrittenByCommit(
            QString::fromLatin1(temp.git({"rev-parse", "HEAD~1"}, "repo").trimmed()), &error);
        ASSERT_TRUE(inTheWay) << qPrintable(error->debugDescription());
        EXPECT_EQ(*inTheWay, testCase.inTheWay);
    }
}
