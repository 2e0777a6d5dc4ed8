#include "UserWorkWindowFixture.h"
#include "VLGitTag.h"
#include "VLTransferRepositoryCommands.h"

#include <QCheckBox>

#include <algorithm>
#include <functional>
#include <ostream>

namespace {

// The user's work in the real window, with git run in a terminal between a command and its undo.
class OutsideChangesFixture : public UserWorkWindowFixture {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        openUserWork();
    }
    // Checks out "feature", the local changes stashed and put back.
    void checkoutFeature()
    {
        refs().checkoutRevision(QStringLiteral("feature"));
        answer(QStringLiteral("Stash Changes"));
    }
    // origin's main is "other", fetched and tracked by main, which pulls it, the local changes stashed.
    void pullOther()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
        git({"push", "-q", remote, "other:main"});
        git({"remote", "add", "origin", remote});
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
        settle();
        VLTransferRepositoryCommands::forController(controller()).quickPull();
        answer(QStringLiteral("Stash Changes"));
    }
    // A lightweight tag on main, made from the window's commands.
    void createTag(const QString& name)
    {
        refs().createTagWithName(name, QStringLiteral("refs/heads/main"), {}, false, {}, {});
    }
    // The tags, as the window lists them, deleted through its sheet.
    void deleteTags(const QStringList& names)
    {
        QList<std::shared_ptr<VLGitTag>> tags;
        for (const QString& name : names)
            tags.append(record->tagForRefName(name));
        refs().deleteTags(tags);
        answer(tags.size() == 1 ? QStringLiteral("Delete Tag") : QStringLiteral("Delete Tags"));
    }
    // Velto's refusal of a step over a moved HEAD: its own words, what to do, no git message.
    static void expectVeltosRefusal(const QString& alert)
    {
        EXPECT_TRUE(alert.contains(QLatin1String("HEAD has moved on"))) << alert.toStdString();
        EXPECT_TRUE(alert.contains(QLatin1String("Nothing was changed"))) << alert.toStdString();
        EXPECT_FALSE(alert.contains(QLatin1String("Can't execute Git command"))) << alert.toStdString();
        EXPECT_FALSE(alert.contains(QLatin1String("Git Error Message"))) << alert.toStdString();
    }
    // A command from the window, then its undo from the Edit menu, neither with an alert;
    // `afterCommand` takes the repository as the command left it.
    void commandThenUndo(const std::function<void(OutsideChangesFixture&)>& command,
                         RepositoryFingerprint* afterCommand = nullptr)
    {
        command(*this);
        settle();
        ASSERT_EQ(takeAlertText(100), QString());
        if (afterCommand)
            *afterCommand = fingerprint();
        ASSERT_TRUE(edit("undo:"));
        settle();
        ASSERT_EQ(takeAlertText(100), QString());
    }
    // Undo is refused while `file` is unmerged: nothing changes, the step stays, no Redo is offered.
    void expectUndoRefusedOverTheConflictIn(const QString& file)
    {
        const QString title = undoTitle();
        const RepositoryFingerprint conflicted = fingerprint();
        ASSERT_TRUE(edit("undo:")) << "the command left no step";
        settle();
        const QString refusal = takeAlertText(30000);
        EXPECT_TRUE(refusal.contains(QStringLiteral("Undo would throw away the conflicts in ") + file))
            << refusal.toStdString();
        EXPECT_EQ(fingerprint(), conflicted) << conflicted.differences(fingerprint()).join('\n').toStdString();
        EXPECT_EQ(undoTitle(), title);
        EXPECT_FALSE(edit("redo:")) << "a redo of the refused undo is offered";
    }
    // The terminal takes its change back: the refused undo, still offered, goes through.
    void undoGoesThroughOnceTakenBack(const QStringList& back, const RepositoryFingerprint& afterCommand,
                                      const RepositoryFingerprint& start)
    {
        git(back);
        settle();
        ASSERT_EQ(fingerprint(), afterCommand);
        ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
        settle();
        EXPECT_EQ(takeAlertText(100), QString());
        EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join('\n').toStdString();
    }
    // The Edit menu's item is refused in Velto's words and the repository stays as it was.
    void expectRefusalChangingNothing(const char* item, const RepositoryFingerprint& before)
    {
        ASSERT_TRUE(edit(item)) << "nothing to " << item;
        settle();
        expectVeltosRefusal(takeAlertText(30000));
        EXPECT_EQ(fingerprint(), before) << before.differences(fingerprint()).join('\n').toStdString();
    }
};

