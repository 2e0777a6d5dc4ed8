/*
 * Rewrites the commits of a real repository through the rewrite and merge managers, then compares
 * what git and the working files show before and after. Every test starts from four commits, D, C,
 * B and the initial one, newest first. A typical test takes a snapshot of the state, waits for a
 * rewrite's callback, checks the new history, and hands the heads it got back to undo, which must
 * bring the snapshot back. The managers take hashes, so names such as HEAD~2 are resolved before a
 * rewrite moves HEAD. A second fixture reuses the same repository to test the checks made ahead of
 * a rewrite or rebase, and reads their findings as error codes.
 */
#include "DetailedErrors.h"
#include "ErrorDescription.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "TemporaryGPGHome.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitRewriteManager.h"
#include "ZODivMergeManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <thread>

namespace {

// Rewrites of a real branch and their undo, checked with git's own output.
class Rewrites : public ModelFixture {
protected:
    // The base fixture's set-up comes first because the folders used below are its own. The order
    // of the commits is what the tests count on: HEAD is D, HEAD~1 is C, HEAD~2 is B and HEAD~3 is
    // the initial commit.
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The editor program is built beside the application.
        ZODivMergeManager::setEditorToolPath(QDir(QCoreApplication::applicationDirPath())
                                                 .filePath(QStringLiteral("../../app/velto-git-editor")));
        folders.makeRepository();
        // Velto's own git runs commit as the user the repository names.
        folders.git({"config", "user.name", "Tester"}, "repo");
        folders.git({"config", "user.email", "tester@example.com"}, "repo");
        // Each commit adds a file of its own, so B, C and D can be reordered, folded or dropped
        // without a conflict. For "b" this writes b.txt and commits it with the subject "B".
        for (const char* name : {"b", "c", "d"}) {
            folders.writeFile(QStringLiteral("repo/%1.txt").arg(QLatin1String(name)), name);
            folders.commitAll(QStringLiteral("repo"), QString::fromLatin1(name).toUpper());
        }
        record = makeRecord("repo");
        manager = VLGitRewriteManager::managerWithRepository(record);
    }
    void TearDown() override
    {
        // The editor path is static, shared by the whole process, so it is cleared here and does
        // not carry over into tests of other fixtures.
        ZODivMergeManager::setEditorToolPath({});
        ModelFixture::TearDown();
    }

