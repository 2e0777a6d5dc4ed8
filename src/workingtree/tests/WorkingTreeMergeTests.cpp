/*
 * Runs merges, rebases, cherry-picks and reverts through VLGitWorkingTreeManager on real Git
 * repositories in test folders, and checks what git itself then reports. The fixture builds one
 * small history with a branch that conflicts with main and one that doesn't, and the tests add the
 * branches, worktrees or submodules they need. Manager calls finish through a completion handler,
 * which waitFor turns into a returned error, null meaning success. The manager's picture of the
 * working tree is refreshed by reload, so tests that change the repository with plain git commands
 * or file writes reload before they ask the manager to act on the change. The process test takes
 * its expectations from a table at the end, so one body covers four kinds of process.
 */
#include "Error.h"
#include "VLGitErrors.h"
#include "WorkingTreeFixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// main: base → "main" in file.txt → notes.txt → "main again" in file.txt; topic changes file.txt's
// line too (a conflict with main), side adds side.txt (none).
class MergeFixture : public WorkingTreeFixture {
protected:
    // The branches are made from the first commit, before main changes the line, so topic and main
    // both edit "base" and neither contains the other. The manager is created and loaded last,
    // when main is checked out at "main again" and the history is complete. Tests rely on main
    // being the current branch when they start.
    void SetUp() override
    {
        WorkingTreeFixture::SetUp();
        folders.makeRepository(QStringLiteral("repo"));
        // The commits the commands make need a committer.
        git({"config", "user.name", "Merger"});
        git({"config", "user.email", "merger@example.com"});
        commit("file.txt", "base\n", "Add file");
        git({"switch", "-q", "-c", "topic"});
        commit("file.txt", "topic\n", "Change file on topic");
        git({"switch", "-q", "-c", "side", "main"});
        commit("side.txt", "side\n", "Add side");
        git({"switch", "-q", "main"});
        commit("file.txt", "main\n", "Change file on main");
        commit("notes.txt", "notes\n", "Add notes");
        commit("file.txt", "main again\n", "Change file again");
        record = makeRecord(QStringLiteral("repo"));
        manager = VLGitWorkingTreeManager::managerWithRepository(record);
        ASSERT_FALSE(reload());
    }