// A command of the window, then a terminal that moves HEAD away from where the command left it and,
// later, back there. `prepare` makes what the command needs beyond the user's work, through git.
struct OutsideCase {
    const char* name;
    std::function<void(OutsideChangesFixture&)> command;
    QStringList away;
    QStringList back;
    QStringList prepare = {};
};

void PrintTo(const OutsideCase& outsideCase, std::ostream* out)
{
    *out << outsideCase.name;
}

std::string outsideCaseName(const ::testing::TestParamInfo<OutsideCase>& info)
{
    return info.param.name;
}

void checkOutFeature(OutsideChangesFixture& t)
{
    t.checkoutFeature();
}

void mergeFeatureStashingTheChanges(OutsideChangesFixture& t)
{
    t.merging().mergeWithRevision(QStringLiteral("feature"), 0);
    t.answer(QStringLiteral("Stash Changes"));
}

class UndoOverAMovedHEAD : public OutsideChangesFixture, public ::testing::WithParamInterface<OutsideCase> {};

const OutsideCase outsideCases[] = {
    {"Commit",
     [](OutsideChangesFixture& t) { t.workingCopy().commitWithMessage(QStringLiteral("Commit a"), 0); },
     {"checkout", "-q", "feature"},
     {"checkout", "-q", "main"}},
    {"CheckoutRevision",
     checkOutFeature,
     {"checkout", "-q", "clash"},
     {"checkout", "-q", "feature"}},
    {"Merge",
     mergeFeatureStashingTheChanges,
     {"checkout", "-q", "clash"},
     {"checkout", "-q", "main"}},
};

} // namespace

// The undo refuses while HEAD is elsewhere, says so in Velto's words, changes nothing and stays;
// once HEAD is back, it runs.
TEST_P(UndoOverAMovedHEAD, refusesInVeltosWordsAndStaysUntilHEADIsBack)
{
    GetParam().command(*this);
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    const RepositoryFingerprint afterCommand = fingerprint();
    const QString title = undoTitle();
    git(GetParam().away);
    settle();
    const RepositoryFingerprint moved = fingerprint();

    ASSERT_NO_FATAL_FAILURE(expectRefusalChangingNothing("undo:", moved));
    EXPECT_EQ(undoTitle(), title);

    git(GetParam().back);
    settle();
    ASSERT_EQ(fingerprint(), afterCommand);
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_NE(fingerprint(), afterCommand) << title.toStdString() << " did nothing once HEAD was back";
    EXPECT_EQ(fingerprint().head, QStringLiteral("ref: refs/heads/main"));
}

// The same at once after the terminal, before the window has caught up with it: where HEAD is
// comes from git when the undo is chosen, not from the branches the window last read.
TEST_P(UndoOverAMovedHEAD, refusesBeforeTheWindowHasCaughtUpWithTheTerminal)
{
    GetParam().command(*this);
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    const QString title = undoTitle();
    git(GetParam().away);
    const RepositoryFingerprint moved = fingerprint();

    ASSERT_NO_FATAL_FAILURE(expectRefusalChangingNothing("undo:", moved));
    EXPECT_EQ(undoTitle(), title);
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoOverAMovedHEAD, ::testing::ValuesIn(outsideCases),
                         outsideCaseName);

namespace {

class RedoOverAMovedHEAD : public OutsideChangesFixture, public ::testing::WithParamInterface<OutsideCase> {};

// Undone, HEAD back on main; the terminal moves it off there and back.
const OutsideCase redoCases[] = {
    {"CheckoutRevision",
     checkOutFeature,
     {"checkout", "-q", "clash"},
     {"checkout", "-q", "main"}},
    {"Merge",
     mergeFeatureStashingTheChanges,
     {"checkout", "-q", "clash"},
     {"checkout", "-q", "main"}},
};

} // namespace

// The redo waits on the Edit menu once the command is undone; a terminal moves HEAD off where the
// undo left it: the redo refuses, stays, and does the command again once HEAD is back.
TEST_P(RedoOverAMovedHEAD, refusesInVeltosWordsAndStaysUntilHEADIsBack)
{
    RepositoryFingerprint afterCommand;
    ASSERT_NO_FATAL_FAILURE(commandThenUndo(GetParam().command, &afterCommand));
    const QString title = undoController().redoMenuItemTitle();
    git(GetParam().away);
    settle();
    const RepositoryFingerprint moved = fingerprint();

    ASSERT_NO_FATAL_FAILURE(expectRefusalChangingNothing("redo:", moved));
    EXPECT_EQ(undoController().redoMenuItemTitle(), title);

    git(GetParam().back);
    settle();
    ASSERT_TRUE(edit("redo:")) << "the refused redo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), afterCommand)
        << afterCommand.differences(fingerprint()).join('\n').toStdString();
}

