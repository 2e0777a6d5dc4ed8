#include "Error.h"
#include "RepositoryState.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivWorkingTreeManager.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

QSet<QByteArray> asSet(const QList<QByteArray>& paths)
{
    return QSet<QByteArray>(paths.cbegin(), paths.cend());
}

// Runs the interactive rebase `arguments` of "repo" with the given list and message editors and
// kills it with SIGKILL, and its commit, while the commit runs `hookName`: as a kill of Velto
// together with its git leaves it. The rebase goes first: killed after its commit, it could still
// write a stop of its own for the commit's failure, which a kill of both at once never leaves.
void killRebaseInItsCommitsHook(TemporaryRepository& temp, const char* hookName, const char* sequenceEdit,
                                const char* messageEditor, const QStringList& arguments)
{
    const QString pids = temp.path("pids");
    const QString hook = temp.path(QStringLiteral("repo/.git/hooks/") + QLatin1String(hookName));
    temp.writeFile(QStringLiteral("repo/.git/hooks/") + QLatin1String(hookName),
                   QStringLiteral("#!/bin/sh\n"
                                  "read -r _ _ _ rebase _ < /proc/$PPID/stat\n"
                                  "echo \"$PPID $rebase\" > '%1.tmp' && mv '%1.tmp' '%1'\n"
                                  "while [ -e '%1' ]; do sleep 0.05; done\n")
                       .arg(pids)
                       .toUtf8());
    QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    QProcess rebase;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("GIT_SEQUENCE_EDITOR", QStringLiteral("sed -i ") + QLatin1String(sequenceEdit));
    environment.insert("GIT_EDITOR", QLatin1String(messageEditor));
    rebase.setProcessEnvironment(environment);
    rebase.setWorkingDirectory(temp.path("repo"));
    rebase.start("git", arguments);
    ASSERT_TRUE(rebase.waitForStarted());
    for (int wait = 0; wait < 1200 && !QFile::exists(pids); ++wait)
        QThread::msleep(50);
    QFile pidsFile(pids);
    ASSERT_TRUE(pidsFile.open(QIODevice::ReadOnly)) << rebase.readAllStandardError().toStdString();
    const QList<QByteArray> commitAndRebase = pidsFile.readAll().trimmed().split(' ');
    ASSERT_EQ(commitAndRebase.size(), 2);
    ::kill(pid_t(commitAndRebase[1].toInt()), SIGKILL);
    ::kill(pid_t(commitAndRebase[0].toInt()), SIGKILL);
    ASSERT_TRUE(rebase.waitForFinished());
    // The hook, its git gone, ends with the file.
    pidsFile.close();
    QFile::remove(pids);
    QFile::remove(hook);
}

} // namespace

// What a cherry-pick or revert without committing may write: every path each commit changes
// against its parent on the mainline, renames as both their paths, names as git spells them.
TEST(ZODivMergeManager, filePathsChangedByRevisionsCoversEveryCommitAgainstItsMainline)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/old name.txt", "moved\n");
    temp.commitAll("repo", "Old name");
    temp.git({"switch", "-q", "-c", "side"}, "repo");
    temp.writeFile("repo/side.txt", "side\n");
    temp.commitAll("repo", "Side");
    temp.git({"switch", "-q", "main"}, "repo");
    temp.git({"mv", "old name.txt", "new name.txt"}, "repo");
    temp.commitAll("repo", "Rename");
    temp.writeFile("repo/-dash.txt", "dash\n");
    temp.commitAll("repo", "Dash");
    temp.git({"merge", "-q", "--no-ff", "-m", "Merge side", "side"}, "repo");
    const ZODivMergeManager manager =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

    struct Case {
        const char* name;
        QStringList revisions;
        unsigned mainline;
        QSet<QByteArray> paths;
    };
    const Case cases[] = {
        {"two commits at once", {"HEAD~2", "HEAD~1"}, 0, {"old name.txt", "new name.txt", "-dash.txt"}},
        {"a merge against its first parent", {"HEAD"}, 1, {"side.txt"}},
        {"a merge against its second parent", {"HEAD"}, 2, {"old name.txt", "new name.txt", "-dash.txt"}},
    };
    for (const Case& pathsCase : cases) {
        SCOPED_TRACE(pathsCase.name);
        ErrorPtr error;
        const auto paths =
            manager.filePathsChangedByRevisions(pathsCase.revisions, pathsCase.mainline, false, &error);
        ASSERT_TRUE(paths) << qPrintable(error->debugDescription());
        EXPECT_EQ(asSet(*paths), pathsCase.paths);
    }

    ErrorPtr error;
    EXPECT_FALSE(manager.filePathsChangedByRevisions({"HEAD", "no-such-revision"}, 1, false, &error));
    ASSERT_TRUE(error);
}