    // Writes the file and commits it on whatever branch is checked out at that moment, so the
    // caller has to switch first.
    void commit(const QString& name, const QByteArray& contents, const QString& message)
    {
        write(name, contents);
        folders.commitAll(QStringLiteral("repo"), message);
    }
    // Takes any expression rev-parse understands, such as "HEAD^2", "main~1" or "MERGE_HEAD", not
    // only branch names. The trailing newline is trimmed so that two results, or a result and a
    // logged hash, compare equal.
    QString commitHash(const QString& revision) const
    {
        return QString::fromLatin1(git({"rev-parse", revision}).trimmed());
    }
    // The commit of the branch whose subject is the message.
    QString commitWithSubject(const QString& branch, const QString& subject) const
    {
        // The search matches the text anywhere in a message, so the subject has to be unique on
        // the branch: two matches would give two hashes with a newline between them. With fixed
        // strings, no character of the subject acts as a pattern.
        return QString::fromLatin1(
            git({"log", "--format=%H", "--fixed-strings", "--grep=" + subject, branch}).trimmed());
    }
    // A file that can't be opened reads as "<missing>", which lets a table row expect a deleted
    // file in the same way as it expects contents.
    QByteArray contents(const QString& name) const
    {
        QFile file(folders.path(QStringLiteral("repo/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Reloads before it answers, so the result reflects what is on disk after the last git or
    // manager call and not an earlier load. A working tree without a merge status counts as None.
    VLGitMergeMode mergeMode()
    {
        EXPECT_FALSE(reload());
        return workingTree().mergeStatus() ? workingTree().mergeStatus()->mergeMode() : VLGitMergeMode::None;
    }
    // A null error gives an empty string, so a check on the text fails with a message instead of
    // dereferencing null.
    static QString failureReason(const ErrorPtr& error)
    {
        return error ? error->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString()
                     : QString();
    }
};

enum class Process { Merge, Rebase, CherryPick, Revert };

// One row of the process table: how to recognize the process, and what a clean and a conflicting
// run of it leave behind.
struct ProcessCase {
    Process process;
    VLGitMergeMode mode;
    const char* processName;
    // The file a clean run changes and its contents afterwards.
    const char* cleanFile;
    // "<missing>" stands for a file the run deletes, as contents() returns it.
    QByteArray cleanContents;
    // What the user leaves in file.txt before continuing, and what HEAD then holds there.
    QByteArray resolution;
    // Differs from the resolution only where later steps run after the resolved one. The rebase
    // row leaves "main" and ends with "main again", because the next change to file.txt is
    // replayed on top.
    QByteArray continuedContents;
};

// Starts the process under test from main, in a variant that conflicts or one that runs through,
// so the test body needs no knowledge of which process it drives.
class MergeProcessTest : public MergeFixture, public testing::WithParamInterface<ProcessCase> {
protected:
    // Returns the error the manager completes with, null when the process ran to its end. The
    // hashes are looked up on the topic and side branches, which these processes don't move, so a
    // second call picks the same commits.
    ErrorPtr start(bool conflicting)
    {
        const QString topic = commitWithSubject("topic", "Change file on topic");
        const QString side = commitWithSubject("side", "Add side");
        switch (GetParam().process) {
        case Process::Merge:
            return waitFor([&](auto handler) {
                manager->mergeWithRevision(conflicting ? "topic" : "side", 0, std::move(handler));
            });
        case Process::Rebase:
            // Main's own commits are replayed here. Onto topic, "Change file on main" expects
            // "base" but finds "topic" and stops; onto side, the three commits touch only file.txt
            // and notes.txt and go through.
            return waitFor([&](auto handler) {
                manager->rebaseWithRevision(conflicting ? "topic" : "side", 0, std::move(handler));
            });
        case Process::CherryPick:
            return waitFor([&](auto handler) {
                manager->cherryPickRevisions({conflicting ? topic : side}, 0, 0, std::move(handler));
            });
        case Process::Revert:
            // Undoing "Change file on main" conflicts because a later commit has already turned
            // its "main" into "main again". Undoing "Add notes" only deletes notes.txt, which no
            // later commit touched.
            return waitFor([&](auto handler) {
                manager->revertRevisions(
                    {commitWithSubject("main", conflicting ? "Change file on main" : "Add notes")}, 0, 0,
                    std::move(handler));
            });
        }
        return nullptr;
    }
};

// Three runs start from the same HEAD: a conflict that is aborted, a conflict that is continued
// too early and then resolved, and a clean run. Each has to leave a clean status behind, or the
// next would start from a different state.
TEST_P(MergeProcessTest, aCleanRunFinishesAndAConflictStopsWithAnErrorNamingTheProcessUntilAbortedOrContinued)
{
    const ProcessCase& testCase = GetParam();
    const QString head = commitHash("HEAD");

    // A conflict is never a success: the error says what is left in progress.
    const ErrorPtr conflict = start(true);
    ASSERT_TRUE(conflict);
    EXPECT_TRUE(VLGitErrors::isGitMergeConflictError(*conflict))
        << conflict->debugDescription().toStdString();
    EXPECT_TRUE(
        failureReason(conflict).contains(QLatin1String(testCase.processName) + " stopped with conflicts"))
        << failureReason(conflict).toStdString();
    // The mode tells the processes apart after the stop, and the unmerged entry shows that the
    // conflict is in the index and not just in the error.
    EXPECT_EQ(mergeMode(), testCase.mode);
    EXPECT_FALSE(workingTree().allUnmergedWorkingTreeEntries().isEmpty());

    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->abortMergeWithCompletionHandler(std::move(handler)); }));
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    // After an abort HEAD has to be the very commit the run started from. For the rebase this also
    // means that the commits already moved are given up.
    EXPECT_EQ(commitHash("HEAD"), head);
    EXPECT_EQ(git({"status", "--porcelain"}), "");

    // Continuing with the conflict still there fails and keeps the user's work in the file.
    ASSERT_TRUE(start(true));
    // The file is written but not added, so the index still holds the conflict although the
    // markers are gone from the file.
    write("file.txt", "half done\n");
    ASSERT_FALSE(reload());
    const ErrorPtr unresolved =
        waitFor([&](auto handler) { manager->continueMergeWithCompletionHandler(std::move(handler)); });
    // For a merge the result of this call is left unchecked. The two checks after this block still
    // apply to it: the half-done text stays and the merge is still in progress.
    if (testCase.process != Process::Merge) {
        ASSERT_TRUE(unresolved);
        EXPECT_TRUE(failureReason(unresolved).contains(QLatin1String(testCase.processName)));
    }
    EXPECT_EQ(contents("file.txt"), "half done\n");
    EXPECT_EQ(mergeMode(), testCase.mode);

    // Adding the file is what clears the conflict in the index. The rebase row writes "main",
    // exactly what the stopped commit contained, so the later change from "main" to "main again"
    // applies without a second conflict.
    write("file.txt", testCase.resolution);
    git({"add", "file.txt"});
    ASSERT_FALSE(reload());
    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->continueMergeWithCompletionHandler(std::move(handler)); }));
    if (testCase.process == Process::Merge) {
        // A merge is ended by committing, not by continuing.
        EXPECT_EQ(mergeMode(), VLGitMergeMode::VLGitMergeModeMerge);
        // Takes the message git prepared for the merge, as an editor would leave the test waiting.
        git({"commit", "-q", "--no-edit"});
    }
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    EXPECT_EQ(git({"show", "HEAD:file.txt"}), testCase.continuedContents);
    EXPECT_EQ(git({"status", "--porcelain"}), "");

    // Puts the branch back to where the conflicting runs began, dropping the commit just made, so
    // the clean run meets the same history.
    git({"reset", "-q", "--hard", head});
    EXPECT_FALSE(start(false));
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    // A clean run has to produce something: a new commit on top, or rewritten commits for the
    // rebase. Without this check a process that did nothing would pass the mode and status checks.
    EXPECT_NE(commitHash("HEAD"), head);
    EXPECT_EQ(contents(QString::fromLatin1(testCase.cleanFile)), testCase.cleanContents);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