// The same at once after the terminal, before the window has caught up with it.
TEST_P(RedoOverAMovedHEAD, refusesBeforeTheWindowHasCaughtUpWithTheTerminal)
{
    ASSERT_NO_FATAL_FAILURE(commandThenUndo(GetParam().command));
    const QString title = undoController().redoMenuItemTitle();
    git(GetParam().away);
    const RepositoryFingerprint moved = fingerprint();

    ASSERT_NO_FATAL_FAILURE(expectRefusalChangingNothing("redo:", moved));
    EXPECT_EQ(undoController().redoMenuItemTitle(), title);
}

INSTANTIATE_TEST_SUITE_P(Commands, RedoOverAMovedHEAD, ::testing::ValuesIn(redoCases),
                         outsideCaseName);

namespace {

class UndoOverAChangedRef : public OutsideChangesFixture,
                            public ::testing::WithParamInterface<OutsideCase> {};

// A branch or tag command, then a terminal that makes the ref something else than the command left
// and, later, gives it back.
const OutsideCase refCases[] = {
    {"CreateBranchMovedOn",
     [](OutsideChangesFixture& t) { t.refs().createBranchWithName(QStringLiteral("topic"), QStringLiteral("main"), 0); },
     {"branch", "-f", "topic", "feature"},
     {"branch", "-f", "topic", "main"}},
    {"CreateBranchDeleted",
     [](OutsideChangesFixture& t) { t.refs().createBranchWithName(QStringLiteral("topic"), QStringLiteral("main"), 0); },
     {"branch", "-D", "topic"},
     {"branch", "topic", "main"}},
    {"DeleteBranchMadeAgain",
     [](OutsideChangesFixture& t) { t.refs().deleteBranchesWithRefNames({QStringLiteral("feature")}, true); },
     {"branch", "feature", "clash"},
     {"branch", "-D", "feature"}},
    {"CreateTagMovedOn",
     [](OutsideChangesFixture& t) { t.createTag(QStringLiteral("v1")); },
     {"tag", "-f", "v1", "feature"},
     {"tag", "-f", "v1", "main"}},
    {"CreateTagDeleted",
     [](OutsideChangesFixture& t) { t.createTag(QStringLiteral("v1")); },
     {"tag", "-d", "v1"},
     {"tag", "v1", "main"}},
    {"DeleteTagMadeAgain",
     [](OutsideChangesFixture& t) { t.deleteTags({QStringLiteral("v0")}); },
     {"tag", "v0", "clash"},
     {"tag", "-d", "v0"},
     {"tag", "-a", "v0", "-m", "Zero", "main~1"}},
    {"CheckoutRevisionBranchGone",
     checkOutFeature,
     {"branch", "-m", "main", "gone"},
     {"branch", "-m", "gone", "main"}},
    // A ref below refs/stash leaves no room for the stash list's own ref.
    {"DeleteStashListInTheWay",
     [](OutsideChangesFixture& t) {
         t.refs().deleteStashes({t.record->lastStash()});
         t.answer(QStringLiteral("Delete Stash"));
     },
     {"update-ref", "refs/stash/held", "HEAD"},
     {"update-ref", "-d", "refs/stash/held"},
     {"stash", "push", "-q", "-u", "-m", "notes", "--", "notes.txt"}},
};

} // namespace

// Git refuses the undo while the branch is not what the command left: the user reads why, nothing
// changes, the step stays and offers no redo of an undo that never happened; once the branch is
// back, it runs.
TEST_P(UndoOverAChangedRef, refusesChangesNothingAndStaysUntilTheRefIsBack)
{
    if (!GetParam().prepare.isEmpty()) {
        git(GetParam().prepare);
        settle();
    }
    const RepositoryFingerprint start = fingerprint();
    GetParam().command(*this);
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    const RepositoryFingerprint afterCommand = fingerprint();
    const QString title = undoTitle();
    git(GetParam().away);
    settle();
    const RepositoryFingerprint changed = fingerprint();

    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(title.mid(5) + QStringLiteral(" could not be undone"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), changed) << changed.differences(fingerprint()).join('\n').toStdString();
    EXPECT_EQ(undoTitle(), title);
    EXPECT_FALSE(edit("redo:")) << "a redo of the refused undo is offered";

    undoGoesThroughOnceTakenBack(GetParam().back, afterCommand, start);
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoOverAChangedRef, ::testing::ValuesIn(refCases), outsideCaseName);

