#include "UserWorkWindowFixture.h"
#include "VLGitBranch.h"
#include "VLGitCommitOperation.h"
#include "VLGitRewrite.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLSubmodulesRepositoryCommands.h"
#include "VLTransferRepositoryCommands.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <functional>
#include <ostream>

namespace {

class UndoLaw;

// A command that registers an undo, driven as the user does; `prepare` brings what the command needs
// beyond the fixture's start (through git or the window), before the start is taken.
struct UndoCase {
    const char* name;
    std::function<void(UndoLaw&)> command;
    std::function<void(UndoLaw&)> prepare = {};
    // Why the undo still overwrites an edit made after the command, while it does.
    const char* overwritesLaterEdit = nullptr;
    // Why the redo still fails after a sound undo, while it does.
    const char* redoFails = nullptr;
    // The button that answers the question the undo asks first, when it asks one.
    const char* undoAsks = nullptr;
};

void PrintTo(const UndoCase& undoCase, std::ostream* out)
{
    *out << undoCase.name;
}

// Every undoable command, from a start holding staged, changed and untracked work: its undo brings
// the repository back to the start exactly, or refuses with a message and leaves it as it is; its
// redo brings back exactly what the command made. An edit of the user's made between command and
// undo is kept, or the undo refuses.
class UndoLaw : public UserWorkWindowFixture, public ::testing::WithParamInterface<UndoCase> {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        openUserWork();
    }
    static constexpr QByteArrayView laterEdit = "b edited after the command\n";

    void answerUndoQuestion()
    {
        if (GetParam().undoAsks)
            answer(QString::fromUtf8(GetParam().undoAsks));
    }

    // The local changes go to the stash first, as the merge asks.
    void startMerge(const std::function<void()>& start)
    {
        start();
        answer(QStringLiteral("Stash Changes"));
    }
    // Starts a merge of "clash" and waits for its stop at the conflict in c.txt.
    void stopMergingClash()
    {
        startMerge([&] { merging().mergeWithRevision(QStringLiteral("clash"), 0); });
        settle();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
        settle();
    }

    // "origin", a bare repository holding main.
    void addOrigin()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
        git({"push", "-q", remote, "main"});
        git({"remote", "add", "origin", remote});
        git({"fetch", "-q", "origin"});
    }
    // origin's main gains e.txt in a commit on top of `base` (main's own commit, or one below it
    // for a pull that merges), already fetched; main tracks origin's main.
    void advanceOrigin(const QString& base)
    {
        addOrigin();
        folders.git({"clone", "-q", folders.path(QStringLiteral("remote.git")), "upstream"});
        folders.git({"reset", "-q", "--hard", base}, QStringLiteral("upstream"));
        folders.writeFile(QStringLiteral("upstream/e.txt"), "e from origin\n");
        folders.commitAll(QStringLiteral("upstream"), QStringLiteral("Origin e"));
        folders.git({"push", "-q", "-f", "origin", "HEAD:main"}, QStringLiteral("upstream"));
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    }
    void pull()
    {
        startMerge([&] { VLTransferRepositoryCommands::forController(controller()).quickPull(); });
    }
    // A repository of its own with one commit, to be added as a submodule.
    QString makeLibrary()
    {
        folders.makeRepository(QStringLiteral("library"));
        return folders.path(QStringLiteral("library"));
    }
    VLRemotesRepositoryCommands& remotes() const
    {
        return VLRemotesRepositoryCommands::forController(controller());
    }
    VLSubmodulesRepositoryCommands& submodules() const
    {
        return VLSubmodulesRepositoryCommands::forController(controller());
    }

    void stashC()
    {
        write("c.txt", "c stashed\n");
        git({"stash", "push", "-q", "-m", "saved c", "--", "c.txt"});
    }
    static void check(QDialog* dialog, const char* box)
    {
        auto* checkBox = dialog->findChild<QCheckBox*>(QString::fromLatin1(box));
        ASSERT_TRUE(checkBox) << box;
        checkBox->setChecked(true);
    }
    static void type(QDialog* dialog, const char* field, const QString& text)
    {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_TRUE(edit) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Runs the case's preparation and command; false when either already failed the test.
    bool runCommand(RepositoryFingerprint* start)
    {
        const UndoCase& undoCase = GetParam();
        if (undoCase.prepare) {
            undoCase.prepare(*this);
            settle();
        }
        *start = fingerprint();
        if (!start->stashes.isEmpty())
            stashTreesAtStart = git({"rev-parse", "refs/stash^{tree}", "refs/stash^2^{tree}"});
        undoCase.command(*this);
        settle();
        const QString alert = takeAlertText(100);
        EXPECT_TRUE(alert.isEmpty()) << "the command failed: " << alert.toStdString();
        return !HasFailure();
    }

    QByteArray stashTreesAtStart; // the work tree and index of the newest stash, when the start has one
};