// Neither leaves a process in progress, only the changes, staged.
TEST(ZODivMergeManager, aCherryPickOrRevertWithoutCommittingLeavesOnlyTheChangesStaged)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/a.txt", "a\n");
    temp.writeFile("repo/b.txt", "b\n");
    temp.commitAll("repo", "A and b");
    temp.git({"switch", "-q", "-c", "side"}, "repo");
    temp.writeFile("repo/c.txt", "c\n");
    temp.commitAll("repo", "C");
    temp.git({"switch", "-q", "main"}, "repo");
    const ZODivMergeManager manager =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    const QByteArray head = temp.git({"rev-parse", "HEAD"}, "repo");
    ZODivSequenceOptions options;
    options.commitsChanges = false;

    struct Case {
        const char* name;
        std::function<bool(ErrorPtr*)> run;
        QByteArray staged;
    };
    const Case cases[] = {
        {"one revert", [&](ErrorPtr* error) { return manager.revertRevisions({"HEAD"}, options, error); },
         "D  a.txt\nD  b.txt\n"},
        {"two reverts",
         [&](ErrorPtr* error) { return manager.revertRevisions({"HEAD", "HEAD~1"}, options, error); },
         "D  README.md\nD  a.txt\nD  b.txt\n"},
        {"a cherry-pick", [&](ErrorPtr* error) { return manager.cherryPickRevisions({"side"}, options, error); },
         "A  c.txt\n"},
    };
    for (const Case& sequenceCase : cases) {
        SCOPED_TRACE(sequenceCase.name);
        ErrorPtr error;
        ASSERT_TRUE(sequenceCase.run(&error)) << qPrintable(error->debugDescription());
        const auto state = manager.mergeState(&error);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->currentMergeMode, 0u);
        EXPECT_EQ(temp.git({"status", "--porcelain"}, "repo"), sequenceCase.staged);
        EXPECT_EQ(temp.git({"rev-parse", "HEAD"}, "repo"), head);
        temp.git({"reset", "-q", "--hard"}, "repo");
    }
}