// Of two deleted branches, one is made again in a terminal: the undo brings back the other and says
// why not both, and its redo deletes only what came back, never the user's branch.
TEST_F(OutsideChangesFixture, theRedoOfAPartlyRefusedUndoOfDeleteBranchesLeavesTheUsersBranch)
{
    const QString other = hashOf(QStringLiteral("other"));
    refs().deleteBranchesWithRefNames({QStringLiteral("feature"), QStringLiteral("other")}, true);
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    git({"branch", "feature", "clash"});
    const QString users = hashOf(QStringLiteral("feature"));
    settle();

    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("feature")));
    EXPECT_EQ(hashOf(QStringLiteral("other")), other);
    ASSERT_TRUE(edit("redo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("feature")), users) << "the redo deleted the user's branch";
    EXPECT_TRUE(git({"branch", "--list", "other"}).isEmpty());
}

// Of two deleted tags, one is made again in a terminal: the undo brings back the other and says why
// not both, and its redo deletes only what came back, never the user's tag.
TEST_F(OutsideChangesFixture, theRedoOfAPartlyRefusedUndoOfDeleteTagsLeavesTheUsersTag)
{
    git({"tag", "-a", "v0", "-m", "Zero", "main~1"});
    git({"tag", "v9", "feature"});
    settle();
    deleteTags({QStringLiteral("v0"), QStringLiteral("v9")});
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    git({"tag", "v0", "clash"});
    const QString users = hashOf(QStringLiteral("refs/tags/v0"));
    settle();

    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("v0")));
    EXPECT_EQ(hashOf(QStringLiteral("refs/tags/v9")), hashOf(QStringLiteral("feature")));
    ASSERT_TRUE(edit("redo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("refs/tags/v0")), users) << "the redo deleted the user's tag";
    EXPECT_TRUE(git({"tag", "--list", "v9"}).isEmpty()) << "the redo left the tag that came back";
}

namespace {

class RedoOverAChangedRef : public OutsideChangesFixture,
                            public ::testing::WithParamInterface<OutsideCase> {};

// Undone, then a terminal that takes the name the redo needs and, later, gives it back.
const OutsideCase redoRefCases[] = {
    {"CreateTagMadeAgain",
     [](OutsideChangesFixture& t) { t.createTag(QStringLiteral("v1")); },
     {"tag", "v1", "clash"},
     {"tag", "-d", "v1"}},
    {"CheckoutRevisionBranchGone",
     checkOutFeature,
     {"branch", "-m", "feature", "gone"},
     {"branch", "-m", "gone", "feature"}},
};

} // namespace

// Git refuses the redo: nothing changes, the redo stays and offers no undo of what it did not do;
// once the name is back as it was, it does the command again.
TEST_P(RedoOverAChangedRef, refusesChangesNothingAndStaysUntilTheRefIsBack)
{
    RepositoryFingerprint afterCommand;
    ASSERT_NO_FATAL_FAILURE(commandThenUndo(GetParam().command, &afterCommand));
    const QString title = undoController().redoMenuItemTitle();
    git(GetParam().away);
    settle();
    const RepositoryFingerprint changed = fingerprint();

    ASSERT_TRUE(edit("redo:"));
    settle();
    EXPECT_FALSE(takeAlertText(30000).isEmpty()) << "the refusal is not shown";
    EXPECT_EQ(fingerprint(), changed) << changed.differences(fingerprint()).join('\n').toStdString();
    EXPECT_EQ(undoController().redoMenuItemTitle(), title);
    EXPECT_FALSE(edit("undo:")) << "an undo of the refused redo is offered";

    git(GetParam().back);
    settle();
    ASSERT_TRUE(edit("redo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), afterCommand) << afterCommand.differences(fingerprint()).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, RedoOverAChangedRef, ::testing::ValuesIn(redoRefCases), outsideCaseName);

namespace {

// A command that commits over the user's work, the work then put back with conflicts in a file.
struct ConflictedWorkCase {
    const char* name;
    std::function<void(OutsideChangesFixture&)> command;
    QString conflictedFile;
};

void PrintTo(const ConflictedWorkCase& workCase, std::ostream* out)
{
    *out << workCase.name;
}

class UndoOverConflictedWork : public OutsideChangesFixture,
                               public ::testing::WithParamInterface<ConflictedWorkCase> {};

const ConflictedWorkCase conflictedWorkCases[] = {
    {"CherryPick",
     [](OutsideChangesFixture& t) {
         t.merging().cherryPickRevisions({t.hashOf(QStringLiteral("other"))}, 0, 0);
         t.answer(QStringLiteral("Stash Changes"));
     },
     QStringLiteral("b.txt")},
    {"Revert",
     [](OutsideChangesFixture& t) {
         t.write(QStringLiteral("c.txt"), "c mine\n");
         t.merging().revertRevisions({t.hashOf(QStringLiteral("main"))}, 0, 0);
         t.answer(QStringLiteral("Stash Changes"));
     },
     QStringLiteral("c.txt")},
    {"Merge",
     [](OutsideChangesFixture& t) {
         t.merging().mergeWithRevision(QStringLiteral("other"), 0);
         t.answer(QStringLiteral("Stash Changes"));
     },
     QStringLiteral("b.txt")},
    {"Pull", [](OutsideChangesFixture& t) { t.pullOther(); }, QStringLiteral("b.txt")},
    {"CheckoutBranch",
     [](OutsideChangesFixture& t) {
         t.refs().checkoutRevision(QStringLiteral("other"));
         t.answer(QStringLiteral("Stash Changes"));
     },
     QStringLiteral("b.txt")},
    {"CheckoutRevision",
     [](OutsideChangesFixture& t) {
         t.refs().checkoutRevision(t.hashOf(QStringLiteral("other")));
         t.answer(QStringLiteral("Stash Changes"));
     },
     QStringLiteral("b.txt")},
};

} // namespace

// The command goes through and the local changes come back with conflicts: the step is there, its undo
// refuses while the conflicts are, throwing none of the user's changes away, and goes back to the
// start once they are resolved (here by the command's side: the user's stays on the stash list).
TEST_P(UndoOverConflictedWork, theStepStaysAndUndoWaitsForTheConflictsToBeResolved)
{
    const QString start = hashOf(QStringLiteral("main"));
    GetParam().command(*this);
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("put back with conflicts")));
    ASSERT_NE(hashOf(QStringLiteral("HEAD")), start) << "the command did not go through";
    const QString file = GetParam().conflictedFile;
    ASSERT_FALSE(git({"ls-files", "-u", "--", file}).isEmpty()) << "no conflict to test with";
    ASSERT_NO_FATAL_FAILURE(expectUndoRefusedOverTheConflictIn(file));

    const QByteArray users = git({"show", "stash@{0}:" + file});
    git({"checkout", "HEAD", "--", file});
    settle();
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("main")), start);
    EXPECT_EQ(fingerprint().head, QStringLiteral("ref: refs/heads/main"));
    EXPECT_TRUE(git({"status", "--porcelain", "--", file}).isEmpty())
        << "the file is as the start commit has it";
    EXPECT_EQ(git({"show", ":a.txt"}), "a staged\n") << "the staged work is kept";
    EXPECT_EQ(git({"show", "stash@{0}:" + file}), users) << "the user's change of the file is kept";
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoOverConflictedWork, ::testing::ValuesIn(conflictedWorkCases),
                         [](const ::testing::TestParamInfo<ConflictedWorkCase>& info) {
                             return std::string(info.param.name);
                         });