TEST_F(MergeFixture, aMergeInALinkedWorktreeOrASubmoduleIsReadThroughItsGitFile)
{
    // Both check out main in a folder whose ".git" is a file naming its own Git directory.
    git({"worktree", "add", "-q", "--detach", folders.path("linked"), "main"});
    // The parent repository gets a clone of repo as its submodule lib. Git refuses to clone a
    // submodule from a local path unless the file protocol is allowed, hence the setting on that
    // one command.
    folders.makeRepository(QStringLiteral("parent"));
    folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("repo"), "lib"},
                QStringLiteral("parent"));
    // A submodule is a clone with a configuration of its own, so the committer set in repo doesn't
    // reach it. The linked worktree shares repo's configuration and needs nothing.
    folders.git({"config", "user.name", "Merger"}, QStringLiteral("parent/lib"));
    folders.git({"config", "user.email", "merger@example.com"}, QStringLiteral("parent/lib"));
    // The hash is used because it resolves in both places: the clone has no local branch named
    // topic, only the remote-tracking one.
    const QString topic = commitHash("topic");
    for (const QString& folder : {QStringLiteral("linked"), QStringLiteral("parent/lib")}) {
        SCOPED_TRACE(folder.toStdString());
        // Guards the premise of the test: with a ".git" directory here, the checks below would
        // pass without reading through a file.
        ASSERT_TRUE(QFileInfo(folders.path(folder + "/.git")).isFile());
        // Replaces the fixture's record and manager, so that reload, workingTree and mergeMode now
        // speak of this folder. The plain git helper still works on repo, which is why the status
        // check in the loop names the folder.
        record = makeRecord(folder);
        manager = VLGitWorkingTreeManager::managerWithRepository(record);
        ASSERT_FALSE(reload());
        const ErrorPtr conflict =
            waitFor([&](auto handler) { manager->mergeWithRevision(topic, 0, std::move(handler)); });
        ASSERT_TRUE(conflict && VLGitErrors::isGitMergeConflictError(*conflict))
            << (conflict ? conflict->debugDescription().toStdString() : std::string("no error"));
        EXPECT_EQ(mergeMode(), VLGitMergeMode::VLGitMergeModeMerge);
        EXPECT_EQ(workingTree().mergeStatus()->mergedRevision(), topic);
        const QList<VLGitWorkingTreeEntry> unmerged = workingTree().allUnmergedWorkingTreeEntries();
        ASSERT_EQ(unmerged.size(), 1);
        EXPECT_EQ(unmerged.first().filePath(), "file.txt");
        std::optional<QList<VLGitMergeConflictInfo>> infos;
        // The handler passes its result on through the main queue, so infos is written while the
        // test pumps that queue. The list arrives by reference and is captured by copy, as the
        // queued block runs after the handler has returned.
        manager->loadMergeConflictInfosForEntries(
            unmerged, [&](const QList<VLGitMergeConflictInfo>& loaded, const ErrorPtr& error) {
                EXPECT_FALSE(error);
                MainQueue::async([&infos, loaded] { infos = loaded; });
            });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return infos.has_value(); }));
        ASSERT_EQ(infos->size(), 1);
        EXPECT_EQ(infos->first().resultState, VLGitMergeResultState::Conflicted);

        EXPECT_FALSE(
            waitFor([&](auto handler) { manager->abortMergeWithCompletionHandler(std::move(handler)); }));
        EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
        EXPECT_EQ(folders.git({"status", "--porcelain"}, folder), "");
    }
    EXPECT_EQ(git({"status", "--porcelain"}), "") << "the repository they came from is left alone";
}