// A merge or rebase run in a terminal with --autostash keeps the local changes in git's autostash:
// aborted, it puts them back as they were, staged and not (git's own abort unstages, and a squash
// merge's reset would leave them on the stash list); with index.lock standing neither Abort nor
// Continue starts, and the autostash stays the process's.
TEST(ZODivMergeManager, abortingWithAnAutostashPutsTheChangesBackAsTheyWereAndALockedIndexStopsIt)
{
    const struct {
        const char* name;
        QStringList command;
        const char* autostashFile;
    } cases[] = {
        {"merge", {"merge", "-q", "--autostash", "topic"}, "MERGE_AUTOSTASH"},
        {"squash merge", {"merge", "-q", "--squash", "--autostash", "topic"}, "MERGE_AUTOSTASH"},
        {"rebase", {"rebase", "-q", "--autostash", "topic"}, "rebase-merge/autostash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.writeFile("repo/file.txt", "base\n");
        temp.writeFile("repo/other.txt", "other\n");
        temp.commitAll("repo", "base");
        temp.git({"switch", "-q", "-c", "topic"}, "repo");
        temp.writeFile("repo/file.txt", "topic\n");
        temp.commitAll("repo", "topic");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/file.txt", "main\n");
        temp.commitAll("repo", "main");
        temp.writeFile("repo/other.txt", "other, changed\n");
        temp.git({"add", "other.txt"}, "repo");
        temp.writeFile("repo/other.txt", "other, changed again\n");
        const QByteArray head = temp.git({"rev-parse", "HEAD"}, "repo");
        ASSERT_NE(temp.gitStatus(c.command, "repo"), 0);
        const ZODivMergeManager manager =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
        const QByteArray stopped = temp.git({"status", "--porcelain"}, "repo");

        const QString lock = temp.path("repo/.git/index.lock");
        temp.writeFile("repo/.git/index.lock", "");
        ErrorPtr error;
        EXPECT_FALSE(manager.abortMerge(&error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(ZODivErrorCode::IndexLocked));
        error.reset();
        EXPECT_FALSE(manager.continueMerge(false, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(ZODivErrorCode::IndexLocked));
        EXPECT_TRUE(QFile::exists(temp.path(QStringLiteral("repo/.git/") + c.autostashFile)));
        EXPECT_EQ(temp.git({"status", "--porcelain"}, "repo"), stopped);
        QFile::remove(lock);

        // What the stash list holds while the abort checks file.txt out: a Velto killed then
        // leaves the local changes where that list shows them.
        const QString during = temp.path("stash-list-during-abort");
        temp.git({"config", "filter.recording.smudge", "git stash list >> '" + during + "'; cat"}, "repo");
        temp.writeFile("repo/.git/info/attributes", "file.txt filter=recording\n");
        error.reset();
        EXPECT_TRUE(manager.abortMerge(&error)) << qPrintable(error ? error->debugDescription() : QString());
        QFile recorded(during);
        EXPECT_TRUE(recorded.open(QIODevice::ReadOnly) && recorded.readAll().contains("autostash"))
            << "the changes were only in a commit nothing named";
        EXPECT_EQ(temp.git({"rev-parse", "HEAD"}, "repo"), head);
        EXPECT_EQ(temp.git({"status", "--porcelain"}, "repo"), "MM other.txt\n") << "staged again";
        EXPECT_EQ(temp.git({"show", ":other.txt"}, "repo"), "other, changed\n");
        EXPECT_EQ(temp.git({"stash", "list"}, "repo"), "");
        EXPECT_EQ(manager.mergeState(nullptr)->currentMergeMode, 0u);
    }
}

// Finishing a rebase run with --autostash puts the local changes back as they were, staged and
// not (git's own end applies them unstaged); a continue that stops again leaves the autostash to
// the rebase, and changes that meet conflicts at its end stay whole on the stash list, as git
// leaves them. The staged changes come back byte for byte whatever the user's apply.whitespace says.
TEST(ZODivMergeManager, continuingARebaseWithAnAutostashPutsTheChangesBackAsTheyWereAtItsEnd)
{
    const struct {
        const char* name;
        const char* unstagedFile;
        QByteArray statusAtEnd;
        QByteArray stashList;
        const char* applyWhitespace;
    } cases[] = {
        {"changes apart from the rebase", "repo/other.txt", "AM new.txt\nMM other.txt\n", "", nullptr},
        {"changes the rebase changed too", "repo/third.txt", "A  new.txt\nM  other.txt\nUU third.txt\n",
         "stash@{0}: autostash\n", nullptr},
        {"apply.whitespace=fix", "repo/other.txt", "AM new.txt\nMM other.txt\n", "", "fix"},
        {"apply.whitespace=error", "repo/other.txt", "AM new.txt\nMM other.txt\n", "", "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.git({"config", "user.name", "Rebaser"}, "repo");
        temp.git({"config", "user.email", "rebaser@example.com"}, "repo");
        if (c.applyWhitespace)
            temp.git({"config", "apply.whitespace", c.applyWhitespace}, "repo");
        temp.writeFile("repo/file.txt", "base\n");
        temp.writeFile("repo/third.txt", "base\n");
        temp.writeFile("repo/other.txt", "other\n");
        temp.commitAll("repo", "base");
        temp.git({"switch", "-q", "-c", "topic"}, "repo");
        temp.writeFile("repo/file.txt", "topic\n");
        temp.writeFile("repo/third.txt", "topic\n");
        temp.commitAll("repo", "topic");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/file.txt", "main\n");
        temp.commitAll("repo", "main file");
        temp.writeFile("repo/third.txt", "main\n");
        temp.commitAll("repo", "main third");
        temp.writeFile("repo/other.txt", "other, changed \n");
        temp.writeFile("repo/new.txt", "new\n");
        temp.git({"add", "other.txt", "new.txt"}, "repo");
        temp.writeFile("repo/new.txt", "new, changed\n");
        temp.writeFile(c.unstagedFile, "changed again\n");
        ASSERT_NE(temp.gitStatus({"rebase", "-q", "--autostash", "topic"}, "repo"), 0);
        const ZODivMergeManager manager =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
        const QString autostash = manager.mergeState(nullptr)->autostash;
        ASSERT_FALSE(autostash.isEmpty());

        temp.writeFile("repo/file.txt", "main\n");
        temp.git({"add", "file.txt"}, "repo");
        ErrorPtr error;
        EXPECT_FALSE(manager.continueMerge(false, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(ZODivErrorCode::MergeConflict));
        EXPECT_EQ(manager.mergeState(nullptr)->autostash, autostash) << "the rebase keeps its autostash";
        EXPECT_EQ(temp.git({"stash", "list"}, "repo"), "");

        temp.writeFile("repo/third.txt", "main and topic\n");
        temp.git({"add", "third.txt"}, "repo");
        error.reset();
        const bool ended = manager.continueMerge(false, &error);
        EXPECT_EQ(manager.mergeState(nullptr)->currentMergeMode, 0u);
        EXPECT_EQ(temp.git({"status", "--porcelain", "--untracked-files=no"}, "repo"), c.statusAtEnd);
        EXPECT_EQ(temp.git({"stash", "list"}, "repo"), c.stashList);
        if (c.stashList.isEmpty()) {
            EXPECT_TRUE(ended) << qPrintable(error ? error->debugDescription() : QString());
            EXPECT_EQ(temp.git({"show", ":other.txt"}, "repo"), "other, changed \n") << "staged again";
            EXPECT_EQ(temp.git({"show", ":new.txt"}, "repo"), "new\n");
        } else {
            EXPECT_FALSE(ended);
            ASSERT_TRUE(error);
            EXPECT_EQ(error->code(), int(ZODivErrorCode::LocalChangesLeftOnStash));
        }
    }
}

// The commit that ends a merge run with --autostash in a terminal puts the local changes back as
// they were, staged and not: git's own commit applies them unstaged.
TEST(ZODivMergeManager, committingAMergeRunWithAnAutostashPutsTheChangesBackAsTheyWere)
{
    const struct {
        const char* name;
        QStringList command;
    } cases[] = {
        {"merge", {"merge", "-q", "--autostash", "topic"}},
        {"squash merge", {"merge", "-q", "--squash", "--autostash", "topic"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.git({"config", "user.name", "Merger"}, "repo");
        temp.git({"config", "user.email", "merger@example.com"}, "repo");
        temp.writeFile("repo/file.txt", "base\n");
        temp.writeFile("repo/other.txt", "other\n");
        temp.commitAll("repo", "base");
        temp.git({"switch", "-q", "-c", "topic"}, "repo");
        temp.writeFile("repo/file.txt", "topic\n");
        temp.commitAll("repo", "topic");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/file.txt", "main\n");
        temp.commitAll("repo", "main");
        temp.writeFile("repo/other.txt", "other, changed\n");
        temp.git({"add", "other.txt"}, "repo");
        temp.writeFile("repo/other.txt", "other, changed again\n");
        ASSERT_NE(temp.gitStatus(c.command, "repo"), 0);
        temp.writeFile("repo/file.txt", "main and topic\n");
        temp.git({"add", "file.txt"}, "repo");

        ErrorPtr error;
        EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(
                        ZODivRepository::repositoryWithPath(repo))
                        .commitWithMessage(QStringLiteral("Merged"), 0, &error))
            << qPrintable(error ? error->debugDescription() : QString());
        EXPECT_EQ(temp.git({"status", "--porcelain", "--untracked-files=no"}, "repo"), "MM other.txt\n");
        EXPECT_EQ(temp.git({"show", ":other.txt"}, "repo"), "other, changed\n") << "staged again";
        EXPECT_EQ(temp.git({"stash", "list"}, "repo"), "");
    }
}

// git killed while it commits a reword leaves no stop of its own. A reword git took over as it was
// has HEAD at its commit and gets the new message before the rebase goes on; one git picked anew
// (an empty commit, forced) has HEAD still on the commit below, which must keep its own.
TEST(ZODivMergeManager, aRewordGitWasKilledInGetsItsMessageOnlyWhereHEADIsAtItsCommit)
{
    struct Case {
        const char* name;
        bool isEmpty;
        const char* subjects;
    };
    const Case cases[] = {
        {"taken over as it was", false, "Third\nNew message\nBase\n"},
        {"picked anew", true, nullptr},
    };
    for (const Case& rewordCase : cases) {
        SCOPED_TRACE(rewordCase.name);
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.git({"config", "user.name", "Worker"}, "repo");
        temp.git({"config", "user.email", "worker@example.com"}, "repo");
        temp.writeFile("repo/base.txt", "base\n");
        temp.commitAll("repo", "Base");
        if (rewordCase.isEmpty)
            temp.git({"commit", "-q", "--allow-empty", "-m", "Second"}, "repo");
        else {
            temp.writeFile("repo/second.txt", "second\n");
            temp.commitAll("repo", "Second");
        }
        temp.writeFile("repo/third.txt", "third\n");
        temp.commitAll("repo", "Third");
        const QByteArray base = temp.git({"rev-parse", "HEAD~2"}, "repo").trimmed();
        QStringList arguments{"rebase", "-q", "-i"};
        if (rewordCase.isEmpty)
            arguments.append("--force-rebase");
        ASSERT_NO_FATAL_FAILURE(killRebaseInItsCommitsHook(temp, "commit-msg", "1s/^pick/reword/",
                                                           "sh -c 'echo \"New message\" > \"$1\"' editor",
                                                           arguments << QString::fromLatin1(base)));
        const ZODivMergeManager manager =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

        ErrorPtr error;
        const std::optional<ZODivMergeState> state = manager.mergeState(&error);
        ASSERT_TRUE(state) << qPrintable(error->debugDescription());
        EXPECT_EQ(state->isRewordUncommitted, !rewordCase.isEmpty);
        manager.continueMerge(false, &error);
        if (rewordCase.subjects) {
            EXPECT_EQ(temp.git({"log", "--format=%s", "HEAD~2.."}, "repo").toStdString() +
                          temp.git({"log", "-1", "--format=%s", "HEAD~2"}, "repo").toStdString(),
                      rewordCase.subjects);
        }
        EXPECT_EQ(temp.git({"log", "-1", "--format=%s", QString::fromLatin1(base)}, "repo"), "Base\n");
        EXPECT_EQ(temp.gitStatus({"merge-base", "--is-ancestor", QString::fromLatin1(base), "HEAD"}, "repo"),
                  0)
            << "the commit below the reword was rewritten";
    }
}

// git killed with its commit while it squashes leaves no stop of its own, and its continue fails
// ("could not read log file"): Continue makes the squash as git would have, its message the one git
// was committing.
TEST(ZODivMergeManager, aSquashGitWasKilledInIsMadeByContinue)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.git({"config", "user.name", "Worker"}, "repo");
    temp.git({"config", "user.email", "worker@example.com"}, "repo");
    temp.writeFile("repo/base.txt", "base\n");
    temp.commitAll("repo", "Base");
    temp.writeFile("repo/second.txt", "second\n");
    temp.commitAll("repo", "Second");
    temp.writeFile("repo/third.txt", "third\n");
    temp.commitAll("repo", "Third");
    const QByteArray base = temp.git({"rev-parse", "HEAD~2"}, "repo").trimmed();
    // prepare-commit-msg runs in the squash's commit, before the commit is made.
    ASSERT_NO_FATAL_FAILURE(killRebaseInItsCommitsHook(temp, "prepare-commit-msg", "2s/^pick/squash/", "true",
                                                       {"rebase", "-q", "-i", QString::fromLatin1(base)}));
    ASSERT_NE(temp.gitStatus({"-c", "core.editor=true", "rebase", "--continue"}, "repo"), 0)
        << "git's own continue fails here";
    const ZODivMergeManager manager =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

    ErrorPtr error;
    const std::optional<ZODivMergeState> state = manager.mergeState(&error);
    ASSERT_TRUE(state) << qPrintable(error->debugDescription());
    EXPECT_TRUE(state->isSquashUncommitted);
    EXPECT_TRUE(state->isSquashingIntoHEAD) << "a commit made here amends HEAD";
    EXPECT_EQ(state->mergeCommitMessage.trimmed(), "Second\n\nThird");
    ASSERT_TRUE(manager.continueMerge(false, &error)) << qPrintable(error->debugDescription());
    EXPECT_EQ(temp.git({"log", "--format=%B", QString::fromLatin1(base) + "..HEAD"}, "repo"),
              "Second\n\nThird\n\n");
    EXPECT_EQ(temp.git({"ls-tree", "--name-only", "HEAD"}, "repo"), "README.md\nbase.txt\nsecond.txt\nthird.txt\n");
    EXPECT_EQ(temp.git({"status", "--porcelain"}, "repo"), "");
    EXPECT_FALSE(QFileInfo::exists(repo + "/.git/rebase-merge"));
}

// Commits keep their messages in UTF-8: the message of a stop amended in a terminal reads as typed
// whatever the log's output encoding.
TEST(ZODivMergeManager, anAmendedEditStopsMessageReadsAsTypedWhateverTheLogsOutputEncoding)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.git({"config", "user.name", "Worker"}, "repo");
    temp.git({"config", "user.email", "worker@example.com"}, "repo");
    temp.writeFile("repo/second.txt", "second\n");
    temp.commitAll("repo", "Second");
    temp.writeFile("repo/third.txt", "third\n");
    temp.commitAll("repo", "Third");
    temp.git({"config", "i18n.logOutputEncoding", "ISO-8859-1"}, "repo");
    temp.git({"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "HEAD~2"}, "repo");
    temp.git({"commit", "-q", "--amend", "-m", "Sécond, amended"}, "repo");
    const ZODivMergeManager manager =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));

    ErrorPtr error;
    const std::optional<ZODivMergeState> state = manager.mergeState(&error);
    ASSERT_TRUE(state) << qPrintable(error->debugDescription());
    EXPECT_EQ(state->mergeCommitMessage.trimmed(), QStringLiteral("Sécond, amended"));
}

// The message for a stop's commit goes where git prepared its own, which git's commit then takes
// and the merge state reads back; with no stop in progress no such file is made, since a terminal's
// next commit would take it.
TEST(ZODivMergeManager, aStopsMessageIsStoredWhereGitPreparedItsOwnAndNowhereElse)
{
    const struct {
        const char* name;
        QStringList command; // run on main; none leaves nothing in progress
        unsigned mergeMode;
    } cases[] = {
        {"a merge", {"merge", "-q", "side"}, 1},
        {"a cherry-pick", {"cherry-pick", "side"}, 5},
        {"nothing", {}, 0},
    };
    for (const auto& stop : cases) {
        SCOPED_TRACE(stop.name);
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.writeFile("repo/a.txt", "a\n");
        temp.commitAll("repo", "A");
        temp.git({"switch", "-q", "-c", "side"}, "repo");
        temp.writeFile("repo/a.txt", "side a\n");
        temp.commitAll("repo", "Side a");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/a.txt", "main a\n");
        temp.commitAll("repo", "Main a");
        if (!stop.command.isEmpty())
            temp.gitStatus(stop.command, "repo");
        const ZODivMergeManager manager =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
        ASSERT_EQ(manager.mergeState(nullptr)->currentMergeMode, stop.mergeMode);

        ErrorPtr error;
        const std::optional<QString> stored = manager.storePreparedMessage(
            QStringLiteral("Keep both a\n\n#42 stays out, as git's commit leaves it"), &error);
        if (!stop.mergeMode) {
            EXPECT_FALSE(stored);
            EXPECT_FALSE(QFileInfo::exists(repo + "/.git/MERGE_MSG"));
            continue;
        }
        ASSERT_TRUE(stored) << qPrintable(error->debugDescription());
        EXPECT_EQ(*stored, "Keep both a\n");
        EXPECT_EQ(manager.mergeState(nullptr)->mergeCommitMessage, "Keep both a\n");
        temp.git({"add", "a.txt"}, "repo");
        temp.git({"commit", "-q", "--no-edit", "--cleanup=strip"}, "repo");
        EXPECT_EQ(temp.git({"log", "-1", "--format=%B"}, "repo"), "Keep both a\n\n");
    }
}

// What was staged is staged again after a return, whatever the user's diff settings say: under
// diff.context=0 or a text conversion of the file the saved patch did not apply, and the return
// ended in an error with HEAD moved and nothing staged.
TEST(ZODivMergeManager, aReturnToTheStartStagesAgainWhatWasStagedUnderTheUsersDiffSettings)
{
    for (const auto& [key, value] : {std::pair{"diff.context", "0"}, {"diff.doubled.textconv", "sed p"}}) {
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.writeFile("repo/.gitattributes", "*.txt diff=doubled\n");
        temp.writeFile("repo/a.txt", "1\n2\n3\n4\n5\n6\n7\n8\n9\n");
        temp.commitAll("repo", "start");
        const QString start = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
        temp.writeFile("repo/b.txt", "b\n");
        temp.commitAll("repo", "result");
        const QString result = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
        temp.writeFile("repo/a.txt", "1\n2\n3\n4\nfive\n6\n7\n8\n9\n");
        temp.git({"add", "a.txt"}, "repo");
        temp.git({"config", key, value}, "repo");
        const QByteArray staged = temp.git({"diff", "--cached", "--no-textconv", "-U3"}, "repo");

        ErrorPtr error;
        EXPECT_TRUE(ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
                        .returnToCommit(start, result, false, &error))
            << key << (error ? error->debugDescription().toStdString() : std::string());
        EXPECT_EQ(temp.git({"rev-parse", "HEAD"}, "repo").trimmed(), start.toLatin1()) << key;
        EXPECT_EQ(temp.git({"diff", "--cached", "--no-textconv", "-U3"}, "repo"), staged) << key;
    }
}

// A staged submodule pointer is staged again too when the user's diff.ignoreSubmodules=all keeps
// submodules out of their diffs: the saved patch left it out, and the return unstaged it.
TEST(ZODivMergeManager, aReturnToTheStartStagesAgainASubmodulePointerTheUsersDiffsIgnore)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository(RepositoryState::Submodule);
    const QString start = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    temp.writeFile("repo/b.txt", "b\n");
    temp.commitAll("repo", "result");
    const QString result = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    temp.writeFile("repo/sub/s.txt", "s\n");
    temp.commitAll("repo/sub", "moved");
    temp.git({"add", "sub"}, "repo");
    temp.git({"config", "diff.ignoreSubmodules", "all"}, "repo");
    const QByteArray staged = temp.git({"ls-files", "-s", "--", "sub"}, "repo");

    ErrorPtr error;
    EXPECT_TRUE(ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
                    .returnToCommit(start, result, false, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    EXPECT_EQ(temp.git({"rev-parse", "HEAD"}, "repo").trimmed(), start.toLatin1());
    EXPECT_EQ(temp.git({"ls-files", "-s", "--", "sub"}, "repo"), staged);
}
