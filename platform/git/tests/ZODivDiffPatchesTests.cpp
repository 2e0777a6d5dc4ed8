/*
 * Runs patches cut from diffs through real git repositories and compares the resulting index and
 * working file byte for byte. A table row gives the committed, staged and on-disk content of one
 * file, a command and the expected outcome; the fixture builds that state, asks for the matching
 * diff, turns the command into patch bytes and applies them with that command's options. The steps
 * depend on their order: a fresh repository, then its content, then any git configuration, then
 * the diff, and the apply last. Later tests leave the table for type changes, renames, empty
 * patches and diffs that ignore whitespace.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivDiffCommands.h"
#include "ZODivDiffOptions.h"
#include "ZODivWorkingTreeManager.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The numeric order matters in one place: the type-change test prints the enumerator's number in
// its trace.
enum class Command {
    StageChunk,
    StageLines,
    UnstageChunk,
    UnstageLines,
    DiscardChunk,
    DiscardLines,
    StageMode
};

// The apply options the working copy passes: 1 the index, 4 in reverse.
unsigned applyOptions(Command command)
{
    // The options are bits: unstaging works on the index and in reverse, so it takes 1 + 4 = 5,
    // while discarding takes 4 alone and so works on the file on disk.
    switch (command) {
    case Command::StageChunk:
    case Command::StageLines:
    case Command::StageMode:
        return 1;
    case Command::UnstageChunk:
    case Command::UnstageLines:
        return 5;
    case Command::DiscardChunk:
    case Command::DiscardLines:
        return 4;
    }
    // Reached only by a value outside the enumerators; with no default label, the compiler can
    // warn when a new command is not handled above.
    return 0;
}

using Content = std::optional<QByteArray>; // nullopt: no such file

// One row: three states of the file f, the command run on them and what must be left. A nullopt
// state differs from an empty file. A nullopt head with a set index is a staged new file, the
// reverse is a staged deletion, and nullopt for both leaves the file untracked.
struct Case {
    const char* name;
    Content head;
    Content index;
    Content worktree;
    bool isExecutableInWorktree;
    Command command;
    // Counted from zero; the mode change ignores it.
    qsizetype chunkIndex;
    // Texts come without the line feed, but a carriage return belongs to the content, so a CRLF
    // line is written "+c\r". Commands on whole chunks and on the mode leave the list empty.
    QList<QByteArray> selectedLines; // marker and raw content: "+c"
    Content expectedIndex;
    Content expectedWorktree;
    // Compared with the start of the `git ls-files -s` output; when empty, the mode is not
    // checked.
    QByteArray expectedIndexMode;
};

// Holds one temporary repository at a time. The helpers work on whichever one makeRepository()
// created last, and by default on the file f in it.
class ZODivDiffPatchesTest : public ::testing::Test {
protected:
    void SetUp() override { makeRepository(); }

    // Runs before each test through SetUp() and again for each table row, because a row may need a
    // repository in which f was never committed. Path and repository object are renewed together
    // with the holder; neither may be kept across a call.
    void makeRepository()
    {
        m_holder = std::make_unique<TemporaryRepository>();
        m_path = folder().makeRepository();
        m_repository = ZODivRepository::repositoryWithPath(m_path);
    }
    const TemporaryRepository& folder() const { return *m_holder; }

    // Writing goes through the temporary folder with the "repo/" prefix and removal through
    // m_path, so both name the same file only while the repository lives in the folder's "repo"
    // directory.
    void write(const Content& content, const QString& file = QStringLiteral("f"))
    {
        if (content)
            folder().writeFile("repo/" + file, *content);
        else
            QFile::remove(m_path + '/' + file);
    }

    // Builds the three states from the oldest to the newest, since they all pass through the same
    // file on disk: each content is written, then recorded by git before the next one overwrites
    // it.
    void prepare(const Case& c)
    {
        if (c.head) {
            write(c.head);
            folder().git({"add", "f"}, "repo");
            folder().git({"commit", "-q", "-m", "head"}, "repo");
        }
        // Right after the commit the index already equals the head, so equal states need no step.
        // With both nullopt nothing is added and f stays untracked.
        if (c.index != c.head) {
            write(c.index);
            // With a nullopt index the file has just been removed, and -A records that removal as
            // a staged deletion.
            folder().git({"add", "-A", "f"}, "repo");
        }
        // Comes after the last `git add`, so the content and the executable bit set below stay
        // unstaged and the index keeps the mode it had.
        write(c.worktree);
        if (c.isExecutableInWorktree)
            QFile::setPermissions(m_path + "/f", QFile::permissions(m_path + "/f") | QFile::ExeOwner);
    }

    // Picks the comparison in which the command's change is shown: HEAD to index for unstaging,
    // otherwise index to working tree, or the untracked form when the index has no f. Returns
    // nullopt after recording a failure unless there is exactly one diff.
    std::optional<ZODivDiff> diffFor(const Case& c)
    {
        ErrorPtr error;
        // Tested before the missing index, because a staged deletion has no index content either
        // and must still be compared with HEAD.
        const bool isStaged = c.command == Command::UnstageChunk || c.command == Command::UnstageLines;
        const auto diffs =
            isStaged ? ZODivDiffCommands::diffsByComparingIndexToHEAD(m_repository, {"f"}, {}, &error)
            : !c.index
                ? ZODivDiffCommands::diffsForUntrackedFile(m_repository, "f", {}, &error)
                : ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {"f"}, {}, &error);
        // An ASSERT macro returns without a value and cannot be used in a function that returns
        // one; the caller asserts on the nullopt instead.
        EXPECT_TRUE(diffs && diffs->size() == 1) << (error ? error->debugDescription().toStdString() : "");
        if (!diffs || diffs->size() != 1)
            return std::nullopt;
        return diffs->first();
    }

    // Turns selected texts into positions in chunk.lines(), where context lines count too. For b
    // and c replaced by B and C between a and d, the lines are " a", "-b", "-c", "+B", "+C", " d",
    // so "-c" and "+C" give {2, 4}.
    static QSet<qsizetype> lineIndexes(const ZODivDiffChunk& chunk, const QList<QByteArray>& selected)
    {
        QSet<qsizetype> indexes;
        for (qsizetype i = 0; i < chunk.lines().size(); ++i) {
            const ZODivDiffChunkLine& line = chunk.lines()[i];
            const char marker = line.isAddedLine() ? '+' : line.isDeletedLine() ? '-' : ' ';
            if (selected.contains(marker + line.rawContent()))
                indexes.insert(i);
        }
        // A text found on no line, or on two, makes the counts differ, so the texts a row selects
        // must be unique within its chunk.
        EXPECT_EQ(indexes.size(), selected.size());
        return indexes;
    }

    // Chooses the patch form by the direction in which it will be applied, so it has to agree with
    // applyOptions(): a patch applied forward must match the old side of the diff, one applied in
    // reverse the new side.
    static QByteArray patch(const ZODivDiff& diff, const Case& c)
    {
        const qsizetype chunk = c.chunkIndex;
        switch (c.command) {
        case Command::StageChunk:
        case Command::UnstageChunk:
        case Command::DiscardChunk:
            // The flag is true for the two commands applied in reverse, unstaging and discarding.
            return diff.patchForChunkAtIndex(chunk, c.command != Command::StageChunk);
        case Command::StageLines:
            return diff.indexPatchForChunkAtIndex(chunk,
                                                  lineIndexes(diff.chunks().at(chunk), c.selectedLines));
        case Command::UnstageLines:
        case Command::DiscardLines:
            // Unstaging shares this form with discarding although it changes the index: in the
            // HEAD to index diff the index is the new side, as the file on disk is when
            // discarding. Lines that are added but not selected must therefore remain as context.
            return diff.worktreePatchForChunkAtIndex(chunk,
                                                     lineIndexes(diff.chunks().at(chunk), c.selectedLines));
        case Command::StageMode:
            return diff.patchForModeChange();
        }
        return {};
    }

    Content indexContent()
    {
        // Asks first whether the index has an entry for f, so that a missing entry gives nullopt
        // and an empty staged file gives empty content.
        if (folder().gitStatus({"cat-file", "-e", ":f"}, "repo") != 0)
            return std::nullopt;
        return folder().git({"show", ":f"}, "repo");
    }

    // Reads without text mode, which keeps carriage returns comparable. A file that cannot be
    // opened counts as absent.
    Content worktreeContent()
    {
        QFile file(m_path + "/f");
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    // Owns the folder behind m_path and m_repository; replacing it destroys the previous temporary
    // repository.
    std::unique_ptr<TemporaryRepository> m_holder;
    QString m_path;
    ZODivRepository m_repository;
};

QByteArray numbered(int count, const QMap<int, QByteArray>& changes = {})
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += changes.value(i, "line " + QByteArray::number(i)) + '\n';
    return text;
}

} // namespace

// Exact bytes of the index and the file after `git apply` with the working copy's options.
TEST_F(ZODivDiffPatchesTest, chunkAndLinePatchesApplyExactlyTheSelectedChange)
{
    const QByteArray twenty = numbered(20);
    const QByteArray twentyEdited = numbered(20, {{2, "two"}, {18, "eighteen"}});
    // Several rows turn on a last line without newline. In the first, "b" ends the old file and
    // only "+c" is selected, yet b must gain its newline too, or the index would read "a\nbc\n".
    // When discarding puts such a line back above kept ones, it needs an ending that fits the
    // file: "b" returns as "b\r\n" before "B\r\nC".
    const Case cases[] = {
        {"a line after a last line without newline brings the newline",
         "a\nb",
         "a\nb",
         "a\nb\nc\n",
         false,
         Command::StageLines,
         0,
         {"+c"},
         "a\nb\nc\n",
         "a\nb\nc\n",
         {}},
        {"a new last line without newline after one without",
         "a\nb",
         "a\nb",
         "a\nb\nc",
         false,
         Command::StageLines,
         0,
         {"+c"},
         "a\nb\nc",
         "a\nb\nc",
         {}},
        {"a CRLF last line without newline gets a CRLF, not a bare LF",
         "a\r\nb",
         "a\r\nb",
         "a\r\nb\r\nc\r\n",
         false,
         Command::StageLines,
         0,
         {"+c\r"},
         "a\r\nb\r\nc\r\n",
         "a\r\nb\r\nc\r\n",
         {}},
        {"a CRLF last line without newline put back before kept lines gets a CRLF",
         "a\r\nb",
         "a\r\nb",
         "a\r\nB\r\nC",
         false,
         Command::DiscardLines,
         0,
         {"-b"},
         "a\r\nb",
         "a\r\nb\r\nB\r\nC",
         {}},
        {"a CRLF file's only line without newline takes the ending of the lines after it",
         "b",
         "b",
         "b\r\nc\r\n",
         false,
         Command::StageLines,
         0,
         {"+c\r"},
         "b\r\nc\r\n",
         "b\r\nc\r\n",
         {}},
        {"a deleted last line without newline is gone, not put back before the added line",
         "a\nb\nc",
         "a\nb\nc",
         "a\nB\nc\nd",
         false,
         Command::StageLines,
         0,
         {"-b", "-c", "+B"},
         "a\nB\n",
         "a\nB\nc\nd",
         {}},
        {"a last line that gets its newline, and no other line",
         "a\nb\nc",
         "a\nb\nc",
         "a\nB\nc\nd",
         false,
         Command::StageLines,
         0,
         {"-c", "+c"},
         "a\nb\nc\n",
         "a\nB\nc\nd",
         {}},
        {"Latin-1 bytes and CRLF endings stay as they are",
         "caf\xe9\r\nx\r\n",
         "caf\xe9\r\nx\r\n",
         "caf\xe9!\r\nx\r\ny\r\n",
         false,
         Command::StageLines,
         0,
         {"-caf\xe9\r", "+caf\xe9!\r"},
         "caf\xe9!\r\nx\r\n",
         "caf\xe9!\r\nx\r\ny\r\n",
         {}},
        {"an old line kept below the new version of the line before it",
         "a\nb\nc\nd\n",
         "a\nb\nc\nd\n",
         "a\nB\nC\nd\n",
         false,
         Command::StageLines,
         0,
         {"-b", "+B"},
         "a\nB\nc\nd\n",
         "a\nB\nC\nd\n",
         {}},
        {"two lines and their new versions chosen around a kept one",
         "a\nb\nc\nd\ne\n",
         "a\nb\nc\nd\ne\n",
         "a\nB\nC\nD\ne\n",
         false,
         Command::StageLines,
         0,
         {"-b", "-d", "+B", "+D"},
         "a\nB\nc\nD\ne\n",
         "a\nB\nC\nD\ne\n",
         {}},
        {"a discarded line and its new version below a kept new line",
         "a\nb\nc\nd\n",
         "a\nb\nc\nd\n",
         "a\nB\nC\nd\n",
         false,
         Command::DiscardLines,
         0,
         {"-c", "+C"},
         "a\nb\nc\nd\n",
         "a\nB\nc\nd\n",
         {}},
        {"a staged chunk of a chmod-ed file keeps the index's mode",
         twenty,
         twenty,
         twentyEdited,
         true,
         Command::StageChunk,
         0,
         {},
         numbered(20, {{2, "two"}}),
         twentyEdited,
         "100644"},
        {"a discarded chunk of a chmod-ed file keeps it executable",
         twenty,
         twenty,
         twentyEdited,
         true,
         Command::DiscardChunk,
         1,
         {},
         twenty,
         numbered(20, {{2, "two"}}),
         "100644"},
        {"the mode change stages by itself",
         twenty,
         twenty,
         twentyEdited,
         true,
         Command::StageMode,
         0,
         {},
         twenty,
         twentyEdited,
         "100755"},
        {"a partial deletion is a modification",
         "a\nb\nc\n",
         "a\nb\nc\n",
         std::nullopt,
         false,
         Command::StageLines,
         0,
         {"-b"},
         "a\nc\n",
         std::nullopt,
         {}},
        {"a whole deleted chunk stages the deletion",
         "a\nb\nc\n",
         "a\nb\nc\n",
         std::nullopt,
         false,
         Command::StageChunk,
         0,
         {},
         std::nullopt,
         std::nullopt,
         {}},
        {"lines of an untracked file stage as a new file",
         std::nullopt,
         std::nullopt,
         "a\nb\nc\n",
         false,
         Command::StageLines,
         0,
         {"+a", "+c"},
         "a\nc\n",
         "a\nb\nc\n",
         {}},
        {"a discarded line of an untracked file leaves the rest",
         std::nullopt,
         std::nullopt,
         "a\nb\nc\n",
         false,
         Command::DiscardLines,
         0,
         {"+b"},
         std::nullopt,
         "a\nc\n",
         {}},
        {"unstaged lines of a staged change",
         "a\nb\nc\n",
         "a\nB\nc\nd\n",
         "a\nB\nc\nd\n",
         false,
         Command::UnstageLines,
         0,
         {"+d"},
         "a\nB\nc\n",
         "a\nB\nc\nd\n",
         {}},
        {"an unstaged chunk",
         "a\nb\nc\n",
         "a\nB\nc\n",
         "a\nB\nc\n",
         false,
         Command::UnstageChunk,
         0,
         {},
         "a\nb\nc\n",
         "a\nB\nc\n",
         {}},
        {"unstaged lines of a staged new file keep the rest staged",
         std::nullopt,
         "x\ny\n",
         "x\ny\n",
         false,
         Command::UnstageLines,
         0,
         {"+y"},
         "x\n",
         "x\ny\n",
         {}},
        {"unstaging every line of a staged new file unstages it",
         std::nullopt,
         "x\ny\n",
         "x\ny\n",
         false,
         Command::UnstageLines,
         0,
         {"+x", "+y"},
         std::nullopt,
         "x\ny\n",
         {}},
        {"unstaged lines of a staged deletion",
         "a\nb\nc\n",
         std::nullopt,
         std::nullopt,
         false,
         Command::UnstageLines,
         0,
         {"-b"},
         "b\n",
         std::nullopt,
         {}},
        {"a discarded addition",
         "a\nb\nc\n",
         "a\nb\nc\n",
         "a\nB\nc\nd\n",
         false,
         Command::DiscardLines,
         0,
         {"+d"},
         "a\nb\nc\n",
         "a\nB\nc\n",
         {}},
        {"a discarded deletion puts the old line back",
         "a\nb\nc\n",
         "a\nb\nc\n",
         "a\nB\nc\n",
         false,
         Command::DiscardLines,
         0,
         {"-b"},
         "a\nb\nc\n",
         "a\nb\nB\nc\n",
         {}},
        {"an old last line without newline put back before kept lines",
         "a\nb",
         "a\nb",
         "a\nB\nC",
         false,
         Command::DiscardLines,
         0,
         {"-b"},
         "a\nb",
         "a\nb\nB\nC",
         {}},
        {"lines of a deleted file put back",
         "a\nb\nc\n",
         "a\nb\nc\n",
         std::nullopt,
         false,
         Command::DiscardLines,
         0,
         {"-b"},
         "a\nb\nc\n",
         "b\n",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeRepository();
        prepare(c);
        const auto diff = diffFor(c);
        // Ends the whole test, so later rows do not run; the EXPECT checks below let the loop go
        // on to the next row.
        ASSERT_TRUE(diff);
        const QByteArray patchBytes = patch(*diff, c);
        ASSERT_FALSE(patchBytes.isEmpty());
        ErrorPtr error;
        EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                        .applyPatch(patchBytes, applyOptions(c.command), &error))
            << (error ? error->debugDescription().toStdString() : "") << "\n"
            << patchBytes.toStdString();
        // Both places are compared for each command, though it should change only one of them:
        // staging must leave the file on disk alone, and discarding must leave the index alone.
        EXPECT_EQ(indexContent(), c.expectedIndex) << patchBytes.toStdString();
        EXPECT_EQ(worktreeContent(), c.expectedWorktree);
        if (!c.expectedIndexMode.isEmpty()) {
            EXPECT_TRUE(folder().git({"ls-files", "-s", "f"}, "repo").startsWith(c.expectedIndexMode));
        }
        // Discarding rewrites the file, which could drop the executable bit; the row for chunk 1
        // checks that it survives.
        if (c.isExecutableInWorktree && c.expectedWorktree) {
            EXPECT_TRUE(QFile::permissions(m_path + "/f") & QFile::ExeOwner);
        }
    }
}

// What is applied is the diff on screen, whatever the user's apply.whitespace says: "fix" staged
// a line without its trailing blanks and discarded back to a line without them, "error" refused.
TEST_F(ZODivDiffPatchesTest, trailingBlanksApplyAsShownWhateverApplyWhitespaceSays)
{
    // In each row the blanks sit on a line that the patch adds in the direction it is applied. For
    // discarding and unstaging that is the old line: going back from "B" has to restore "b" with
    // its blanks.
    const QList<Case> cases{
        {"stage chunk",
         "a\nb\n",
         "a\nb\n",
         "a\nb  \n",
         false,
         Command::StageChunk,
         0,
         {},
         "a\nb  \n",
         "a\nb  \n",
         {}},
        {"stage lines",
         "a\n",
         "a\n",
         "a\nb  \nc\n",
         false,
         Command::StageLines,
         0,
         {"+b  "},
         "a\nb  \n",
         "a\nb  \nc\n",
         {}},
        {"discard chunk",
         "a\nb  \n",
         "a\nb  \n",
         "a\nB\n",
         false,
         Command::DiscardChunk,
         0,
         {},
         "a\nb  \n",
         "a\nb  \n",
         {}},
        {"unstage chunk",
         "a\nb \t\n",
         "a\nB\n",
         "a\nB\n",
         false,
         Command::UnstageChunk,
         0,
         {},
         "a\nb \t\n",
         "a\nB\n",
         {}},
    };
    for (const char* setting : {"fix", "error"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " under apply.whitespace=" + setting);
            makeRepository();
            prepare(c);
            // Stored in the repository's own configuration, so it is set again for each new
            // repository, and before the diff is made, so that it is in force both while the patch
            // is built and while it is applied.
            folder().git({"config", "apply.whitespace", setting}, "repo");
            const auto diff = diffFor(c);
            ASSERT_TRUE(diff);
            ErrorPtr error;
            EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                            .applyPatch(patch(*diff, c), applyOptions(c.command), &error))
                << (error ? error->debugDescription().toStdString() : "");
            EXPECT_EQ(indexContent(), c.expectedIndex);
            EXPECT_EQ(worktreeContent(), c.expectedWorktree);
        }
    }
}

// A file that became a link is its deletion and the link's creation: the deletion applies alone
// forward (stage), the creation alone in reverse (discard, unstage); the others have no patch.
TEST_F(ZODivDiffPatchesTest, aTypeChangesChunksHavePatchesOnlyWhereTheyApplyAlone)
{
    // Chunk 0 is the deletion of the regular file and chunk 1 the creation of the link. Rows
    // without a patch expect the starting state: mode 100644 in the index, or 120000 once the link
    // is staged. Undoing the staged creation alone leaves no index entry, as the old file's
    // deletion remains staged.
    const struct {
        Command command;
        qsizetype chunkIndex;
        bool hasPatch;
        QByteArray expectedIndexMode; // empty: not in the index
        bool leavesLink;
    } cases[] = {
        {Command::StageChunk, 0, true, "", true},          {Command::StageChunk, 1, false, "100644", true},
        {Command::DiscardChunk, 0, false, "100644", true}, {Command::DiscardChunk, 1, true, "100644", false},
        {Command::UnstageChunk, 0, false, "120000", true}, {Command::UnstageChunk, 1, true, "", true},
    };
    for (const auto& c : cases) {
        // Packs command and chunk into one number: 21 is UnstageChunk (2) with chunk 1, and 40 is
        // DiscardChunk (4) with chunk 0.
        SCOPED_TRACE(int(c.command) * 10 + int(c.chunkIndex));
        makeRepository();
        write(QByteArray("a\nb\n"));
        folder().commitAll("repo", "f");
        // QFile::link() does not replace an existing file, so the regular one has to go first.
        QFile::remove(m_path + "/f");
        ASSERT_TRUE(QFile::link("target", m_path + "/f"));
        // Unstaging needs the type change in the index; the other commands need it to exist only
        // on disk.
        if (c.command == Command::UnstageChunk)
            folder().git({"add", "f"}, "repo");
        // diffFor() reads only the command and whether there is an index content. The empty byte
        // array is a value, not nullopt, and so keeps the file from being taken for an untracked
        // one.
        Case shown{};
        shown.command = c.command;
        shown.index = QByteArray();
        const auto diff = diffFor(shown);
        ASSERT_TRUE(diff && diff->isFileStatusTypeChanged() && diff->totalChunks() == 2);
        const QByteArray patchBytes =
            diff->patchForChunkAtIndex(c.chunkIndex, c.command != Command::StageChunk);
        EXPECT_EQ(!patchBytes.isEmpty(), c.hasPatch);
        // Without a patch nothing is applied, and the checks below then confirm that index and
        // link are as they were.
        if (c.hasPatch) {
            ErrorPtr error;
            EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                            .applyPatch(patchBytes, applyOptions(c.command), &error))
                << (error ? error->debugDescription().toStdString() : "") << "\n"
                << patchBytes.toStdString();
        }
        // The first six characters are the mode; with no entry for f the output is empty and so is
        // this.
        EXPECT_EQ(folder().git({"ls-files", "-s", "f"}, "repo").left(6), c.expectedIndexMode);
        EXPECT_EQ(QFileInfo(m_path + "/f").isSymLink(), c.leavesLink);
        // Not being a link would also be true of a regular file, so this checks that discarding
        // the link's creation does not bring the old file back.
        EXPECT_TRUE(c.leavesLink || !QFileInfo::exists(m_path + "/f"));
    }
}

// A staged rename keeps its new name when one of its chunks is unstaged; a name with a space.
TEST_F(ZODivDiffPatchesTest, aChunkOfAStagedRenameUnstagesUnderTheNewName)
{
    folder().writeFile("repo/old name", numbered(10));
    folder().commitAll("repo", "old");
    folder().git({"mv", "old name", "new name"}, "repo");
    // One line of ten changes, which leaves the contents similar enough for git to pair the two
    // names as a rename.
    folder().writeFile("repo/new name", numbered(10, {{5, "five"}}));
    folder().git({"add", "new name"}, "repo");

    ErrorPtr error;
    // No path is given, because limiting the comparison to the new name would hide the old one
    // from git and show an added file instead of a rename.
    const auto diffs = ZODivDiffCommands::diffsByComparingIndexToHEAD(m_repository, {}, {}, &error);
    ASSERT_TRUE(diffs && diffs->size() == 1 && diffs->first().isFileStatusRenamed());
    EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                    .applyPatch(diffs->first().patchForChunkAtIndex(0, true), 5, &error))
        << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(folder().git({"show", ":new name"}, "repo"), numbered(10));
    EXPECT_NE(folder().gitStatus({"cat-file", "-e", ":old name"}, "repo"), 0);
}

// An empty byte array is how the patch functions report that there is nothing to apply, be it for
// a chunk that does not exist, a selection without changes or an unchanged mode.
TEST_F(ZODivDiffPatchesTest, nothingToApplyGivesNoPatch)
{
    folder().writeFile("repo/f", "a\nb\n");
    folder().commitAll("repo", "f");
    folder().writeFile("repo/f", "a\nB\n");
    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {"f"}, {}, &error);
    ASSERT_TRUE(diffs && diffs->size() == 1);
    const ZODivDiff& diff = diffs->first();
    // The file differs in one line, so chunk 0 is the only one and index 1 is just past the end.
    EXPECT_TRUE(diff.patchForChunkAtIndex(1, false).isEmpty());
    EXPECT_TRUE(diff.indexPatchForChunkAtIndex(0, {0}).isEmpty()); // the context line "a" alone
    EXPECT_TRUE(diff.worktreePatchForChunkAtIndex(0, {}).isEmpty());
    EXPECT_TRUE(diff.patchForModeChange().isEmpty());
}

// The index's context is found by git apply --numstat, which under the user's apply.whitespace=error
// refused a change that adds trailing blanks: the chunk went with the working tree's context and
// did not apply beside a whitespace-only change.
TEST_F(ZODivDiffPatchesTest, aChangeWithTrailingBlanksStagesWhileWhitespaceIsIgnoredUnderApplyWhitespaceError)
{
    write("a\nb\nc\nd\n");
    folder().git({"add", "f"}, "repo");
    folder().git({"commit", "-q", "-m", "head"}, "repo");
    folder().git({"config", "apply.whitespace", "error"}, "repo");
    write("a\n    b\nc\nD  \n");
    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(
        m_repository, {"f"}, {{QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges), true}}, &error);
    ASSERT_TRUE(diffs && diffs->size() == 1 && diffs->first().totalChunks() == 1);
    // 17 is 1, the index, plus 16, which the applies in this file use only with diffs that ignore
    // whitespace.
    EXPECT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                    .applyPatch(diffs->first().patchForChunkAtIndex(0, false), 17, &error))
        << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(indexContent(), "a\nb\nc\nD  \n");
}

// With whitespace ignored a context line reads as the file has it now, which is not what the index
// holds when only its whitespace changed: staging the chunk beside it still stages only the change
// shown, its undo (the same patch in reverse) takes it back, and a discard keeps the blanks.
TEST_F(ZODivDiffPatchesTest, chunksBesideWhitespaceOnlyChangesApplyWhileWhitespaceIsIgnored)
{
    const struct {
        const char* name;
        QByteArray index;
        QByteArray worktree;
        QByteArray staged;
    } cases[] = {
        {"an indent from none", "a\nb\nc\nd\n", "a\n    b\nc\nD\n", "a\nb\nc\nD\n"},
        {"a trailing blank added", "a\nb\nc\nd\n", "a\nb  \nc\nD\n", "a\nb\nc\nD\n"},
        {"a trailing blank removed", "a\nb \nc\nd\n", "a\nb\nc\nD\n", "a\nb \nc\nD\n"},
        {"a tab for spaces", "a\n\tb\nc\nd\n", "a\n    b\nc\nD\n", "a\n\tb\nc\nD\n"},
        {"CRLF endings", "a\r\nb\r\nc\r\nd\r\n", "a\r\n b\r\nc\r\nD\r\n", "a\r\nb\r\nc\r\nD\r\n"},
    };
    const QVariantMap ignoringWhitespace{{QString::fromLatin1(ZODivDiffOptionIgnoreWhitespaceChanges), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeRepository();
        write(c.index);
        folder().git({"add", "f"}, "repo");
        folder().git({"commit", "-q", "-m", "head"}, "repo");
        write(c.worktree);
        ErrorPtr error;
        const auto diffs =
            ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {"f"}, ignoringWhitespace, &error);
        ASSERT_TRUE(diffs && diffs->size() == 1 && diffs->first().totalChunks() == 1);
        // One patch serves for staging, undoing and discarding, so it has to fit the index as well
        // as the file on disk, whose context lines differ in their blanks.
        const QByteArray chunk = diffs->first().patchForChunkAtIndex(0, false);
        const auto manager = ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository);

        EXPECT_TRUE(manager.applyPatch(chunk, 17, &error)) << (error ? error->debugDescription().toStdString() : "");
        EXPECT_EQ(indexContent(), c.staged);
        // 21 is 17 + 4, the same apply in reverse. It must return the index to its exact bytes,
        // which the line-wise staging below then starts from again.
        EXPECT_TRUE(manager.applyPatch(chunk, 21, &error)) << (error ? error->debugDescription().toStdString() : "");
        EXPECT_EQ(indexContent(), c.index);

        // In the CRLF row the carriage return is part of the line's content, so the selected texts
        // need it to be found.
        const QByteArray ending = c.worktree.contains('\r') ? "\r" : "";
        const QSet<qsizetype> changed = lineIndexes(diffs->first().chunks().first(), {"-d" + ending, "+D" + ending});
        EXPECT_TRUE(manager.applyPatch(diffs->first().indexPatchForChunkAtIndex(0, changed), 17, &error));
        EXPECT_EQ(indexContent(), c.staged);

        // 20 is 16 + 4 without the 1, so the reverse apply goes to the file on disk. It comes
        // last, as the earlier steps changed only the index and left the file as the diff saw it.
        EXPECT_TRUE(manager.applyPatch(chunk, 20, &error)) << (error ? error->debugDescription().toStdString() : "");
        QByteArray kept = c.worktree;
        // D occurs once in each row, so this undoes just the shown change: "a\n    b\nc\nD\n"
        // becomes "a\n    b\nc\nd\n", with the indent kept.
        kept.replace("D", "d");
        EXPECT_EQ(worktreeContent(), kept) << "the discard takes back the change shown, not the blanks";
    }
}