    // Runs in the test repository and returns git's output untrimmed, so callers that compare
    // whole output must expect the final newline.
    QString git(const QStringList& arguments) const
    {
        return QString::fromUtf8(folders.git(arguments, "repo"));
    }
    // Takes whatever rev-parse understands, so "HEAD^{tree}" gives a tree's hash and "HEAD~1^2" a
    // merge's second parent. The answer holds only for the moment of the call: after a rewrite the
    // same name may mean another commit.
    QString hashOf(const QString& revision) const { return git({"rev-parse", revision}).trimmed(); }
    // Puts a history on one line, newest first, so that a fresh repository reads "D|C|B|Initial
    // commit".
    QString subjects() const { return git({"log", "--format=%s"}).trimmed().replace(u'\n', u'|'); }
    // What a user would lose: HEAD, the index with its modes, the status and the files' bytes.
    std::string repositoryState() const
    {
        // Each part catches what the others miss: the hash shows a moved HEAD, ls-files -s the
        // staged content and modes, and the status what is staged, unstaged or untracked.
        QString state = hashOf("HEAD") + git({"ls-files", "-s"}) + git({"status", "--porcelain"});
        // Only files at the top of the working folder are read, without subfolders, so nothing
        // inside .git counts. The name goes in with the bytes, which tells a missing file from an
        // empty one.
        for (const QString& file : QDir(folders.path("repo")).entryList(QDir::Files))
            state += file + QLatin1Char('=') + QString::fromUtf8(readFile(file)) + QLatin1Char('\n');
        return state.toStdString();
    }
    // A file that cannot be opened reads as empty, so comparing with non-empty content also proves
    // that the file is there.
    QByteArray readFile(const QString& name) const
    {
        QFile file(folders.path("repo/" + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What the rewrite's callback delivered. Undo needs both heads: the one to go back to and the
    // one the rewrite left, by which it can tell whether HEAD has moved since.
    struct Result {
        QString originalHead;
        QString head;
        ErrorPtr error;
    };
    // Turns the asynchronous rewrite into a blocking call by pumping the main queue until the
    // callback has run. An error is returned, not asserted, because many tests expect one.
    Result rewrite(const VLGitRewrite& rewrite)
    {
        std::atomic<bool> done = false;
        Result result;
        manager->rewriteRevisions(rewrite,
                                  [&](const QString& original, const QString& head, const ErrorPtr& error) {
                                      // The result is stored before the flag is set, so whoever
                                      // sees the flag as true also sees a complete result,
                                      // whichever thread the callback comes on.
                                      result = {original, head, error};
                                      done = true;
                                  });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
        return result;
    }
    // Undoes a rewrite from the heads it returned and waits in the same way; a null error means
    // success. The rewrite itself can be left out, as the tests do for a rebase that stopped at an
    // edit or a conflict.
    ErrorPtr undo(const Result& result, const VLGitRewrite& rewrite = {})
    {
        std::atomic<bool> done = false;
        ErrorPtr error;
        manager->undoRewrite(rewrite, result.originalHead, result.head, [&](const ErrorPtr& e) {
            error = e;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
        return error;
    }

    // A side branch from HEAD~2 merged with --no-ff, and a commit "E" above the merge.
    void mergeASideBranchUnderACommit()
    {
        // Starting from B, the side branch shares only B and the initial commit with main.
        // Afterwards HEAD is E, HEAD~1 the merge, HEAD~2 D, HEAD~3 C and HEAD~4 B, while the side
        // commit is HEAD~1^2.
        folders.git({"checkout", "-q", "-b", "side", "HEAD~2"}, "repo");
        folders.writeFile("repo/side.txt", "side\n");
        folders.commitAll("repo", "Side");
        folders.git({"checkout", "-q", "main"}, "repo");
        // Fixes the merge's parents: main's D is the first and the side commit the second, so
        // HEAD~n walks down main and a first-parent log leaves the side commit out.
        folders.git({"merge", "-q", "--no-ff", "-m", "Merge side", "side"}, "repo");
        folders.writeFile("repo/e.txt", "e\n");
        folders.commitAll("repo", "E");
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitRewriteManager> manager;
};

// One row of the table below: a rewrite written with symbolic revisions, and the history it must
// give.
struct RewriteCase {
    const char* name;
    VLGitRewriteKind kind;
    QStringList revisions; // symbolic, resolved before the rewrite
    QString target;
    // Matters for a move: with D as the moved commit and C as the target, true puts D under C and
    // gives "C|D|B|Initial commit".
    bool insertsBelow;
    QString subjects; // after the rewrite, newest first
    bool keepsTree;   // the branch's final tree is what it was
};

// Every case runs on the same repository one after the other. That works only because each one
// ends with an undo that is checked against the snapshot, so HEAD~1 is C again when the next case
// resolves it.
TEST_F(Rewrites, eachRewriteGivesItsHistoryAndUndoAndRedoRestoreEverythingAround)
{
    const QList<RewriteCase> cases{
        {"squash", VLGitRewriteKind::Squash, {"HEAD~1"}, "HEAD~2", false, "D|B|Initial commit", true},
        {"squash two",
         VLGitRewriteKind::Squash,
         {"HEAD", "HEAD~1"},
         "HEAD~2",
         false,
         "B|Initial commit",
         true},
        {"fixup", VLGitRewriteKind::Fixup, {"HEAD"}, "HEAD~1", false, "C|B|Initial commit", true},
        {"move below", VLGitRewriteKind::Move, {"HEAD"}, "HEAD~1", true, "C|D|B|Initial commit", true},
        {"move above", VLGitRewriteKind::Move, {"HEAD~2"}, "HEAD", false, "B|D|C|Initial commit", true},
        {"delete", VLGitRewriteKind::Delete, {"HEAD~1"}, {}, false, "D|B|Initial commit", false},
        {"delete the root", VLGitRewriteKind::Delete, {"HEAD~3"}, {}, false, "D|C|B", false},
    };
    for (const RewriteCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A dirty tracked file and an untracked one, which every rewrite and undo must keep.
        folders.writeFile("repo/b.txt", "b, changed\n");
        // Staging here and writing the file once more below makes the index, the working file and
        // HEAD hold three different versions of b.txt. A rewrite that mixed up staged and unstaged
        // changes would show.
        folders.git({"add", "b.txt"}, "repo");
        folders.writeFile("repo/b.txt", "b, changed again\n");
        folders.writeFile("repo/untracked.txt", "mine\n");
        const std::string before = repositoryState();
        const QString subjectsBefore = subjects();
        // Reordering or folding commits must end in the same files, so the tree's hash stays
        // although the commit hashes change. Deleting C takes c.txt away and gives another tree.
        const QString treeBefore = hashOf("HEAD^{tree}");
        VLGitRewrite rewriting{testCase.kind, {}, {}, testCase.insertsBelow};
        for (const QString& revision : testCase.revisions)
            rewriting.revisions.append(hashOf(revision));
        if (!testCase.target.isEmpty())
            rewriting.targetRevision = hashOf(testCase.target);

        // The rewrite runs with the staged, unstaged and untracked changes in place.
        const Result done = rewrite(rewriting);
        ASSERT_FALSE(done.error) << describe(done.error);
        EXPECT_EQ(subjects(), testCase.subjects);
        // Compares two booleans, so the test also fails when a delete leaves the tree as it was,
        // which would mean that nothing was dropped.
        EXPECT_EQ(hashOf("HEAD^{tree}") == treeBefore, testCase.keepsTree);
        EXPECT_EQ(done.head, hashOf("HEAD"));
        EXPECT_EQ(readFile("b.txt"), "b, changed again\n");
        EXPECT_EQ(readFile("untracked.txt"), "mine\n");
        // A rewrite that keeps the tree leaves the staged b.txt different from HEAD, so an empty
        // cached diff would mean that the change had lost its place in the index.
        if (testCase.keepsTree) {
            EXPECT_FALSE(git({"diff", "--cached", "--name-only"}).isEmpty());
        }

        // The snapshot holds HEAD's hash, so undo has to return to the original commits
        // themselves; new commits with the same content would not match.
        ASSERT_FALSE(undo(done, rewriting));
        EXPECT_EQ(repositoryState(), before);
        EXPECT_EQ(subjects(), subjectsBefore);

        // Redo is the same request made again. Its hashes still name commits of the branch because
        // undo brought the original ones back.
        const Result redone = rewrite(rewriting);
        ASSERT_FALSE(redone.error) << describe(redone.error);
        EXPECT_EQ(subjects(), testCase.subjects);
        // Undo gets the heads of the second run, not the first: a commit's hash covers its
        // committer date, so the same rewrite can end in another head.
        ASSERT_FALSE(undo(redone, rewriting));
        EXPECT_EQ(repositoryState(), before);
    }
}

// A squash's message is the commits' messages whole, whatever commit.cleanup says: their own lines
// that start with "#" stay, and none of git's comment lines comes in.
TEST_F(Rewrites, aSquashKeepsEveryLineOfTheMessagesAndNoneOfGitsComments)
{
    // Both commits are made before commit.cleanup is set, since "strip" would take the lines
    // starting with "#" out of them. With -m and no editor, git's default clean-up leaves such
    // lines alone.
    for (const auto& [name, body] :
         {std::pair{"e", "#12 was the ticket"}, {"f", "# A heading, not a comment"}}) {
        folders.writeFile(QStringLiteral("repo/%1.txt").arg(QLatin1String(name)), name);
        folders.git({"add", "--all"}, "repo");
        folders.git({"commit", "-q", "-m", QString::fromLatin1(name).toUpper(), "-m", body}, "repo");
    }
    // The message expected of the squash: E's subject and body, then F's, with one blank line
    // between the paragraphs.
    const QString whole = "E\n\n#12 was the ticket\n\nF\n\n# A heading, not a comment\n";
    for (const char* cleanup : {"", "strip", "whitespace", "verbatim", "scissors"}) {
        SCOPED_TRACE(cleanup);
        folders.git({"config", "commit.cleanup", *cleanup ? cleanup : "default"}, "repo");
        // F is folded into E, the commit below it. The hashes are read again in each round, after
        // the last round's undo.
        const VLGitRewrite squash{VLGitRewriteKind::Squash, {hashOf("HEAD")}, hashOf("HEAD~1"), false};
        const Result done = rewrite(squash);
        ASSERT_FALSE(done.error) << describe(done.error);
        // The message ends with its own newline and git log adds one after it, hence the extra
        // newline on the expected text.
        EXPECT_EQ(git({"log", "-1", "--format=%B"}).toStdString(), (whole + "\n").toStdString());
        EXPECT_EQ(subjects(), "E|D|C|B|Initial commit");
        // Brings F back, so the next clean-up mode squashes the same two commits.
        ASSERT_FALSE(undo(done, squash));
    }
}

// The staged b.txt goes into B, two commits below HEAD, while c.txt is changed only in the working
// folder. This tells the two kinds of change apart: the first must leave the index, the second
// must stay unstaged.
TEST_F(Rewrites, amendingAnOlderCommitFoldsInTheStagedChangesAndKeepsTheUnstagedOnes)
{
    folders.writeFile("repo/b.txt", "b, amended\n");
    folders.git({"add", "b.txt"}, "repo");
    folders.writeFile("repo/c.txt", "c, unstaged\n");
    const std::string before = repositoryState();

    const VLGitRewrite amend{VLGitRewriteKind::Amend, {hashOf("HEAD~2")}};
    const Result done = rewrite(amend);
    ASSERT_FALSE(done.error) << describe(done.error);
    // Amending folds into the existing commit and adds none, so the subjects stay the same and
    // HEAD~2 still names B in the next check.
    EXPECT_EQ(subjects(), "D|C|B|Initial commit");
    EXPECT_EQ(git({"show", "HEAD~2:b.txt"}), "b, amended\n");
    // The blank first column means that nothing is staged any more, and the M in the second that
    // c.txt is still changed in the working folder only.
    EXPECT_EQ(git({"status", "--porcelain"}), " M c.txt\n");
    EXPECT_EQ(readFile("c.txt"), "c, unstaged\n");

    ASSERT_FALSE(undo(done, amend));
    // Undo has to do more than move HEAD back: b.txt must be staged again, as it was before it
    // went into the commit.
    EXPECT_EQ(repositoryState(), before);
}

TEST_F(Rewrites, amendingWithNothingStagedIsRefusedWithNothingChanged)
{
    const std::string before = repositoryState();
    const Result done = rewrite({VLGitRewriteKind::Amend, {hashOf("HEAD~1")}});
    ASSERT_TRUE(done.error);
    // Either text of the error may carry the reason.
    EXPECT_TRUE(done.error->localizedDescription().contains("Nothing is staged") ||
                done.error->debugDescription().contains("Nothing is staged"));
    EXPECT_EQ(repositoryState(), before);
}

// With local changes git stashes them first and, on a locked index, says only "Cannot autostash".
TEST_F(Rewrites, aRewriteWithLocalChangesOverALockedIndexNamesTheLockAndChangesNothing)
{
    // Gives the rewrite both a staged and an unstaged change, so there is something for git to
    // stash when it meets the lock.
    folders.writeFile("repo/b.txt", "b, changed\n");
    folders.git({"add", "b.txt"}, "repo");
    folders.writeFile("repo/c.txt", "c, unstaged\n");
    const std::string before = repositoryState();
    folders.writeFile("repo/.git/index.lock", "");

    const Result done = rewrite({VLGitRewriteKind::Delete, {hashOf("HEAD~1")}});
    ASSERT_TRUE(done.error);
    // The code is checked besides the text, because callers can tell a locked index from other
    // failures only if the lock error comes through and not git's general autostash message.
    EXPECT_EQ(done.error->code(), int(VLGitErrorCode::VLGitIndexLockError)) << describe(done.error);
    EXPECT_EQ(done.error->localizedDescription().toStdString(), "Git Index Locked by Another Git Process");
    // The lock stands for another git process at work, so a failed rewrite must leave it in place.
    // The test takes away its own lock afterwards.
    EXPECT_TRUE(QFile::exists(folders.path("repo/.git/index.lock")));
    QFile::remove(folders.path("repo/.git/index.lock"));
    EXPECT_EQ(repositoryState(), before);
}

// git makes its autostash before it asks the pre-rebase hook: refused there, it leaves the local
// changes only in that stash, in a state folder that no abort can end.
TEST_F(Rewrites, aRewriteThatItsPreRebaseHookRefusesKeepsTheLocalChangesWhereTheyWere)
{
    folders.writeFile("repo/.git/hooks/pre-rebase", "#!/bin/sh\necho 'No rebases today' >&2\nexit 1\n");
    // git passes over a hook that is not executable, and then the rebase would simply succeed. The
    // owner's execute bit is added to the permissions the file already has.
    QFile::setPermissions(folders.path("repo/.git/hooks/pre-rebase"),
                          QFile::permissions(folders.path("repo/.git/hooks/pre-rebase")) |
                              QFileDevice::ExeOwner);
    folders.writeFile("repo/b.txt", "b, staged\n");
    folders.git({"add", "b.txt"}, "repo");
    folders.writeFile("repo/c.txt", "c, not staged\n");
    const std::string before = repositoryState();

    const Result done = rewrite({VLGitRewriteKind::Delete, {hashOf("HEAD~1")}});
    ASSERT_TRUE(done.error);
    // What the hook wrote to standard error must reach the error, as that is the user's only hint
    // of why the rewrite was refused.
    EXPECT_NE(describe(done.error).find("No rebases today"), std::string::npos) << describe(done.error);
    EXPECT_EQ(repositoryState(), before);
    // The local changes must be back in place with nothing left over: a remaining state folder
    // would make git believe a rebase is in progress, and a stash entry would mean that the
    // changes had been put aside there.
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    EXPECT_EQ(git({"stash", "list"}), "");
}

TEST_F(Rewrites, editingStopsAtTheCommitAndUndoAbortsTheStop)
{
    const std::string before = repositoryState();
    const QString edited = hashOf("HEAD~1");
    const Result done = rewrite({VLGitRewriteKind::Edit, {edited}});
    ASSERT_FALSE(done.error) << describe(done.error);
    // HEAD is the original commit with its old hash: its parent is unchanged, so git moves on to
    // it without making it again.
    EXPECT_EQ(hashOf("HEAD"), edited);
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));

    // No rewrite is passed. Undo has to find the stopped rebase and end it, after which the state
    // folder is gone and D is on the branch again.
    ASSERT_FALSE(undo(done));
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    EXPECT_EQ(repositoryState(), before);
}

TEST_F(Rewrites, aConflictingMoveStopsInProgressAndUndoAbortsIt)
{
    // Two commits changing the same line cannot swap places.
    folders.writeFile("repo/d.txt", "d, again\n");
    folders.commitAll("repo", "E");
    const std::string before = repositoryState();

    // E changes the d.txt that D adds. Replayed below D, directly on C, it finds no such file to
    // change, and git stops with a conflict.
    const Result done = rewrite({VLGitRewriteKind::Move, {hashOf("HEAD")}, hashOf("HEAD~1"), true});
    ASSERT_TRUE(done.error);
    EXPECT_TRUE(VLGitErrors::isGitMergeConflictError(*done.error)) << describe(done.error);
    // Unlike a refusal, this error leaves the rebase open with unmerged entries in the index, so
    // that the user can resolve the conflict or undo.
    EXPECT_TRUE(QFileInfo::exists(folders.path("repo/.git/rebase-merge")));
    EXPECT_FALSE(git({"ls-files", "-u"}).isEmpty());

    ASSERT_FALSE(undo(done));
    EXPECT_EQ(repositoryState(), before);
}

TEST_F(Rewrites, aRewriteOverAMergedSideBranchKeepsTheMerge)
{
    mergeASideBranchUnderACommit();
    const QString tree = hashOf("HEAD^{tree}");

    // Squashes D into C, both below the merge, so the merge and E above it have to be made again.
    const Result done = rewrite({VLGitRewriteKind::Squash, {hashOf("HEAD~2")}, hashOf("HEAD~3")});
    ASSERT_FALSE(done.error) << describe(done.error);
    // Following first parents leaves the side commit out of the list. One merge counted below
    // shows that the history was not flattened into a single line.
    EXPECT_EQ(git({"log", "--first-parent", "--format=%s"}).trimmed().replace(u'\n', u'|'),
              "E|Merge side|C|B|Initial commit");
    EXPECT_EQ(git({"rev-list", "--merges", "--count", "HEAD"}).trimmed(), "1");
    EXPECT_EQ(hashOf("HEAD^{tree}"), tree);
}

TEST_F(Rewrites, anOlderMergeCommitGetsItsNewMessageWithItsParentsAndTreeKept)
{
    mergeASideBranchUnderACommit();
    // The parents' hashes are noted beforehand because rewording the merge must change neither of
    // them, only the merge and the commit above it.
    const QString mainline = hashOf("HEAD~2");
    const QString side = hashOf("side");
    const QString tree = hashOf("HEAD^{tree}");
    const ZODivMergeManager merging = ZODivMergeManager::mergeManagerWithRepository(
        ZODivRepository::repositoryWithPath(folders.path("repo")));
    ErrorPtr error;
    bool isReworded = false;
    // git never runs on the main thread.
    std::thread([&, merge = hashOf("HEAD~1")] {
        // The call blocks and reports through its return value and the error. Joining the thread
        // at once keeps the captured locals alive while it writes them, and lets the test read
        // them afterwards.
        isReworded = merging.setCommitMessage("Merge the side branch\n\nIts one commit.", merge, &error);
    }).join();
    ASSERT_TRUE(isReworded) << describe(error);
    EXPECT_EQ(git({"log", "-1", "--format=%B", "HEAD~1"}), "Merge the side branch\n\nIts one commit.\n\n");
    EXPECT_EQ(git({"log", "-1", "--format=%s", "HEAD"}), "E\n");
    // %P lists the parents in order, so this also fails if main's commit and the side commit have
    // changed places.
    EXPECT_EQ(git({"log", "-1", "--format=%P", "HEAD~1"}).trimmed(), mainline + u' ' + side);
    EXPECT_EQ(hashOf("HEAD^{tree}"), tree);
}

// git makes a merge above the rewritten commits again from its parents alone: a file added in the
// merge itself would be gone from the branch without a word. Above the merge, it stays as it is.
// git replays each stretch of history between merges and branch points on its own: a commit moved
// within its stretch goes where it was put, one moved across a merge or a branch is refused before
// anything changes, where it would have stayed on its own stretch without a word.
TEST_F(Rewrites, aCommitMovesWithinItsStretchOfHistoryAndAMoveAcrossAMergeOrABranchIsRefused)
{
    mergeASideBranchUnderACommit();
    // After the shared merge set-up, the first case puts D under C within main's own stretch. The
    // second would take E from above the merge to below D, and the third would take the side
    // commit over to main.
    const struct {
        const char* name;
        const char* moved;
        const char* target;
        bool insertsBelow;
        QString firstParents; // after the move; empty for a refusal
    } cases[] = {
        {"within", "HEAD~2", "HEAD~3", true, "E|Merge side|C|D|B|Initial commit"},
        {"below the merge", "HEAD", "HEAD~2", true, {}},
        {"from the side branch", "HEAD~1^2", "HEAD~3", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = repositoryState();
        const VLGitRewrite move{VLGitRewriteKind::Move, {hashOf(c.moved)}, hashOf(c.target), c.insertsBelow};
        const Result done = rewrite(move);
        // An empty history marks a refusal, which must leave the state alone. The next case then
        // starts from the same commits, as it does after the undo of an accepted move.
        if (c.firstParents.isEmpty()) {
            ASSERT_TRUE(done.error);
            EXPECT_NE(describe(done.error).find("cannot be moved next to"), std::string::npos)
                << describe(done.error);
            EXPECT_EQ(repositoryState(), before);
            continue;
        }
        ASSERT_FALSE(done.error) << describe(done.error);
        EXPECT_EQ(git({"log", "--first-parent", "--format=%s"}).trimmed().replace(u'\n', u'|'),
                  c.firstParents);
        EXPECT_EQ(git({"rev-list", "--merges", "--count", "HEAD"}).trimmed(), "1");
        ASSERT_FALSE(undo(done, move));
        EXPECT_EQ(repositoryState(), before);
    }
}

// rebase.updateRefs would have git move every other branch into the rewritten commits, which
// nothing undoes, and its update-ref lines would cut the plan into stretches a move cannot cross.
TEST_F(Rewrites, aRewriteLeavesOtherBranchesWhereTheyAreWhateverRebaseUpdateRefsSays)
{
    git({"config", "rebase.updateRefs", "true"});
    // The second branch points at C, which both the move and the reword below make again, so it is
    // just the kind of branch that git would carry along.
    git({"branch", "stack", "HEAD~1"});
    const QString stack = hashOf("stack");
    const std::string before = repositoryState();
    // D goes below B, which gives "C|B|D|Initial commit". Both B and C get new hashes, while the
    // other branch must stay on the old C.
    const VLGitRewrite move{VLGitRewriteKind::Move, {hashOf("HEAD")}, hashOf("HEAD~2"), true};
    const Result done = rewrite(move);
    ASSERT_FALSE(done.error) << describe(done.error);
    EXPECT_EQ(subjects(), "C|B|D|Initial commit");
    EXPECT_EQ(hashOf("stack"), stack);
    ASSERT_FALSE(undo(done, move));
    EXPECT_EQ(repositoryState(), before);

    ErrorPtr error;
    const ZODivMergeManager merging = ZODivMergeManager::mergeManagerWithRepository(
        ZODivRepository::repositoryWithPath(folders.path("repo")));
    // The reword goes through the merge manager and not the rewrite manager, so it has to hold off
    // the same setting on its own.
    bool isReworded = false;
    // git never runs on the main thread.
    std::thread([&, older = hashOf("HEAD~2")] {
        isReworded = merging.setCommitMessage("B reworded", older, &error);
    }).join();
    ASSERT_TRUE(isReworded) << describe(error);
    EXPECT_EQ(subjects(), "D|C|B reworded|Initial commit");
    EXPECT_EQ(hashOf("stack"), stack);
}

// Settings of the user's that change git's todo (abbreviated commands, a "fixup! …" commit
// autosquashed), its log (gpg's lines for a signed commit) or its patches (no prefixes) neither stop
// a rewrite, nor unstage what was staged, nor change what a reword makes.
TEST_F(Rewrites, aRewriteAndARewordFollowTheirPlanWhateverTheUsersSettingsSay)
{
    TemporaryGPGHome gpg;
    git({"config", "user.signingkey", gpg.makeKey(QStringLiteral("Tester <tester@example.com>"))});
    folders.writeFile("repo/b.txt", "b, fixed\n");
    folders.git({"add", "b.txt"}, "repo");
    // Signed by -S and titled as a fixup of B, this one commit gives both the signature setting
    // and the autosquash setting something to act on. HEAD is now the fixup and HEAD~3 is B.
    folders.git({"commit", "-q", "-S", "-m", "fixup! B"}, "repo");
    const QString start = hashOf("HEAD");
    const ZODivMergeManager merging = ZODivMergeManager::mergeManagerWithRepository(
        ZODivRepository::repositoryWithPath(folders.path("repo")));
    // The settings are tried one at a time: each is switched on here and unset at the end of its
    // round, so a failure points to a single setting.
    for (const char* setting :
         {"rebase.abbreviateCommands", "rebase.autoSquash", "log.showSignature", "diff.noprefix"}) {
        SCOPED_TRACE(setting);
        git({"config", setting, "true"});
        folders.writeFile("repo/c.txt", "c, staged\n");
        folders.git({"add", "c.txt"}, "repo");
        const std::string before = repositoryState();
        // B and the signed commit that fixes it up go; the tree changes, so the index is staged anew.
        const VLGitRewrite deletion{VLGitRewriteKind::Delete, {hashOf("HEAD"), hashOf("HEAD~3")}};
        const Result done = rewrite(deletion);
        ASSERT_FALSE(done.error) << describe(done.error);
        EXPECT_EQ(subjects(), "D|C|Initial commit");
        // The staged c.txt must still be the only staged change, although the tree under it has
        // lost both commits to b.txt.
        EXPECT_EQ(git({"diff", "--cached", "--name-only"}), "c.txt\n");
        ASSERT_FALSE(undo(done, deletion));
        EXPECT_EQ(repositoryState(), before);
        // Drops the staged c.txt, so that the reword starts from a clean working folder.
        git({"reset", "-q", "--hard"});

        ErrorPtr error;
        bool isReworded = false;
        // git never runs on the main thread.
        std::thread([&, older = hashOf("HEAD~2")] {
            isReworded = merging.setCommitMessage("C reworded", older, &error);
        }).join();
        ASSERT_TRUE(isReworded) << describe(error);
        EXPECT_EQ(subjects(), "fixup! B|D|C reworded|B|Initial commit");
        // The reword is not undone through a manager. Resetting to the noted hash gives the next
        // setting the same commits to work on.
        git({"reset", "-q", "--hard", start});
        git({"config", "--unset", setting});
    }
}

TEST_F(Rewrites, aRewriteBelowAMergeThatHoldsAChangeOfItsOwnIsRefusedNamingIt)
{
    folders.git({"checkout", "-q", "-b", "side", "HEAD~2"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "Side");
    folders.git({"checkout", "-q", "main"}, "repo");
    // Stopping before the commit lets a file be added that is in neither parent. Only the merge
    // commit itself holds it, so a merge made again from its parents would lack it.
    folders.git({"merge", "-q", "--no-ff", "--no-commit", "side"}, "repo");
    folders.writeFile("repo/fixed-in-merge.txt", "made in the merge\n");
    folders.git({"add", "fixed-in-merge.txt"}, "repo");
    folders.git({"commit", "-q", "-m", "Merge side"}, "repo");
    const QString merge = hashOf("HEAD");
    folders.writeFile("repo/e.txt", "e\n");
    folders.commitAll("repo", "E");
    // A local change that the refused and the accepted rewrites alike must leave in place.
    folders.writeFile("repo/d.txt", "d, not staged\n");
    const QString start = hashOf("HEAD");

    struct Case {
        const char* name;
        VLGitRewrite rewrite;
        bool isRefused;
    };
    // The hashes are taken once for the whole table. They stay valid because a refusal changes
    // nothing and the accepted delete comes last. HEAD~2 is D and HEAD~3 is C, both below the
    // merge.
    const Case cases[] = {
        {"a squash below it", {VLGitRewriteKind::Squash, {hashOf("HEAD~2")}, hashOf("HEAD~3")}, true},
        {"a delete below it", {VLGitRewriteKind::Delete, {hashOf("HEAD~2")}}, true},
        {"a delete above it", {VLGitRewriteKind::Delete, {hashOf("HEAD")}}, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string before = repositoryState();
        const Result done = rewrite(testCase.rewrite);
        if (testCase.isRefused) {
            ASSERT_TRUE(done.error);
            EXPECT_EQ(done.error->localizedFailureReason(),
                      QStringLiteral("The merge commit %1 above these commits holds changes of its own, which "
                                     "git would lose in making it again. Nothing was changed.")
                          .arg(merge));
            EXPECT_EQ(repositoryState(), before);
        } else {
            ASSERT_FALSE(done.error) << describe(done.error);
            // Deleting E needs no commit below it to be made again, so HEAD becomes the merge with
            // its old hash and its own file.
            EXPECT_EQ(hashOf("HEAD"), merge);
            EXPECT_EQ(git({"show", "HEAD:fixed-in-merge.txt"}), "made in the merge\n");
            ASSERT_FALSE(undo(done, testCase.rewrite));
            EXPECT_EQ(hashOf("HEAD"), start);
        }
    }
}

// The staged changes come as a commit on top, above the merge: they still go into the commit below it.
TEST_F(Rewrites, amendingACommitBelowAMergeFoldsInTheStagedChangesAndKeepsTheMerge)
{
    mergeASideBranchUnderACommit();
    folders.writeFile("repo/c.txt", "c, amended\n");
    folders.git({"add", "c.txt"}, "repo");
    folders.writeFile("repo/d.txt", "d, unstaged\n");
    const std::string before = repositoryState();

    // HEAD~3 is C, one below D on main's side. The staged change has to pass the merge and D to
    // get there.
    const VLGitRewrite amend{VLGitRewriteKind::Amend, {hashOf("HEAD~3")}};
    const Result done = rewrite(amend);
    ASSERT_FALSE(done.error) << describe(done.error);
    EXPECT_EQ(git({"log", "--first-parent", "--format=%s"}).trimmed().replace(u'\n', u'|'),
              "E|Merge side|D|C|B|Initial commit");
    // The number of commits on main's line is the same as before, so HEAD~3 is still C, now with
    // the staged text in it.
    EXPECT_EQ(git({"show", "HEAD~3:c.txt"}), "c, amended\n");
    EXPECT_EQ(git({"rev-list", "--merges", "--count", "HEAD"}).trimmed(), "1");
    EXPECT_EQ(git({"status", "--porcelain"}), " M d.txt\n");

    ASSERT_FALSE(undo(done, amend));
    EXPECT_EQ(repositoryState(), before);
}

TEST_F(Rewrites, undoIsRefusedOnceHEADHasMovedOn)
{
    const Result done = rewrite({VLGitRewriteKind::Delete, {hashOf("HEAD~1")}});
    ASSERT_FALSE(done.error) << describe(done.error);
    folders.writeFile("repo/later.txt", "later\n");
    // The new commit moves HEAD past the head that the rewrite returned. Going back to the
    // original head now would drop this commit from the branch, so undo must refuse and leave HEAD
    // on it.
    folders.commitAll("repo", "Later");
    const QString head = hashOf("HEAD");

    const ErrorPtr error = undo(done);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->debugDescription().contains("HEAD has moved on")) << describe(error);
    EXPECT_EQ(hashOf("HEAD"), head);
}

// git's rebase from the root has no commit to leave the branch at once every one is dropped, and
// makes an empty commit without a message in their place; deleting all but the first still works.
TEST_F(Rewrites, deletingEveryCommitOfTheBranchIsRefusedWithNothingChanged)
{
    // On this straight history rev-list names the newest commit first and the root last.
    const QStringList all = git({"rev-list", "HEAD"}).trimmed().split(u'\n');
    const std::string before = repositoryState();
    const Result refused = rewrite({VLGitRewriteKind::Delete, all});
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.error->debugDescription().contains("every commit of the branch"))
        << describe(refused.error);
    EXPECT_EQ(repositoryState(), before);

    // Leaves out the last hash, the root's. Of D, C, B and the initial commit, the first three are
    // deleted and one commit remains for the branch to point at.
    const Result done = rewrite({VLGitRewriteKind::Delete, all.mid(0, all.size() - 1)});
    ASSERT_FALSE(done.error) << describe(done.error);
    EXPECT_EQ(subjects(), "Initial commit");
}

TEST_F(Rewrites, aDetachedHEADOrACommitOffTheBranchIsRefusedWithNothingChanged)
{
    const QString other = hashOf("HEAD~1");
    // The new branch starts at B, so C, whose hash was taken before, is a real commit but not part
    // of this branch.
    folders.git({"checkout", "-q", "-b", "other", "HEAD~2"}, "repo");
    folders.writeFile("repo/x.txt", "x\n");
    folders.commitAll("repo", "X");
    const std::string onOther = repositoryState();
    const Result offBranch = rewrite({VLGitRewriteKind::Delete, {other}});
    ASSERT_TRUE(offBranch.error);
    EXPECT_TRUE(offBranch.error->debugDescription().contains("not on the current branch"))
        << describe(offBranch.error);
    EXPECT_EQ(repositoryState(), onOther);

    folders.git({"checkout", "-q", "--detach"}, "repo");
    // B is in HEAD's own history here, so the detached HEAD is the only reason left for a refusal.
    const Result detached = rewrite({VLGitRewriteKind::Delete, {hashOf("HEAD~1")}});
    ASSERT_TRUE(detached.error);
    EXPECT_TRUE(detached.error->debugDescription().contains("HEAD is detached")) << describe(detached.error);
}

} // namespace

namespace {

// Tests the history manager's checks, which report findings about the commits a rewrite or rebase
// would touch, on the repository and record of the base fixture.
class RewriteCheck : public Rewrites {
protected:
    // The check's finding as its codes (none when the commits pass), or its error's reason.
    QString check(const QStringList& revisions, bool keepsRevisions = true, const QString& target = {})
    {
        // Revisions and target are resolved to hashes before the check is called. No target is
        // passed on as a null string.
        QStringList hashes;
        for (const QString& revision : revisions)
            hashes.append(hashOf(revision));
        const QString targetHash = target.isEmpty() ? QString() : hashOf(target);
        return finding([&](const VLGitHistoryManager::ValidationHandler& handler) {
            VLGitHistoryManager::managerWithRepository(record)->validateRewriteRevisions(
                hashes, targetHash, keepsRevisions, handler);
        });
    }
    // The same for a rebase of HEAD's commits that the upstream does not hold.
    QString checkRebase(const QString& upstream, bool keepsMergeCommits)
    {
        // The upstream goes through as written, unlike the revisions above, because one test
        // passes a name that resolves to nothing.
        return finding([&](const VLGitHistoryManager::ValidationHandler& handler) {
            VLGitHistoryManager::managerWithRepository(record)->validateRebase("HEAD", upstream,
                                                                               keepsMergeCommits, handler);
        });
    }

private:
    // Shared by both checks: runs one, waits for its handler, and folds the two possible errors
    // into one string. An empty string means that the check ran and found nothing.
    QString finding(const std::function<void(const VLGitHistoryManager::ValidationHandler&)>& validate)
    {
        std::atomic<bool> done = false;
        QString result;
        validate([&](const ErrorPtr& validationError, const ErrorPtr& error) {
            // An error of the check itself comes before any finding, and its text is returned
            // instead of codes, so a failed check cannot pass for a clean result.
            if (error)
                result = error->debugDescription();
            else if (validationError) {
                QStringList codes;
                // A finding may hold several codes, joined here as in "1114,1115". One without a
                // list of details gives its own single code.
                for (int code : DetailedErrors::detailedErrorCodes(*validationError)
                                    .value_or(QList<int>{validationError->code()}))
                    codes.append(QString::number(code));
                result = codes.join(QLatin1Char(','));
            }
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        return result;
    }
};

} // namespace

TEST_F(RewriteCheck, namesMergedAndUpstreamCommitsChecksFromTheRootAndFailsOnADetachedHEAD)
{
    // The upstream holds B; a side branch from B is merged on top.
    folders.makeBareRepository();
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    // Pushes only B and the initial commit. The tracking branch has to exist before it can be set
    // as the upstream, so that comes after the push and the fetch.
    folders.git({"push", "-q", "origin", "HEAD~2:refs/heads/main"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    folders.git({"branch", "-q", "--set-upstream-to=origin/main"}, "repo");
    folders.git({"checkout", "-q", "-b", "side", "HEAD~2"}, "repo");
    folders.writeFile("repo/side.txt", "side\n");
    folders.commitAll("repo", "Side");
    folders.git({"checkout", "-q", "main"}, "repo");
    // HEAD is now the merge, HEAD~1 D, HEAD~2 C, HEAD~3 B and HEAD~4 the initial commit. D and C
    // are unpushed, B and the root are pushed, and the side commit came in by the merge.
    folders.git({"merge", "-q", "--no-ff", "-m", "Merge side", "side"}, "repo");
    const struct {
        const char* name;
        QStringList revisions;
        QString result;
        QString target; // the commit they go into or next to
    } cases[] = {
        {"unpushed", {"HEAD~1", "HEAD~2"}, ""},
        {"pushed", {"HEAD~3"}, "1115"},
        {"merged", {"side"}, "1114"},
        {"both", {"side", "HEAD~3"}, "1114,1115"},
        {"the root, pushed, its whole line checked", {"HEAD~4"}, "1115"},
        {"unpushed into an unpushed one", {"HEAD~1"}, "", "HEAD~2"},
        {"unpushed into a pushed one, which is made again", {"HEAD~1"}, "1115", "HEAD~3"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The root's case meets two pushed commits, the root and B, yet expects the code only
        // once. With a target, a pushed commit is reported even when the moved one is not: D into
        // B gives "1115".
        EXPECT_EQ(check(testCase.revisions, true, testCase.target), testCase.result);
    }
    // A commit only another branch holds is refused, named as History lists it, not taken for a
    // merged one.
    folders.git({"checkout", "-q", "-b", "other", "HEAD~1"}, "repo");
    folders.writeFile("repo/other.txt", "other\n");
    folders.commitAll("repo", "Other");
    folders.git({"checkout", "-q", "main"}, "repo");
    const QString offBranch = check({"other"});
    EXPECT_TRUE(offBranch.contains("The commit “Other” (" + hashOf("other").left(7) +
                                   ") is not on the current branch."))
        << offBranch.toStdString();
    folders.git({"checkout", "-q", "--detach"}, "repo");
    EXPECT_TRUE(check({"HEAD~1"}).contains("HEAD is detached"));
}

// Only the commits git makes again count; signing on, as git reads a boolean, signs them anew.
TEST_F(RewriteCheck, namesSignedCommitsThatARewriteWouldMakeAgainUnsigned)
{
    TemporaryGPGHome gpg;
    folders.git({"config", "user.signingkey", gpg.makeKey(QStringLiteral("Tester <tester@example.com>"))},
                "repo");
    // Signed with -S whatever the configuration says. HEAD is then the unsigned commit above,
    // HEAD~1 the signed one and HEAD~2 D.
    folders.git({"commit", "-q", "--allow-empty", "-S", "-m", "Signed"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "Above"}, "repo");
    const struct {
        const char* name;
        const char* signing; // commit.gpgsign, unset when null
        QString revision;
        // False stands for a delete: the signed commit is then dropped and not made again, so
        // there is no signature to report.
        bool keepsRevision;
        QString result;
    } cases[] = {
        {"above the signed one", nullptr, "HEAD", true, ""},
        {"the signed one, signing unset", nullptr, "HEAD~1", true, "1120"},
        {"below it, signing off", "false", "HEAD~2", true, "1120"},
        {"the signed one deleted", "false", "HEAD~1", false, ""},
        {"signing on", "yes", "HEAD~1", true, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The setting stays in the repository from one case to the next, so the cases that need it
        // unset have to come first in the table.
        if (testCase.signing)
            folders.git({"config", "commit.gpgsign", testCase.signing}, "repo");
        // Rewriting D also makes the signed commit above it again, which is why the case below it
        // reports "1120", while rewriting only the top commit reports nothing.
        EXPECT_EQ(check({testCase.revision}, testCase.keepsRevision), testCase.result);
    }
}

// A rebase makes again the commits its upstream does not hold, merge commits only where it keeps
// them; a revision that names nothing is left for git's rebase to refuse in its own words.
TEST_F(RewriteCheck, namesSignedCommitsThatARebaseWouldMakeAgainUnsigned)
{
    TemporaryGPGHome gpg;
    folders.git({"config", "user.signingkey", gpg.makeKey(QStringLiteral("Tester <tester@example.com>"))},
                "repo");
    // The base is D. Above it come the signed commit, an unsigned commit on each of the two
    // branches, and a signed merge, so each signature can be brought into the rebase or kept out
    // by the choice of upstream.
    const QString base = hashOf("HEAD");
    folders.git({"commit", "-q", "--allow-empty", "-S", "-m", "Signed"}, "repo");
    folders.git({"switch", "-q", "-c", "side"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "Side"}, "repo");
    // The dash returns to the branch that was checked out before, so the next commit and the merge
    // land there.
    folders.git({"switch", "-q", "-"}, "repo");
    folders.git({"commit", "-q", "--allow-empty", "-m", "Main"}, "repo");
    folders.git({"merge", "-q", "--no-ff", "-S", "-m", "Signed merge", "side"}, "repo");
    const struct {
        const char* name;
        const char* signing; // commit.gpgsign, unset when null
        QString upstream;
        bool keepsMergeCommits;
        QString result;
    } cases[] = {
        {"above the base", nullptr, base, false, "1120"},
        {"above the signed one, merges left out", nullptr, "HEAD^1", false, ""},
        {"above the signed one, merges kept", nullptr, "HEAD^1", true, "1120"},
        {"a name of nothing", nullptr, "nothing", false, ""},
        {"signing on", "true", base, true, ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // As above, a null leaves the setting as it was, so the case that turns signing on stands
        // last.
        if (testCase.signing)
            folders.git({"config", "commit.gpgsign", testCase.signing}, "repo");
        // With HEAD^1 as the upstream only the side commit and the merge are left to rebase. The
        // side commit is unsigned, so "1120" appears only when merge commits are kept.
        EXPECT_EQ(checkRebase(testCase.upstream, testCase.keepsMergeCommits), testCase.result);
    }
}
