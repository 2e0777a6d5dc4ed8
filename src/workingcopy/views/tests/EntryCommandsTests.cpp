#include "RepositoryFingerprint.h"
#include "ShownAlert.h"
#include "VLDialogueWindowController.h"
#include "WorkingCopyFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

class EntryCommandsTest : public WorkingCopyFixture {
protected:
    void SetUp() override
    {
        WorkingCopyFixture::SetUp();
        makeRepository();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The index and the files as git sees them, in one string a test compares.
    QByteArray state() const
    {
        return git({QStringLiteral("ls-files"), QStringLiteral("-s")}) +
               git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("-uall")}) +
               fileContents(QStringLiteral("README.md"));
    }
    QByteArray fileContents(const QString& relative) const
    {
        QFile file(folders.path(QStringLiteral("repo/") + relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    bool becomes(const QByteArray& expected) const
    {
        const bool became = pumpMainQueueUntil([&] { return state() == expected; });
        EXPECT_EQ(state().toStdString(), expected.toStdString());
        return became && pumpMainQueueUntil([&] { return !undoController().isLocked(); });
    }
};

// Each command through the repository's commands changes what git holds, Undo gives back exactly
// what was there and Redo does it again.
TEST_F(EntryCommandsTest, untrackMoveAndRevertToARevisionAreUndoneAndRedone)
{
    write(QStringLiteral("README.md"), "second\n");
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-am"), QStringLiteral("Second")});
    write(QStringLiteral("README.md"), "third, not committed\n");
    struct Case {
        const char* title;
        std::function<void(VLWorkingCopyRepositoryCommands&, const VLGitWorkingTreeEntry&)> perform;
        const char* undoTitle;
        QByteArray status; // `git status --porcelain -uall` afterwards
        QByteArray contents;
    };
    const Case cases[] = {
        {"untrack", [](auto& commands, const auto& readme) { commands.untrackEntries({readme}); },
         "Undo Untrack Working Tree Entry", "D  README.md\n?? README.md\n", "third, not committed\n"},
        {"move",
         [this](auto& commands, const auto& readme) {
             commands.moveEntry(readme, folders.path(QStringLiteral("repo/moved.md")));
         },
         "Undo Move Working Tree Entry", "RM README.md -> moved.md\n", "(none)"},
        {"revert to the first commit",
         [](auto& commands, const auto& readme) {
             commands.revertEntries({readme}, QStringLiteral("HEAD~1"));
         },
         "Undo Revert Entries", "M  README.md\n", "hello\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        reload();
        const QByteArray before = state();
        c.perform(commands(), entry("README.md"));
        // Moving renames the file before git hears of it: the end state is the one to wait for.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return state().endsWith(c.status + c.contents) && !undoController().isLocked();
        })) << state().constData();
        const QByteArray after = state();
        EXPECT_EQ(undoController().undoMenuItemTitle(), c.undoTitle);
        // Each step finds its entries in the status loaded after the one before.
        for (const bool isUndo : {true, false, true}) {
            reload();
            isUndo ? undoController().undo() : undoController().redo();
            ASSERT_TRUE(becomes(isUndo ? before : after));
        }
    }
}

// Undo pressed before the status has been loaded again still finds the moved file.
TEST_F(EntryCommandsTest, aMoveUndoneBeforeTheStatusReloadsIsUndone)
{
    write(QStringLiteral("README.md"), "changed\n");
    reload();
    const QByteArray before = state();
    commands().moveEntry(entry("README.md"), folders.path(QStringLiteral("repo/moved.md")));
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return state().endsWith("RM README.md -> moved.md\n(none)") && !undoController().isLocked();
    })) << state().constData();
    ASSERT_FALSE(record->workingTree().workingTreeEntryForPath("moved.md")) << "the status is stale";
    undoController().undo();
    ASSERT_TRUE(becomes(before));
}

// git mv refuses a file the index does not hold: an untracked file, or one taken out of the index
// and kept on disk, is renamed as it stands, and Undo renames it back.
TEST_F(EntryCommandsTest, aFileTheIndexDoesNotHoldIsRenamedAndUndoRenamesItBack)
{
    write(QStringLiteral("notes.txt"), "untracked\n");
    git({QStringLiteral("rm"), QStringLiteral("-q"), QStringLiteral("--cached"), QStringLiteral("--"),
         QStringLiteral("README.md")});
    const struct {
        const char* from;
        const char* to;
        QByteArray contents;
    } cases[] = {{"notes.txt", "renamed.txt", "untracked\n"}, {"README.md", "kept.md", "hello\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        reload();
        const QByteArray before = state();
        const QString from = QString::fromLatin1(c.from), to = QString::fromLatin1(c.to);
        commands().moveEntry(entry(c.from), folders.path(QStringLiteral("repo/") + to));
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return fileContents(to) == c.contents && fileContents(from) == "(none)" &&
                   !undoController().isLocked();
        })) << state().constData();
        const QByteArray after = state();
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Move Working Tree Entry");
        for (const bool isUndo : {true, false, true}) {
            reload();
            isUndo ? undoController().undo() : undoController().redo();
            ASSERT_TRUE(becomes(isUndo ? before : after));
        }
    }
}