// Cherry-picked without committing over the user's change of the same file, the pick staged: git
// cannot put the change back over it, and it stays on the stash list. The step is there all the
// same, and its undo puts the index and the files back as they were; the stash stays as well.
TEST_F(OutsideChangesFixture, anUncommittedCherryPickWhoseChangesStayedStashedIsUndone)
{
    const RepositoryFingerprint start = fingerprint();
    merging().cherryPickRevisions({hashOf(QStringLiteral("other"))}, 0, 1);
    answer(QStringLiteral("Stash Changes"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("could not be put back")));
    ASSERT_EQ(git({"show", ":b.txt"}), "b of other\n") << "the pick is not staged";
    const QStringList stashes = fingerprint().stashes;
    ASSERT_EQ(stashes.size(), 1);

    ASSERT_TRUE(edit("undo:")) << "the command left no step";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    RepositoryFingerprint undone = fingerprint();
    EXPECT_EQ(undone.stashes, stashes) << "the stash went";
    undone.stashes.clear();
    undone.refs.remove(QStringLiteral("refs/stash"));
    EXPECT_EQ(undone, start) << start.differences(undone).join('\n').toStdString();
}

// A merge stopped on its conflict in c.txt, the user's own change of c.txt stashed; resolved and
// continued, it commits and the change comes back with conflicts. Continue keeps its step: its undo
// refuses while the conflicts are there, changing nothing, and goes back to the stop once resolved.
TEST_F(OutsideChangesFixture, aContinuedMergeWhoseChangesCameBackWithConflictsKeepsItsUndo)
{
    write(QStringLiteral("c.txt"), "c mine\n");
    merging().mergeWithRevision(QStringLiteral("clash"), 0);
    answer(QStringLiteral("Stash Changes"));
    settle();
    ASSERT_TRUE(fingerprint().operationsInProgress.contains(QStringLiteral("merge")));
    closeShownDialogs();
    write(QStringLiteral("c.txt"), "c resolved\n");
    git({"add", "c.txt"});
    settle();
    const RepositoryFingerprint stop = fingerprint();
    merging().continueMerge();
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("put back with conflicts")));
    ASSERT_NE(fingerprint().refs.value(QStringLiteral("refs/heads/main")), stop.refs.value(QStringLiteral("refs/heads/main")))
        << "the merge did not commit";
    ASSERT_FALSE(git({"ls-files", "-u", "--", "c.txt"}).isEmpty()) << "no conflict to test with";
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Continue Merge")) << "Continue left no step";
    ASSERT_NO_FATAL_FAILURE(expectUndoRefusedOverTheConflictIn(QStringLiteral("c.txt")));

    git({"checkout", "HEAD", "--", "c.txt"});
    settle();
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    const RepositoryFingerprint undone = fingerprint();
    EXPECT_EQ(undone.refs.value(QStringLiteral("refs/heads/main")), stop.refs.value(QStringLiteral("refs/heads/main")));
    EXPECT_TRUE(undone.operationsInProgress.contains(QStringLiteral("merge"))) << "not back at the stop";
    const QStringList stashes =
        QString::fromLatin1(git({"stash", "list", "--format=%H"})).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(std::any_of(stashes.cbegin(), stashes.cend(),
                            [&](const QString& stash) { return git({"show", stash + ":c.txt"}) == "c mine\n"; }))
        << "the user's change of the file is gone";
}