TEST_F(MergeFixture, continuingARebaseNeverSkipsKeepsTheAuthorAndDropsAnEmptiedStep)
{
    git({"switch", "-q", "topic"});
    // Gives the commit an author other than the configured committer. Otherwise a continue that
    // recorded the user as author would look the same as one that kept the author.
    git({"commit", "-q", "--amend", "--no-edit", "--author=Topic Author <topic@example.com>"});
    ASSERT_FALSE(reload());
    // Replays topic's single commit onto main, where file.txt holds "main again", so it stops on a
    // conflict each time it is used here.
    const auto rebase = [&] {
        return waitFor([&](auto handler) { manager->rebaseWithRevision("main", 0, std::move(handler)); });
    };
    const auto continueRebase = [&] {
        return waitFor(
            [&](auto handler) { manager->continueMergeWithCompletionHandler(std::move(handler)); });
    };
    // A skip would reset the edit the user keeps in another file: git refuses to continue over it.
    ASSERT_TRUE(rebase());
    write("file.txt", "resolved\n");
    git({"add", "file.txt"});
    write("notes.txt", "kept\n");
    ASSERT_FALSE(reload());
    // The conflict is resolved and staged, so the unstaged edit to notes.txt is the one obstacle
    // left. The rebase must stay in progress and the edit must survive.
    EXPECT_TRUE(continueRebase());
    EXPECT_EQ(mergeMode(), VLGitMergeMode::VLGitMergeModeRebase);
    EXPECT_EQ(contents("notes.txt"), "kept\n");
    // Once it is out of the way the step is committed as its author made it, not as the user's.
    git({"checkout", "-q", "--", "notes.txt"});
    ASSERT_FALSE(reload());
    EXPECT_FALSE(continueRebase());
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    EXPECT_EQ(git({"log", "-1", "--format=%an %s"}), "Topic Author Change file on topic\n");
    EXPECT_EQ(git({"show", "HEAD:file.txt"}), "resolved\n");

    // The user takes the new base's side: the step has nothing left to commit and goes.
    git({"reset", "-q", "--hard", "ORIG_HEAD"});
    // The reset before this used ORIG_HEAD, the tip topic had before the rebase, so the same
    // commit conflicts again.
    ASSERT_TRUE(rebase());
    // During the rebase HEAD is the new base, so this takes "main again" into both the file and
    // the index. The conflict is resolved and nothing differs from HEAD, which is what empties the
    // step.
    git({"checkout", "HEAD", "--", "file.txt"});
    ASSERT_FALSE(reload());
    EXPECT_FALSE(continueRebase());
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    // The branch has to be checked out again, not left detached. Its one commit was dropped, so
    // its tip is the same commit as main's.
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "topic\n");
    EXPECT_EQ(commitHash("HEAD"), commitHash("main"));
}

TEST_F(MergeFixture, returningToTheStartCommitUndoesAStoppedOrFinishedMergeButNeverOverLaterWork)
{
    const QString start = commitHash("HEAD");
    // The second hash is the commit the merge produced, empty when it stopped before making one.
    // It is what lets a finished merge be told from a HEAD that has moved on since.
    const auto returnTo = [&](const QString& result) {
        return waitFor(
            [&](auto handler) { manager->returnToCommit(start, result, false, std::move(handler)); });
    };
    // Stopped on conflicts: aborted, with an unrelated edit made before the merge kept.
    write("notes.txt", "edited\n");
    // Topic changes only file.txt, so git starts this merge despite the edited notes.txt, and the
    // abort has an edit to preserve.
    ASSERT_TRUE(waitFor([&](auto handler) { manager->mergeWithRevision("topic", 0, std::move(handler)); }));
    EXPECT_FALSE(returnTo(QString()));
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    EXPECT_EQ(commitHash("HEAD"), start);
    EXPECT_EQ(git({"status", "--porcelain"}), " M notes.txt\n");

    // Finished: the merge commit goes, the edit stays.
    ASSERT_FALSE(waitFor([&](auto handler) { manager->mergeWithRevision("side", 4, std::move(handler)); }));
    // Both sides have commits of their own, so the merge makes a commit and HEAD must differ from
    // start.
    const QString merged = commitHash("HEAD");
    ASSERT_NE(merged, start);
    EXPECT_FALSE(returnTo(merged));
    EXPECT_EQ(commitHash("HEAD"), start);
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "main\n");
    EXPECT_EQ(contents("notes.txt"), "edited\n");
    EXPECT_EQ(git({"status", "--porcelain"}), " M notes.txt\n");

    // A commit made since, or an edit the reset would overwrite, refuses and changes nothing.
    ASSERT_FALSE(waitFor([&](auto handler) { manager->mergeWithRevision("side", 4, std::move(handler)); }));
    const QString mergedAgain = commitHash("HEAD");
    commit("later.txt", "later\n", "Later work");
    // HEAD is now one commit past the merge result handed over. Going back to start from here
    // would lose "Later work", so the call has to fail and say where HEAD was expected.
    const ErrorPtr moved = returnTo(mergedAgain);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(failureReason(moved).startsWith("HEAD is no longer at commit " + mergedAgain.left(7)))
        << failureReason(moved).toStdString();
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Later work\n");
    // Drops the later commit, which puts HEAD back at the merge result. The mismatch is gone and
    // the next refusal can only come from the edited file.
    git({"reset", "-q", "--keep", "HEAD~1"});
    // The merge brought side.txt in and start doesn't have it, so returning would have to delete
    // the file together with this edit.
    write("side.txt", "my own\n");
    EXPECT_TRUE(returnTo(mergedAgain));
    EXPECT_EQ(commitHash("HEAD"), mergedAgain);
    EXPECT_EQ(contents("side.txt"), "my own\n");
}