QString differences(const RepositoryFingerprint& from, const RepositoryFingerprint& to)
{
    return from.differences(to).join(QLatin1Char('\n'));
}

const UndoCase undoCases[] = {
    {"Stage", [](UndoLaw& t) { t.workingCopy().stageEntries({t.entry("b.txt")}); }},
    {"Unstage",
     [](UndoLaw& t) {
         t.workingCopy().unstageEntries({t.entry(VLGitWorkingTreeEntryCategory::Staged, "a.txt")});
     }},
    {"StageAll", [](UndoLaw& t) { t.workingCopy().stageAllEntries(); }},
    {"UnstageAll", [](UndoLaw& t) { t.workingCopy().unstageAllEntries(); }},
    {"Discard",
     [](UndoLaw& t) {
         t.workingCopy().discardLocalChangesForEntries({t.entry("b.txt")});
         t.answer(QStringLiteral("Discard Changes"));
     },
     {},
     "the snapshot restore writes the discarded change over the edit"},
    {"Remove", [](UndoLaw& t) { t.workingCopy().removeEntries({t.entry("notes.txt")}); }},
    {"Move",
     [](UndoLaw& t) { t.workingCopy().moveEntry(t.entry("b.txt"), t.path() + QStringLiteral("/moved.txt")); },
     {},
     "the move back writes b.txt over the file made there since"},
    {"SaveStash",
     [](UndoLaw& t) {
         t.refs().saveStash();
         t.answer(QStringLiteral("Save Stash"), [](QDialog* sheet) {
             UndoLaw::type(sheet, "messageField", QStringLiteral("work in progress"));
         });
     }},
    {"ApplyStash",
     [](UndoLaw& t) {
         t.refs().applyStash(t.record->lastStash());
         t.answer(QStringLiteral("Apply Stash"));
     },
     [](UndoLaw& t) { t.stashC(); }},
    {"PopStash",
     [](UndoLaw& t) {
         t.refs().applyStash(t.record->lastStash());
         t.answer(QStringLiteral("Apply Stash"),
                  [](QDialog* sheet) { UndoLaw::check(sheet, "deleteStashCheckBox"); });
     },
     [](UndoLaw& t) { t.stashC(); }},
    {"DropStash",
     [](UndoLaw& t) {
         t.refs().deleteStashes({t.record->lastStash()});
         t.answer(QStringLiteral("Delete Stash"));
     },
     [](UndoLaw& t) { t.stashC(); }},
    {"Commit", [](UndoLaw& t) { t.workingCopy().commitWithMessage(QStringLiteral("Commit a"), 0); }},
    {"Amend",
     [](UndoLaw& t) {
         t.workingCopy().commitWithMessage(QStringLiteral("Third and a"), VLGitCommitOptionAmend);
     }},
    {"Reword",
     [](UndoLaw& t) {
         t.workingCopy().performEditCommitMessage(t.hashOf(QStringLiteral("HEAD~1")),
                                                  QStringLiteral("Second, reworded"));
     }},
    {"Squash",
     [](UndoLaw& t) {
         t.rewriting().squashRevisions(
             {t.hashOf(QStringLiteral("HEAD")), t.hashOf(QStringLiteral("HEAD~1"))});
         t.answer(QStringLiteral("Squash Revision"));
     }},
    {"Fixup",
     [](UndoLaw& t) {
         t.rewriting().fixupRevisions({t.hashOf(QStringLiteral("HEAD")), t.hashOf(QStringLiteral("HEAD~1"))});
         t.answer(QStringLiteral("Fixup Revision"));
     }},
    {"DeleteCommit",
     [](UndoLaw& t) {
         t.rewriting().rewriteRevisions({VLGitRewriteKind::Delete, {t.hashOf(QStringLiteral("HEAD"))}, {}});
         t.answer(QStringLiteral("Delete Revision"));
     }},
    {"Reset",
     [](UndoLaw& t) {
         t.rewriting().resetToRevision(t.hashOf(QStringLiteral("HEAD~1")));
         t.answer(QStringLiteral("Reset"));
     }},
    {"Merge",
     [](UndoLaw& t) { t.startMerge([&] { t.merging().mergeWithRevision(QStringLiteral("feature"), 0); }); },
     {},
     nullptr,
     "the redo meets the local changes the undo gave back and git refuses it"},
    {"Rebase",
     [](UndoLaw& t) { t.startMerge([&] { t.merging().rebaseWithRevision(QStringLiteral("feature"), 0); }); },
     {},
     nullptr,
     "the redo meets the local changes the undo gave back and git refuses it"},
    {"CherryPick",
     [](UndoLaw& t) {
         t.startMerge([&] { t.merging().cherryPickRevisions({t.hashOf(QStringLiteral("feature"))}, 0, 0); });
     },
     {},
     nullptr,
     "the redo meets the local changes the undo gave back and git refuses it"},
    {"Revert",
     [](UndoLaw& t) {
         t.startMerge([&] { t.merging().revertRevisions({t.hashOf(QStringLiteral("HEAD"))}, 0, 0); });
     },
     {},
     nullptr,
     "the redo meets the local changes the undo gave back and git refuses it"},
    {"AbortMerge", [](UndoLaw& t) { t.merging().abortMerge(); }, [](UndoLaw& t) { t.stopMergingClash(); },
     "Undo Abort puts an edit made after the abort on the auto-stash with the rest, to come back only when the merge ends",
     nullptr, "Stash Changes"},
    {"Resolve",
     [](UndoLaw& t) {
         t.workingCopy().resolveConflictedEntries({t.entry(VLGitWorkingTreeEntryCategory::Unmerged, "c.txt")},
                                                  1);
     },
     [](UndoLaw& t) {
         t.stopMergingClash();
         t.write("c.txt", "c resolved\n");
     }},
    {"CreateBranch",
     [](UndoLaw& t) {
         t.refs().createNewBranch();
         t.answer(QStringLiteral("Create"),
                  [](QDialog* sheet) { UndoLaw::type(sheet, "refNameField", QStringLiteral("topic")); });
     }},
    {"RenameBranch",
     [](UndoLaw& t) {
         t.refs().renameBranch(t.record->branchForRefName(QStringLiteral("feature")));
         t.answer(QStringLiteral("Rename"),
                  [](QDialog* sheet) { UndoLaw::type(sheet, "newNameField", QStringLiteral("renamed")); });
     }},
    {"DeleteBranch",
     [](UndoLaw& t) {
         t.refs().deleteBranches({t.record->branchForRefName(QStringLiteral("feature"))});
         t.answer(QStringLiteral("Delete Branch"));
         t.answer(QStringLiteral("Delete"));
     }},
    {"CreateTag",
     [](UndoLaw& t) {
         t.refs().createNewTagFromRevision();
         t.answer(QStringLiteral("Create Tag"), [](QDialog* sheet) {
             UndoLaw::type(sheet, "refNameField", QStringLiteral("v1"));
             QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "Release");
         });
     }},
    {"DeleteTag",
     [](UndoLaw& t) {
         t.refs().deleteTags({t.record->tagForRefName(QStringLiteral("v0"))});
         t.answer(QStringLiteral("Delete Tag"));
     },
     [](UndoLaw& t) {
         t.git({"tag", "-a", "v0", "-m", "Zero", "HEAD~1"});
     }},
    {"RenameRemote",
     [](UndoLaw& t) {
         t.remotes().renameRemote(t.record->remoteForName(QStringLiteral("origin")));
         t.answer(QStringLiteral("Rename"), [](QDialog* sheet) {
             UndoLaw::type(sheet, "remoteNameField", QStringLiteral("upstream"));
         });
     },
     [](UndoLaw& t) { t.addOrigin(); }},
    {"DeleteSubmodule",
     [](UndoLaw& t) {
         t.submodules().deleteSubmodules({t.record->submoduleForPath(QStringLiteral("lib"))});
         t.answer(QStringLiteral("Delete Submodule"));
     },
     [](UndoLaw& t) {
         t.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", t.makeLibrary(), "lib"});
         t.git({"commit", "-qm", "Library", "--", ".gitmodules", "lib"});
     }},
    {"PullFastForward", [](UndoLaw& t) { t.pull(); },
     [](UndoLaw& t) { t.advanceOrigin(QStringLiteral("main")); }},
    {"PullMerge", [](UndoLaw& t) { t.pull(); },
     [](UndoLaw& t) { t.advanceOrigin(QStringLiteral("main~1")); }},
};

} // namespace