// Files checked out from a revision whose .gitmodules git cannot read: the submodules' reload that
// follows fails, but the files are written all the same. The step stays, and its undo puts them
// back as they were.
TEST_F(OutsideChangesFixture, checkedOutFilesWhoseSubmodulesFailedToReloadAreUndone)
{
    const QString source = folders.makeRepository(QStringLiteral("subsource"));
    git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", source, "sub"});
    git({"commit", "-q", "-m", "Sub"});
    write(".gitmodules", "[submodule \"sub\"\n[[[\n");
    git({"add", ".gitmodules"});
    git({"commit", "-q", "-m", "Broken"});
    const QString broken = hashOf(QStringLiteral("HEAD"));
    git({"reset", "-q", "--hard", "HEAD~1"});
    write("b.txt", "b changed\n");
    settle();
    const RepositoryFingerprint start = fingerprint();

    refs().checkoutFilePaths({QStringLiteral(".gitmodules"), QStringLiteral("b.txt")}, broken);
    answer(QStringLiteral("Restore"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String(".gitmodules")));
    ASSERT_EQ(git({"show", ":.gitmodules"}), "[submodule \"sub\"\n[[[\n") << "nothing was checked out";
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Checkout Files"));

    // What the checkout wrote is known: an edit since is refused over, changing nothing.
    write("b.txt", "edited since\n");
    const RepositoryFingerprint edited = fingerprint();
    ASSERT_TRUE(edit("undo:")) << "the command left no step";
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("b.txt")));
    EXPECT_EQ(fingerprint(), edited) << edited.differences(fingerprint()).join('\n').toStdString();

    write("b.txt", "b\n");
    ASSERT_TRUE(edit("undo:")) << "the refused step went";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join('\n').toStdString();
}

namespace {

// A stash of c.txt and a new e.txt, saved on main; c.txt then changed and committed there.
struct ConflictedApplyCase {
    const char* name;
    bool pops;
};

class UndoOverAConflictedApply : public OutsideChangesFixture,
                                 public ::testing::WithParamInterface<ConflictedApplyCase> {};

const ConflictedApplyCase conflictedApplyCases[] = {{"Apply", false}, {"Pop", true}};

} // namespace