// Git writes no MERGE_HEAD for a squash merge, which makes it a mode of its own and not a plain
// merge. Its abort still has to restore the index and file.txt to main's tip.
TEST_F(MergeFixture, aSquashMergeStoppedOnConflictsIsAbortedToWhereItStarted)
{
    const ErrorPtr error =
        waitFor([&](auto handler) { manager->mergeWithRevision("topic", 2, std::move(handler)); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(VLGitErrors::isGitMergeConflictError(*error));
    EXPECT_EQ(mergeMode(), VLGitMergeMode::VLGitMergeModeMergeSquash);
    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->abortMergeWithCompletionHandler(std::move(handler)); }));
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_EQ(contents("file.txt"), "main again\n");
}

// The work inside a submodule is its own, which nothing of the superproject holds: an abort, a
// skip or an undo puts the superproject back and leaves that work, whatever the user's
// submodule.recurse says (under which git's own resets reset each submodule's files too).
TEST_F(MergeFixture, anAbortASkipOrAnUndoKeepsTheWorkInsideASubmoduleWhateverSubmoduleRecurseSays)
{
    // These commits of repo also exist in the submodule cloned from it, so their hashes serve as
    // the two positions lib moves between.
    const QString libMain = commitHash("main");
    const QString libSide = commitHash("side");
    folders.makeRepository(QStringLiteral("parent"));
    const auto parentGit = [&](const QStringList& arguments) { return folders.git(arguments, "parent"); };
    parentGit({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("repo"), "lib"});
    folders.writeFile("parent/f.txt", "base\n");
    folders.commitAll("parent", "Add lib");
    // topic moves lib and conflicts with main in f.txt; bump only moves lib.
    parentGit({"switch", "-q", "-c", "topic"});
    folders.git({"checkout", "-q", "--detach", libSide}, "parent/lib");
    folders.writeFile("parent/f.txt", "topic\n");
    folders.commitAll("parent", "Move lib on topic");
    // Starts again from main and not from topic, so that bump leaves f.txt alone and merges
    // without a conflict.
    parentGit({"switch", "-q", "-c", "bump", "main"});
    folders.git({"checkout", "-q", "--detach", libSide}, "parent/lib");
    folders.commitAll("parent", "Move lib");
    parentGit({"switch", "-q", "main"});
    // Switching the superproject left lib on side's commit. Without moving it back, the next
    // commit would record that move on main as well.
    folders.git({"checkout", "-q", "--detach", libMain}, "parent/lib");
    folders.writeFile("parent/f.txt", "main\n");
    folders.commitAll("parent", "Change f on main");
    // Set only once the history is built, because with it the switches above would update lib's
    // checkout too.
    parentGit({"config", "submodule.recurse", "true"});
    parentGit({"config", "user.name", "Merger"});
    parentGit({"config", "user.email", "merger@example.com"});
    const QString start = QString::fromLatin1(parentGit({"rev-parse", "HEAD"}).trimmed());
    const QString topicCommit = QString::fromLatin1(parentGit({"rev-parse", "topic"}).trimmed());
    record = makeRecord(QStringLiteral("parent"));
    manager = VLGitWorkingTreeManager::managerWithRepository(record);
    // Reads the file inside the submodule from disk, since the superproject's status tells only
    // that lib is modified, not what it contains.
    const auto workInside = [&] {
        QFile file(folders.path("parent/lib/file.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };

    const auto merge = [&](auto handler) { manager->mergeWithRevision("topic", 0, std::move(handler)); };
    const auto squash = [&](auto handler) { manager->mergeWithRevision("topic", 2, std::move(handler)); };
    const auto pick = [&](auto handler) {
        manager->cherryPickRevisions({topicCommit}, 0, 0, std::move(handler));
    };
    const auto abort = [&](auto handler) { manager->abortMergeWithCompletionHandler(std::move(handler)); };
    const auto skip = [&](auto handler) { manager->skipMergeStepWithCompletionHandler(std::move(handler)); };
    // One way to get stuck and one way out of it. The handler type is spelled out because generic
    // lambdas can be stored in a std::function only for a fixed signature.
    struct Case {
        const char* name;
        std::function<void(VLGitWorkingTreeManager::CompletionHandler)> stop;
        std::function<void(VLGitWorkingTreeManager::CompletionHandler)> end;
    };
    for (const Case& testCase :
         {Case{"merge aborted", merge, abort}, Case{"squash merge aborted", squash, abort},
          Case{"cherry-pick aborted", pick, abort}, Case{"cherry-pick skipped", pick, skip}}) {
        SCOPED_TRACE(testCase.name);
        ASSERT_FALSE(reload());
        const ErrorPtr stop = waitFor(testCase.stop);
        ASSERT_TRUE(stop && VLGitErrors::isGitMergeConflictError(*stop))
            << (stop ? stop->debugDescription().toStdString() : std::string("no stop"));
        // file.txt is tracked in lib, so a reset that recursed into the submodule would put "main
        // again" back over this text.
        folders.writeFile("parent/lib/file.txt", "work inside\n");
        ASSERT_FALSE(reload());
        const ErrorPtr ended = waitFor(testCase.end);
        // The message is evaluated only when the check fails, that is, when there is an error to
        // describe.
        EXPECT_FALSE(ended) << ended->debugDescription().toStdString();
        EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
        EXPECT_EQ(parentGit({"rev-parse", "HEAD"}).trimmed(), start.toLatin1());
        EXPECT_EQ(workInside(), "work inside\n");
        // Discards the work inside lib, so the next case starts from a clean submodule.
        folders.git({"checkout", "-q", "--", "file.txt"}, "parent/lib");
    }

    // A finished merge that moved lib, the submodule then updated to it and worked in, undone.
    ASSERT_FALSE(reload());
    // Main changed only f.txt and bump only moved lib, so this merge finishes and records side's
    // commit for lib.
    ASSERT_FALSE(waitFor([&](auto handler) { manager->mergeWithRevision("bump", 4, std::move(handler)); }));
    const QString merged = QString::fromLatin1(parentGit({"rev-parse", "HEAD"}).trimmed());
    // The merge changes what the superproject records, and this brings lib's checkout to that
    // commit. The undo then faces a submodule that sits at the merged position and holds edits.
    parentGit({"submodule", "update", "-q"});
    ASSERT_EQ(folders.git({"rev-parse", "HEAD"}, "parent/lib").trimmed(), libSide.toLatin1());
    folders.writeFile("parent/lib/file.txt", "work inside\n");
    ASSERT_FALSE(reload());
    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->returnToCommit(start, merged, false, std::move(handler)); }));
    EXPECT_EQ(parentGit({"rev-parse", "HEAD"}).trimmed(), start.toLatin1());
    EXPECT_EQ(workInside(), "work inside\n");
}