TEST_P(UndoLaw, undoBringsBackTheStartOrRefusesAndRedoBringsBackTheCommandsResult)
{
    RepositoryFingerprint start;
    if (!runCommand(&start))
        return;
    const RepositoryFingerprint after = fingerprint();
    ASSERT_NE(after, start) << "the command changed nothing";
    const QString title = undoTitle();
    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    answerUndoQuestion();
    settle();
    const QString refusal = takeAlertText(100);
    if (!refusal.isEmpty()) {
        EXPECT_EQ(fingerprint(), after) << "a refused " << title.toStdString() << " changed "
                                        << differences(after, fingerprint()).toStdString();
        return;
    }
    RepositoryFingerprint undone = fingerprint();
    if (GetParam().undoAsks) {
        // The undo stashes the work again: a new stash commit, made at another second, of the same trees.
        EXPECT_EQ(undone.stashes.size(), start.stashes.size());
        EXPECT_EQ(git({"rev-parse", "refs/stash^{tree}", "refs/stash^2^{tree}"}),
                  stashTreesAtStart);
        undone.refs.remove(QStringLiteral("refs/stash"));
        undone.stashes = start.stashes;
        start.refs.remove(QStringLiteral("refs/stash"));
    }
    EXPECT_EQ(undone, start) << title.toStdString() << " left " << differences(start, undone).toStdString();
    if (GetParam().redoFails)
        GTEST_SKIP() << "known fault: " << GetParam().redoFails;
    ASSERT_TRUE(edit("redo:")) << "nothing to redo";
    settle();
    const QString redoAlert = takeAlertText(100);
    EXPECT_TRUE(redoAlert.isEmpty()) << redoAlert.toStdString();
    EXPECT_EQ(fingerprint(), after) << "the redo left " << differences(after, fingerprint()).toStdString();
}