// Applied from the window, the stash stops on the conflict in c.txt: no error (a pop only says the
// stash was kept), the stash stays where git keeps it, and so does the step. Undone at once, it goes
// back to the start; redone, its undo refuses while the conflict is worked on and over a later edit,
// changing nothing; once resolved it takes the apply back, resolution and all.
TEST_P(UndoOverAConflictedApply, theStepStaysAndUndoWaitsForTheConflictsToBeResolved)
{
    write(QStringLiteral("c.txt"), "c stashed\n");
    write(QStringLiteral("e.txt"), "e\n");
    git({"add", "e.txt"});
    git({"stash", "push", "-q", "-m", "saved c", "--", "c.txt", "e.txt"});
    write(QStringLiteral("c.txt"), "c fourth\n");
    git({"commit", "-q", "-m", "Fourth", "--only", "--", "c.txt"});
    settle();
    const RepositoryFingerprint start = fingerprint();

    refs().applyStash(record->lastStash());
    answer(QStringLiteral("Apply Stash"), [pops = GetParam().pops](QDialog* sheet) {
        auto* drop = sheet->findChild<QCheckBox*>(QStringLiteral("deleteStashCheckBox"));
        ASSERT_TRUE(drop);
        drop->setChecked(pops);
    });
    settle();
    // No failure, but the apply says it stopped there and kept the stash.
    if (GetParam().pops)
        EXPECT_TRUE(takeAlertText(30000).startsWith(QLatin1String("The stash was kept")))
            << "the user asked for the stash to go and must read that git kept it";
    else
        EXPECT_TRUE(takeAlertText(30000).startsWith(QLatin1String("Apply Stash stopped on conflicts")));
    ASSERT_FALSE(git({"ls-files", "-u", "--", "c.txt"}).isEmpty()) << "no conflict to test with";
    EXPECT_EQ(fingerprint().stashes, start.stashes) << "git keeps a stash whose apply stopped on conflicts";
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Apply Stash")) << "the apply left no step";
    const RepositoryFingerprint conflicted = fingerprint();
    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString()) << "the conflict holds nothing of the user's yet";
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join('\n').toStdString();
    ASSERT_TRUE(edit("redo:"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).startsWith(
        QLatin1String(GetParam().pops ? "The stash was kept" : "Apply Stash stopped on conflicts")));
    EXPECT_EQ(fingerprint(), conflicted) << conflicted.differences(fingerprint()).join('\n').toStdString();

    write(QStringLiteral("c.txt"), "c half resolved\n");
    settle();
    ASSERT_NO_FATAL_FAILURE(expectUndoRefusedOverTheConflictIn(QStringLiteral("c.txt")));

    write(QStringLiteral("c.txt"), "c resolved\n");
    git({"add", "c.txt"});
    write(QStringLiteral("e.txt"), "e edited since\n");
    settle();
    const RepositoryFingerprint edited = fingerprint();
    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_TRUE(takeAlertText(30000).contains(QLatin1String("e.txt")));
    EXPECT_EQ(fingerprint(), edited) << edited.differences(fingerprint()).join('\n').toStdString();

    write(QStringLiteral("e.txt"), "e\n");
    settle();
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stashes, UndoOverAConflictedApply, ::testing::ValuesIn(conflictedApplyCases),
                         [](const ::testing::TestParamInfo<ConflictedApplyCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// An apply from the window that kept its stash, finished in a terminal.
struct KeptStashCase {
    const char* name;
    bool conflicts;
};

class UndoOfAnApplyWhoseStashWasDropped : public OutsideChangesFixture,
                                          public ::testing::WithParamInterface<KeptStashCase> {};

const KeptStashCase keptStashCases[] = {{"Applied", false}, {"ResolvedConflicts", true}};

} // namespace