TEST_F(MergeFixture, eachMergeOptionReachesGitAsTheSheetMeansIt)
{
    const QString start = commitHash("HEAD");
    // ahead is main plus one commit, so git can fast-forward to it, while side has diverged and
    // can't be. The pair shows whether the fast-forward option has an effect.
    git({"switch", "-q", "-c", "ahead"});
    commit("ahead.txt", "ahead\n", "Add ahead");
    git({"switch", "-q", "main"});
    const QString ahead = commitHash("ahead");
    const QString side = commitHash("side");
    // Bits: 1 no commit, 2 squash (the others then unused), 4 no fast-forward, 8 verify signatures.
    const struct {
        // 5 is 1 + 4: ahead would be fast-forwarded with 1 alone, but with 4 it stops as a merge
        // awaiting its commit. 15 sets all four bits, yet the unsigned side is squashed without
        // complaint, so 8 has no effect beside 2.
        unsigned options;
        const char* revision;
        // Empty where the merge makes a new commit, whose hash can't be known beforehand. The
        // parents are checked then.
        QString head;
        QString mergeHead; // the second parent, or MERGE_HEAD while the merge waits for its commit
        VLGitMergeMode mode;
        QByteArray staged;
    } cases[] = {
        {0, "ahead", ahead, {}, VLGitMergeMode::None, ""},
        {4, "ahead", {}, ahead, VLGitMergeMode::None, ""},
        {1, "side", start, side, VLGitMergeMode::VLGitMergeModeMerge, "side.txt\n"},
        {5, "ahead", start, ahead, VLGitMergeMode::VLGitMergeModeMerge, "ahead.txt\n"},
        {15, "side", start, {}, VLGitMergeMode::VLGitMergeModeMergeSquash, "side.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const ErrorPtr error = waitFor(
            [&](auto handler) { manager->mergeWithRevision(c.revision, c.options, std::move(handler)); });
        EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : std::string());
        EXPECT_EQ(mergeMode(), c.mode);
        // A new merge commit is recognized by its parents: start first, the merged revision
        // second. In the other rows HEAD is known, and MERGE_HEAD must exist exactly when the row
        // names one, so the squash row must have none.
        if (c.head.isEmpty()) {
            EXPECT_EQ(commitHash("HEAD^1"), start);
            EXPECT_EQ(commitHash("HEAD^2"), c.mergeHead);
        } else {
            EXPECT_EQ(commitHash("HEAD"), c.head);
            EXPECT_EQ(QFile::exists(folders.path("repo/.git/MERGE_HEAD")), !c.mergeHead.isEmpty());
            if (!c.mergeHead.isEmpty()) {
                EXPECT_EQ(commitHash("MERGE_HEAD"), c.mergeHead);
            }
        }
        EXPECT_EQ(git({"diff", "--cached", "--name-only"}), c.staged);
        // Takes back a commit or fast-forward and also clears the state of a merge that waits for
        // its commit, so the rows don't depend on each other.
        git({"reset", "-q", "--hard", start});
    }

    // Unsigned, the commit is refused before anything is merged.
    const ErrorPtr unsigned_ =
        waitFor([&](auto handler) { manager->mergeWithRevision("ahead", 13, std::move(handler)); });
    // 13 is 1 + 4 + 8, without the squash bit, so here the signature check does take effect. The
    // refusal is an ordinary error and not a conflict, as there is nothing to resolve or abort.
    ASSERT_TRUE(unsigned_);
    EXPECT_FALSE(VLGitErrors::isGitMergeConflictError(*unsigned_));
    EXPECT_TRUE(unsigned_->debugDescription().contains("does not have a GPG signature"))
        << unsigned_->debugDescription().toStdString();
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    EXPECT_EQ(commitHash("HEAD"), start);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

