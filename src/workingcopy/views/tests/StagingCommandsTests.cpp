/*
 * Tests staging and unstaging through the commands object, with undo and redo, against real
 * repositories. A test changes files, reloads the record so that entries can be looked up, runs a
 * command and waits for the index to reach the expected state, since the commands finish
 * asynchronously. Whole-index snapshots taken before and after a command serve as the measure for
 * undo and redo. The validator tests check when staging and unstaging are on offer and which
 * reason is given when they are not.
 */
#include "RepositoryFingerprint.h"
#include "ShownAlert.h"
#include "VLGitStageAllEntriesActionValidator.h"
#include "VLGitStageEntriesActionValidator.h"
#include "VLGitUnstageAllEntriesActionValidator.h"
#include "WorkingCopyFixture.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

class StagingCommandsTest : public WorkingCopyFixture {
protected:
    // The repository with a submodule "sub" committed at the sub repository's first commit.
    void makeRepositoryWithSubmodule()
    {
        makeRepository();
        folders.makeRepository(QStringLiteral("sub"));
        // Git refuses to clone a submodule from a local path by default. The setting is passed
        // with -c, so it holds for this one command and leaves no trace in the configuration.
        git({QStringLiteral("-c"), QStringLiteral("protocol.file.allow=always"), QStringLiteral("submodule"),
             QStringLiteral("add"), QStringLiteral("-q"), folders.path(QStringLiteral("sub")),
             QStringLiteral("sub")});
        git({QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("sub")});
    }
};

TEST_F(StagingCommandsTest, stagingUndoAndRedoFollowTheIndexAlsoForOddNames)
{
    makeRepository();
    // One tracked file and four new ones whose names break careless handling: a space, a leading
    // dash that looks like an option, a line break and non-ASCII letters.
    const QStringList names{QStringLiteral("README.md"), QStringLiteral("new file.txt"),
                            QStringLiteral("-leading-dash"), QStringLiteral("line\nbreak"),
                            QStringLiteral("ünïcødé")};
    write(names[0], "changed\n");
    for (const QString& name : names.mid(1))
        write(name, name.toUtf8() + '\n');
    reload();
    const QByteArray before = index();
    QList<VLGitWorkingTreeEntry> entries;
    for (const QString& name : names)
        entries.append(entry(name.toUtf8()));

    commands().stageEntries(entries);
    // stagedNames() ends a name with a NUL, so counting NULs gives 5 here; counting lines would
    // trip over the name that contains a break.
    ASSERT_TRUE(settlesWith([&] { return stagedNames().count('\0') == names.size(); }));
    const QByteArray staged = index();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Stage Entries");

    undoController().undo();
    EXPECT_TRUE(indexBecomes(before));
    undoController().redo();
    EXPECT_TRUE(indexBecomes(staged));
    // The redo registered a fresh step that goes back again.
    undoController().undo();
    EXPECT_TRUE(indexBecomes(before));
}