// The apply kept the stash, and the terminal dropped it (after resolving the apply's conflicts, as
// git asks): the files hold the only copy of the stash's changes. The undo refuses, naming the
// stash, changes nothing and stays; once the stash is stored again, it takes the apply back.
TEST_P(UndoOfAnApplyWhoseStashWasDropped, refusesUntilTheStashIsBack)
{
    write(QStringLiteral("c.txt"), "c stashed\n");
    git({"stash", "push", "-q", "-m", "saved c", "--", "c.txt"});
    if (GetParam().conflicts) {
        write(QStringLiteral("c.txt"), "c fourth\n");
        git({"commit", "-q", "-m", "Fourth", "--only", "--", "c.txt"});
    }
    settle();
    const RepositoryFingerprint start = fingerprint();
    const QString stash = hashOf(QStringLiteral("refs/stash"));

    refs().applyStash(record->lastStash());
    answer(QStringLiteral("Apply Stash"));
    settle();
    takeAlertText(GetParam().conflicts ? 30000 : 100);
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Apply Stash"));
    if (GetParam().conflicts) {
        write(QStringLiteral("c.txt"), "c resolved\n");
        git({"add", "c.txt"});
    }
    git({"stash", "drop", "-q"});
    settle();
    const RepositoryFingerprint dropped = fingerprint();

    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(
        refusal.contains(QStringLiteral("The stash “On main: saved c” was deleted after it was applied")))
        << refusal.toStdString();
    EXPECT_FALSE(refusal.contains(QLatin1String("Git Error Message"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), dropped) << dropped.differences(fingerprint()).join('\n').toStdString();
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Apply Stash"));
    EXPECT_FALSE(edit("redo:")) << "a redo of the refused undo is offered";

    git({"stash", "store", "-q", "-m", "On main: saved c", stash});
    settle();
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Stashes, UndoOfAnApplyWhoseStashWasDropped, ::testing::ValuesIn(keptStashCases),
                         [](const ::testing::TestParamInfo<KeptStashCase>& info) {
                             return std::string(info.param.name);
                         });

// Saved from the window, then a merge in a terminal stops on its conflict in c.txt. Undoing the save
// would have git mark c.txt resolved and forget the merge: it refuses, changing nothing, and brings
// the work back once the conflict is gone.
TEST_F(OutsideChangesFixture, undoingASaveOverAConflictRefusesUntilItIsResolved)
{
    const RepositoryFingerprint start = fingerprint();
    refs().saveStash();
    answer(QStringLiteral("Save Stash"));
    settle();
    ASSERT_EQ(fingerprint().stashes.size(), 1) << "nothing was saved";
    ASSERT_NE(folders.gitStatus({"merge", "-q", "clash"}, QStringLiteral("work")), 0) << "the merge went through";
    settle();
    ASSERT_FALSE(git({"ls-files", "-u", "--", "c.txt"}).isEmpty()) << "no conflict to test with";
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Save Stash"));
    ASSERT_NO_FATAL_FAILURE(expectUndoRefusedOverTheConflictIn(QStringLiteral("c.txt")));

    git({"merge", "--abort"});
    settle();
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << start.differences(fingerprint()).join('\n').toStdString();
}

namespace {

class UndoOverAChangedIndex : public OutsideChangesFixture,
                              public ::testing::WithParamInterface<OutsideCase> {};

// A command whose undo puts back the index, then a terminal that stages or unstages something else
// and, later, takes that back.
const OutsideCase indexCases[] = {
    {"StageOverAnotherStaged",
     [](OutsideChangesFixture& t) { t.workingCopy().stageEntries({t.entry("b.txt")}); },
     {"add", "notes.txt"},
     {"rm", "-q", "--cached", "notes.txt"}},
    {"UnstageOverAnotherUnstaged",
     [](OutsideChangesFixture& t) { t.workingCopy().unstageEntries({t.entry("a.txt")}); },
     {"add", "b.txt"},
     {"reset", "-q", "--", "b.txt"}},
    {"DiscardOverAnotherStaged",
     [](OutsideChangesFixture& t) {
         t.workingCopy().discardLocalChangesForEntries({t.entry("b.txt")});
         t.answer(QStringLiteral("Discard Changes"));
     },
     {"add", "notes.txt"},
     {"rm", "-q", "--cached", "notes.txt"}},
};

} // namespace

// The undo would put back the whole index and so take back what the terminal staged or unstaged:
// it refuses in Velto's words, changes nothing and stays; once the index is back, it runs.
TEST_P(UndoOverAChangedIndex, refusesChangesNothingAndStaysUntilTheIndexIsBack)
{
    const RepositoryFingerprint start = fingerprint();
    GetParam().command(*this);
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    const RepositoryFingerprint afterCommand = fingerprint();
    const QString title = undoTitle();
    git(GetParam().away);
    settle();
    const RepositoryFingerprint changed = fingerprint();

    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(QLatin1String("Local changes are in the way"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QLatin1String("what is staged changed afterwards"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), changed) << changed.differences(fingerprint()).join('\n').toStdString();
    EXPECT_EQ(undoTitle(), title);
    EXPECT_FALSE(edit("redo:")) << "a redo of the refused undo is offered";

    undoGoesThroughOnceTakenBack(GetParam().back, afterCommand, start);
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoOverAChangedIndex, ::testing::ValuesIn(indexCases), outsideCaseName);