TEST_F(MergeFixture, aRebaseKeepsMergeCommitsOnlyWhenAskedAndMovesOnlyTheCommitsAfterTheGivenBase)
{
    // feature, from main's parent: its own commit and a merge of part, from there too.
    git({"switch", "-q", "-c", "part", "main~1"});
    // main~1 is "Add notes", so part and feature both lack main's last commit and a rebase onto
    // main has something to move.
    commit("part.txt", "part\n", "Add part");
    git({"switch", "-q", "-c", "feature", "main~1"});
    commit("feature.txt", "feature\n", "Add feature");
    git({"merge", "-q", "--no-ff", "--no-edit", "part"});
    const QString featureTip = commitHash("HEAD");
    ASSERT_FALSE(reload());
    // The role of the first argument depends on the base. Without one it names what the current
    // branch is rebased onto; with one it names the branch to move, and the third argument is the
    // target.
    const auto rebase = [&](const std::optional<QString>& currentBase, unsigned options) {
        return waitFor([&](auto handler) {
            manager->rebaseWithRevision(currentBase ? QStringLiteral("feature") : QStringLiteral("main"),
                                        currentBase,
                                        currentBase ? std::optional(QStringLiteral("main")) : std::nullopt,
                                        options, std::move(handler));
        });
    };
    // Feature has "Add feature", part's "Add part" and the merge of the two. A plain rebase
    // replays the two ordinary commits in a line, giving 0 merges; option 2 gives 1. With part as
    // the base, "Add part" is excluded and only feature.txt is added.
    const struct {
        const char* name;
        std::optional<QString> currentBase;
        unsigned options;
        QByteArray merges; // of main..HEAD
        QByteArray files;  // that main..HEAD adds
    } cases[] = {
        {"plain", std::nullopt, 0, "0\n", "feature.txt\npart.txt\n"},
        {"keeping merges", std::nullopt, 2, "1\n", "feature.txt\npart.txt\n"},
        {"keeping empty commits", std::nullopt, 1, "0\n", "feature.txt\npart.txt\n"},
        {"onto main after part", QStringLiteral("part"), 0, "0\n", "feature.txt\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ErrorPtr error = rebase(c.currentBase, c.options);
        EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : std::string());
        EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
        EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature\n");
        // If the best common ancestor is main's tip itself, main is contained in HEAD and the
        // commits really sit on top of it.
        EXPECT_EQ(git({"merge-base", "main", "HEAD"}), git({"rev-parse", "main"})) << "on top of main";
        EXPECT_EQ(git({"rev-list", "--count", "--merges", "main..HEAD"}), c.merges);
        EXPECT_EQ(git({"diff", "--name-only", "main", "HEAD"}), c.files);
        // Moves feature back to its tip from before the rebase, so each row starts with the same
        // merge.
        git({"reset", "-q", "--hard", featureTip});
    }
}