TEST_F(StagingCommandsTest, unstagingInARepositoryWithoutCommitsEmptiesTheIndexAndUndoPutsItBack)
{
    // The repository has no commit, so unstaging has no HEAD version to go back to and must drop
    // the entries altogether.
    makeRepository(false);
    write(QStringLiteral("a.txt"), "a\n");
    write(QStringLiteral("b.txt"), "b\n");
    git({QStringLiteral("add"), QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    reload();
    const QByteArray staged = index();
    // Makes sure there is something to lose; with an empty index the check after unstaging would
    // prove nothing.
    ASSERT_FALSE(staged.isEmpty());
    commands().unstageEntries({entry("a.txt"), entry("b.txt")});
    EXPECT_TRUE(indexBecomes(QByteArray()));
    undoController().undo();
    EXPECT_TRUE(indexBecomes(staged));
}

// A staged rename is one row: unstaging it leaves the old name's deletion staged no more than the
// new name's addition.
TEST_F(StagingCommandsTest, unstagingARenameGivesTheIndexItsOldNameBackAndUndoRenamesItAgain)
{
    makeRepository();
    const QByteArray committed = index();
    // git mv stages the old name's deletion and the new name's addition in one go, and the entry
    // is then found under the new name.
    git({QStringLiteral("mv"), QStringLiteral("README.md"), QStringLiteral("read me.md")});
    reload();
    const QByteArray renamed = index();
    ASSERT_TRUE(entry("read me.md").isRenamed());

    commands().unstageEntries({entry("read me.md")});
    EXPECT_TRUE(indexBecomes(committed));
    EXPECT_EQ(git({QStringLiteral("status"), QStringLiteral("--porcelain")}),
              " D README.md\n?? \"read me.md\"\n");
    undoController().undo();
    EXPECT_TRUE(indexBecomes(renamed));
}

// What was staged and then unstaged is a loose object that no ref holds. Once a `git gc --prune=now`
// in a terminal has taken it, Undo says so and leaves the index as it is: put back, it named a
// missing object, and every commit after failed.
TEST_F(StagingCommandsTest, anUndoOfUnstagingWhoseStagedContentsGitHasPrunedSaysSoAndKeepsTheIndex)
{
    makeRepository();
    write(QStringLiteral("README.md"), "staged\n");
    git({QStringLiteral("add"), QStringLiteral("README.md")});
    // The file moves on after staging, so "staged" is neither in HEAD nor on disk. Once unstaged,
    // its blob is unreachable and the prune below can take it.
    write(QStringLiteral("README.md"), "changed since\n");
    reload();
    commands().unstageEntries({entry("README.md")});
    ASSERT_TRUE(settlesWith([&] { return stagedNames().isEmpty(); }));
    git({QStringLiteral("gc"), QStringLiteral("-q"), QStringLiteral("--prune=now")});
    // Taken after the gc, which rewrites the object store itself; from here on, any difference
    // would come from the undo.
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path(QStringLiteral("repo")));

    undoController().undo();
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "What was staged can no longer be put back");
    EXPECT_EQ(alert->informativeText(),
              "Git has removed the staged contents of “README.md” from the "
              "repository since (a “git gc --prune=now”, say). Nothing was changed.");
    alert->accept();
    // The condition holds at once; the call is there to let outstanding work end, so that a late
    // write would still show in the fingerprint.
    ASSERT_TRUE(settlesWith([] { return true; }));
    EXPECT_EQ(RepositoryFingerprint::of(folders.path(QStringLiteral("repo"))), before);
}

TEST_F(StagingCommandsTest, stagingAFolderAndASubmoduleStagesWhatIsInside)
{
    makeRepositoryWithSubmodule();
    // An empty commit inside the submodule moves its checked-out commit without touching a file,
    // which gives the outer repository something to stage for "sub".
    folders.git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("--allow-empty"),
                 QStringLiteral("-m"), QStringLiteral("moved")},
                QStringLiteral("repo/sub"));
    write(QStringLiteral("folder/one.txt"), "1\n");
    write(QStringLiteral("folder/deeper/two.txt"), "2\n");
    write(QStringLiteral(".gitignore"), "*.log\n");
    write(QStringLiteral("folder/skip.log"), "ignored\n");
    reload();
    // Without tree mode the untracked folder is one entry.
    commands().stageEntries({entry("folder"), entry("sub"), entry(".gitignore")});
    // Four names: .gitignore, the two text files in the folder and the submodule. folder/skip.log
    // matches *.log and must stay out.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stagedNames().count('\0') == 4; }));
    drainMainQueue();
    // The length is given because the names are separated by NULs, at which a plain C string would
    // end: 11 + 22 + 15 + 4 = 52 bytes, each name counted with its NUL.
    EXPECT_EQ(stagedNames(), QByteArray(".gitignore\0folder/deeper/two.txt\0folder/one.txt\0sub\0", 52));
}