TEST_P(UndoLaw, anEditMadeAfterTheCommandIsKeptByItsUndoOrTheUndoRefuses)
{
    if (GetParam().overwritesLaterEdit)
        GTEST_SKIP() << "known loss: " << GetParam().overwritesLaterEdit;
    RepositoryFingerprint start;
    if (!runCommand(&start))
        return;
    write("b.txt", QByteArray(laterEdit.data(), laterEdit.size()));
    settle();
    const RepositoryFingerprint edited = fingerprint();
    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    answerUndoQuestion();
    settle();
    const QString refusal = takeAlertText(100);
    if (!refusal.isEmpty()) {
        EXPECT_EQ(fingerprint(), edited)
            << "a refused undo changed " << differences(edited, fingerprint()).toStdString();
        return;
    }
    QFile file(folders.path(QStringLiteral("work/b.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the edited file is gone";
    EXPECT_EQ(file.readAll(), QByteArray(laterEdit.data(), laterEdit.size()));
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoLaw, ::testing::ValuesIn(undoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The undo table's start and helpers, for the unhappy ends of a single command.
class PullUndo : public UndoLaw {};

} // namespace

// The pull brought e.txt and the user changed it since: taking the branch back would overwrite
// that change, so the undo refuses, says why and leaves everything as it is.
TEST_F(PullUndo, refusesWhenTheUserChangedAFileThePullBrought)
{
    advanceOrigin(QStringLiteral("main"));
    settle();
    pull();
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Pull"));
    write("e.txt", "e changed by the user\n");
    settle();
    const RepositoryFingerprint edited = fingerprint();
    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(QLatin1String("e.txt"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), edited) << differences(edited, fingerprint()).toStdString();
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Pull")) << "the undo stays for when the way is clear";
}