TEST_F(MergeFixture, aRebaseThatItsHookRefusesSaysWhyAndLeavesNothingInProgress)
{
    folders.writeFile("repo/.git/hooks/pre-rebase", "#!/bin/sh\necho 'Not on a Friday.' >&2\nexit 1\n");
    // Git skips a hook that isn't executable, and the rebase would then go through.
    QFile::setPermissions(folders.path("repo/.git/hooks/pre-rebase"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString start = commitHash("HEAD");
    const ErrorPtr error =
        waitFor([&](auto handler) { manager->rebaseWithRevision("side", 0, std::move(handler)); });
    ASSERT_TRUE(error);
    // The rebase ended before it began, so it must not be reported as a conflict, which would
    // suggest something to continue or abort. The hook's own words have to reach the error.
    EXPECT_FALSE(VLGitErrors::isGitMergeConflictError(*error));
    EXPECT_TRUE(error->debugDescription().contains("Not on a Friday."))
        << error->debugDescription().toStdString();
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
    EXPECT_EQ(commitHash("HEAD"), start);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

// The undo resets HEAD's branch alone: a branch rebase.updateRefs took along would stay moved.
TEST_F(MergeFixture, aRebaseMovesOnlyHEADsBranchWhateverRebaseUpdateRefsSays)
{
    git({"config", "rebase.updateRefs", "true"});
    git({"switch", "-q", "side"});
    // stack points at "Add side", a commit in the middle of what is about to be rebased, which is
    // the kind of branch the setting moves along.
    git({"branch", "stack"});
    commit("more.txt", "more\n", "Add more");
    ASSERT_FALSE(reload());
    const QString stack = commitHash("stack");
    ASSERT_FALSE(waitFor([&](auto handler) { manager->rebaseWithRevision("main", 0, std::move(handler)); }));
    // Two commits were replayed, "Add side" and "Add more", so main is two steps below HEAD. This
    // shows that the rebase happened, without which an unmoved stack would prove nothing.
    EXPECT_EQ(commitHash("HEAD~2"), commitHash("main"));
    EXPECT_EQ(commitHash("stack"), stack);
}

TEST_F(MergeFixture, canMergeAnswersAsAMergeInMemoryDoesAndLeavesTheWorkingTreeAlone)
{
    // Waits for the answer through the main queue. If none comes, the check fails the test and the
    // fallback of true without an error keeps the caller from reading an empty optional.
    const auto canMerge = [&](const QString& source, const QString& target) {
        std::optional<std::pair<bool, ErrorPtr>> answer;
        manager->canMergeRevision(source, target, [&](bool result, const ErrorPtr& error) {
            MainQueue::async([&answer, result, error] { answer = std::pair(result, error); });
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::pair(true, ErrorPtr()));
    };
    const struct {
        const char* source;
        const char* target;
    } pairs[] = {{"topic", "main"}, {"side", "main"}, {"side", "topic"}, {"main", "main"}};
    for (const auto& pair : pairs) {
        // Git's own in-memory merge serves as the reference: exit status 0 means it merged without
        // conflicts. Target and source are passed in that order, the reverse of
        // canMergeRevision's.
        const int mergeTreeStatus =
            folders.gitStatus({"merge-tree", "--write-tree", QString::fromLatin1(pair.target),
                               QString::fromLatin1(pair.source)},
                              QStringLiteral("repo"));
        const auto [result, error] =
            canMerge(QString::fromLatin1(pair.source), QString::fromLatin1(pair.target));
        EXPECT_FALSE(error) << pair.source << " into " << pair.target;
        EXPECT_EQ(result, mergeTreeStatus == 0) << pair.source << " into " << pair.target;
    }
    // git's merge-tree exits as for a conflict when a revision is unknown: that is an error here.
    const auto [result, error] = canMerge(QStringLiteral("no-such-branch"), QStringLiteral("main"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(error);
    // A name that starts with dashes could be taken for an option on a git command line, so it
    // must come back as an error like an unknown branch. The status check below would also show a
    // file left in the working tree.
    const auto [optionResult, optionError] = canMerge(QStringLiteral("--output=x"), QStringLiteral("main"));
    EXPECT_FALSE(optionResult);
    EXPECT_TRUE(optionError);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_EQ(mergeMode(), VLGitMergeMode::None);
}

INSTANTIATE_TEST_SUITE_P(
    Processes, MergeProcessTest,
    testing::Values(ProcessCase{Process::Merge, VLGitMergeMode::VLGitMergeModeMerge, "merge", "side.txt",
                                "side\n", "joined\n", "joined\n"},
                    // The rebase replays main's commits: the conflicting one, then the last, which changes
                    // the resolved line again.
                    ProcessCase{Process::Rebase, VLGitMergeMode::VLGitMergeModeRebase, "rebase", "side.txt",
                                "side\n", "main\n", "main again\n"},
                    ProcessCase{Process::CherryPick, VLGitMergeMode::VLGitMergeModeCherryPick, "cherry-pick",
                                "side.txt", "side\n", "picked\n", "picked\n"},
                    ProcessCase{Process::Revert, VLGitMergeMode::VLGitMergeModeRevert, "revert", "notes.txt",
                                "<missing>", "reverted\n", "reverted\n"}),
    [](const testing::TestParamInfo<ProcessCase>& info) {
        // Test names may not contain a hyphen, so "cherry-pick" needs another spelling here while
        // the row keeps the one the error text uses.
        return std::string(info.param.processName) == "cherry-pick" ? std::string("cherryPick")
                                                                    : std::string(info.param.processName);
    });

} // namespace