TEST_F(StagingCommandsTest, validatorsNeedSomethingToStageOrUnstage)
{
    makeRepository();
    reload();
    ErrorPtr error;
    EXPECT_FALSE(VLGitStageAllEntriesActionValidator(record).validate(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(), "Working copy has no unstaged changes.");
    EXPECT_FALSE(VLGitUnstageAllEntriesActionValidator(record).validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), "Working copy has no staged changes.");
    VLGitStageEntriesActionValidator entries(record);
    EXPECT_FALSE(entries.validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), "No entries given");
    // A list that was never set and a list that is empty both fail, but the empty one gives no
    // reason. The error is reset before the call so that the previous message cannot be mistaken
    // for a new one.
    entries.setEntries(QList<VLGitWorkingTreeEntry>());
    error.reset();
    EXPECT_FALSE(entries.validate(&error));
    EXPECT_FALSE(error);

    write(QStringLiteral("README.md"), "changed\n");
    reload();
    // Callers that do not need the reason may pass a null pointer.
    EXPECT_TRUE(VLGitStageAllEntriesActionValidator(record).validate(nullptr));
    entries.setEntries(QList<VLGitWorkingTreeEntry>{entry("README.md")});
    EXPECT_TRUE(entries.validate(nullptr));
}

// git adds a submodule's commit, never the files inside it: a submodule whose own files changed
// leaves Stage All nothing to do, and it is off until its checked-out commit moves.
TEST_F(StagingCommandsTest, stageAllIsOffWhenOnlyFilesInsideASubmoduleChanged)
{
    makeRepositoryWithSubmodule();
    // The cases build on each other, as nothing is cleaned up in between: the second has both the
    // untracked and the modified file, and the third commits the modified one.
    const struct {
        const char* change;
        const char* file;
        bool canStageAll;
    } cases[] = {
        {"an untracked file", "sub/untracked.txt", false},
        {"a tracked file modified as well", "sub/README.md", false},
        {"its commit moved as well", nullptr, true},
    };
    for (const auto& c : cases) {
        // A case without a file moves the submodule's commit instead. -a takes in the tracked
        // README.md and leaves untracked.txt as it is.
        if (c.file)
            write(QString::fromLatin1(c.file), "inside\n");
        else
            folders.git({QStringLiteral("commit"), QStringLiteral("-qam"), QStringLiteral("moved")},
                        QStringLiteral("repo/sub"));
        reload();
        // The submodule has to be listed as changed in all three cases; otherwise Stage All would
        // be off simply because there was no entry.
        ASSERT_TRUE(
            record->workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Changed, "sub"))
            << c.change << ": the submodule is listed as changed";
        ErrorPtr error;
        EXPECT_EQ(VLGitStageAllEntriesActionValidator(record).validate(&error), c.canStageAll) << c.change;
        if (!c.canStageAll) {
            // A missing error turns into an empty string, so the comparison fails with a message
            // instead of dereferencing null.
            EXPECT_EQ(error ? error->localizedFailureReason() : QString(),
                      "Working copy has no unstaged changes.")
                << c.change;
        }
    }
}

TEST_F(StagingCommandsTest, stageAllAndUnstageAllAreUndoneTogether)
{
    makeRepository();
    write(QStringLiteral("README.md"), "changed\n");
    write(QStringLiteral("new.txt"), "new\n");
    reload();
    const QByteArray before = index();
    commands().stageAllEntries();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stagedNames().count('\0') == 2; }));
    drainMainQueue();
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Stage All");
    // Brings the record up to date with the staged files before Unstage All works on it.
    reload();
    commands().unstageAllEntries();
    EXPECT_TRUE(indexBecomes(before));
    // One undo takes back the whole Unstage All, so both files are staged again together.
    undoController().undo();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return stagedNames().count('\0') == 2; }));
}

} // namespace