// Moved onto a file the user agreed to replace (a tracked one with changes not committed, an untracked
// one, a tracked one already deleted from disk): Undo brings that file back as it was and the moved
// one to its place; Redo replaces it again.
TEST_F(EntryCommandsTest, aMoveThatReplacedAFileIsUndoneWithTheReplacedFileAsItWas)
{
    write(QStringLiteral("tracked.md"), "committed\n");
    write(QStringLiteral("deleted.md"), "committed, then deleted\n");
    git({QStringLiteral("add"), QStringLiteral("tracked.md"), QStringLiteral("deleted.md")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Tracked")});
    write(QStringLiteral("tracked.md"), "changed, not committed\n");
    ASSERT_TRUE(QFile::remove(folders.path(QStringLiteral("repo/deleted.md"))));
    write(QStringLiteral("README.md"), "moved along\n");
    for (const QString& replaced :
         {QStringLiteral("tracked.md"), QStringLiteral("untracked.md"), QStringLiteral("deleted.md")}) {
        SCOPED_TRACE(replaced.toStdString());
        if (replaced == QLatin1String("untracked.md"))
            write(replaced, "untracked notes\n");
        reload();
        const auto both = [&] { return state() + fileContents(replaced); };
        const QByteArray before = both();
        const RepositoryFingerprint fingerprintBefore =
            RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
        commands().moveEntry(entry("README.md"), folders.path(QStringLiteral("repo/") + replaced));
        // The file is renamed before git hears of it: the index is the last to change.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return fileContents(replaced) == "moved along\n" &&
                   fileContents(QStringLiteral("README.md")) == "(none)" &&
                   git({QStringLiteral("ls-files"), QStringLiteral("--"), QStringLiteral("README.md")})
                       .isEmpty() &&
                   !undoController().isLocked();
        })) << both().constData();
        const QByteArray after = both();
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Move Working Tree Entry");
        for (const bool isUndo : {true, false, true}) {
            reload();
            isUndo ? undoController().undo() : undoController().redo();
            const QByteArray expected = isUndo ? before : after;
            EXPECT_TRUE(
                pumpMainQueueUntil([&] { return both() == expected && !undoController().isLocked(); }));
            ASSERT_EQ(both().toStdString(), expected.toStdString());
        }
        const RepositoryFingerprint fingerprintAfterUndo =
            RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
        EXPECT_EQ(fingerprintAfterUndo, fingerprintBefore)
            << fingerprintAfterUndo.differences(fingerprintBefore).join(u'\n').toStdString();
    }
}

// Saved under its own name in the Move panel (which asked to replace it), the file stays as it is:
// no step to undo and no alert of git's refusal to move a file into itself.
TEST_F(EntryCommandsTest, aMoveOntoItselfLeavesTheFileAsItIs)
{
    write(QStringLiteral("README.md"), "changed\n");
    reload();
    const QByteArray before = state();
    commands().moveEntry(entry("README.md"), folders.path(QStringLiteral("repo/README.md")));
    EXPECT_FALSE(undoController().canUndo());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    drainMainQueue();
    EXPECT_EQ(state().toStdString(), before.toStdString());
    for (const QLabel* label : window.findChildren<QLabel*>(QStringLiteral("messageTitle")))
        EXPECT_FALSE(label->isVisible()) << label->text().toStdString();
}

// The changes are thrown away only once they can be brought back: a snapshot git cannot write
// leaves the file as it is and says why.
TEST_F(EntryCommandsTest, aDiscardWhoseSnapshotFailsDiscardsNothingAndSaysWhy)
{
    write(QStringLiteral("README.md"), "keep me\n");
    reload();
    // The snapshot writes the changed file's blob, which git cannot; HEAD's blob, which the discard
    // reads, stays readable.
    blockObjectFolderOf(QStringLiteral("README.md"));

    commands().revertEntries({entry("README.md")}, QStringLiteral("HEAD"));
    QLabel* title = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("messageTitle")))
            if (label->isVisible())
                title = label;
        return title;
    }));
    EXPECT_EQ(title->text(), "“git hash-object” failed");
    EXPECT_EQ(fileContents(QStringLiteral("README.md")), "keep me\n");
    EXPECT_FALSE(undoController().canUndo());
}

// git's checkout replaces a file standing where the revision has a folder without a word, and no
// snapshot holds it: the discard is refused before anything changes, and says what is in the way.
TEST_F(EntryCommandsTest, aDiscardIsRefusedWhereAFileStandsInPlaceOfTheRevisionsFolder)
{
    write(QStringLiteral("folder/inside.txt"), "inside\n");
    git({QStringLiteral("add"), QStringLiteral("folder")});
    git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Folder")});
    QDir(folders.path(QStringLiteral("repo/folder"))).removeRecursively();
    write(QStringLiteral("folder"), "mine\n");
    reload();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));

    commands().revertEntries({entry("folder/inside.txt")}, QStringLiteral("HEAD"));
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Local changes are in the way");
    EXPECT_TRUE(alert->informativeText().contains("“folder” stands where the revision has a folder"))
        << alert->informativeText().toStdString();
    const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    EXPECT_EQ(after, before) << after.differences(before).join(u'\n').toStdString();
    // Its step, kept as a failed discard's is, puts back what is there.
    alert->close();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
    drainMainQueue();
    const RepositoryFingerprint undone = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));
    EXPECT_EQ(undone, before) << undone.differences(before).join(u'\n').toStdString();
}

} // namespace
