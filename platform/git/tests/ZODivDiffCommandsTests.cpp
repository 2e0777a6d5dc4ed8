/*
 * Builds small repositories with real git commands, reads their changes back as diff models, and
 * compares paths, statuses, modes, chunks and line counts with values worked out by hand. The
 * fixture makes a new repository for each test; file contents come from `numberedLines` or literal
 * bytes, and `lineTypes` and `diffWithPath` turn the results into something short to compare.
 * Several tests read the same change twice, as patches and as summaries, and expect both to agree
 * file by file. Others change the configuration, the environment or the index around a read and
 * expect the answer, or the index, to stay the same.
 */
#include "Error.h"
#include "RepositoryFingerprint.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryRepository.h"
#include "ZODivDiffCommands.h"
#include "ZODivDiffOptions.h"
#include "ZODivDiffParser.h"
#include "ZODivError.h"
#include "ZODivWorkingTreeManager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// By bytes: a name that is not UTF-8 would not survive a QString.
void writeBytes(const QString& root, const QByteArray& relative, const QByteArray& contents)
{
    const QByteArray path = QFile::encodeName(root) + '/' + relative;
    // The mode counts just when the file is created; rewriting an existing file keeps its
    // permissions, so a second call changes contents alone.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A fatal assertion in a helper function leaves this function but not the test that called it;
    // the failure is still reported against that test.
    ASSERT_GE(descriptor, 0) << relative.constData();
    ASSERT_EQ(::write(descriptor, contents.constData(), size_t(contents.size())), contents.size());
    ::close(descriptor);
}

// Line types as letters: c context, + added, - deleted, \ no newline marker.
QByteArray lineTypes(const ZODivDiffChunk& chunk)
{
    // One letter per line in chunk order, so a whole chunk compares as one string. Replacing an
    // unterminated `b` by a terminated `c` after an unchanged `a` gives `c-\+`: the marker follows
    // the line it belongs to.
    QByteArray types;
    for (const ZODivDiffChunkLine& line : chunk.lines())
        types += line.isContextLine() ? 'c' : line.isAddedLine() ? '+' : line.isDeletedLine() ? '-' : '\\';
    return types;
}

// Looks up by the new path and gives the first match; a status of 0 accepts whatever status is
// there. The pointer leads into `diffs`, so it holds as long as that list lives unchanged, and
// null means no such file.
const ZODivDiff* diffWithPath(const QList<ZODivDiff>& diffs, const QByteArray& path, char status = 0)
{
    for (const ZODivDiff& diff : diffs) {
        if (diff.filePathBytes() == path && (status == 0 || diff.status() == status))
            return &diff;
    }
    return nullptr;
}

class ZODivDiffCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = m_folder.makeRepository();
        m_repository = ZODivRepository::repositoryWithPath(m_path);
    }
    QString m_path;
    TemporaryRepository m_folder;
    ZODivRepository m_repository;
};

QByteArray numberedLines(int count, int changedLine = 0, const QByteArray& change = {})
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += (i == changedLine ? change : "line " + QByteArray::number(i)) + '\n';
    return text;
}

} // namespace

// The first commit lays down the old state and the second makes one change of each kind, so a
// single read of HEAD has to keep them all apart. The table then gives what each file should read
// as.
TEST_F(ZODivDiffCommandsTest, aCommitOfEveryKindOfChangeParsesPathsStatusesModesAndLines)
{
    // The byte E9 followed by a space is not valid UTF-8, so this name survives just as long as
    // paths are handled as bytes.
    const QByteArray nonUTF8 = "caf\xe9 name";
    writeBytes(m_path, "three places.txt", numberedLines(30));
    writeBytes(m_path, "to rename", numberedLines(25));
    writeBytes(m_path, "copy source", numberedLines(20));
    writeBytes(m_path, "mode only", "x\n");
    writeBytes(m_path, "deleted", "gone\n");
    writeBytes(m_path, "type change", "target\n");
    writeBytes(m_path, "crlf", "one\r\ntwo\r\n");
    writeBytes(m_path, "no newline", "a\nb");
    writeBytes(m_path, nonUTF8, "old \xff\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "before"}, "repo");

    QByteArray threePlaces = numberedLines(30, 2, "two");
    threePlaces.replace("line 15\n", "fifteen\n").replace("line 28\n", "twenty-eight\n");
    writeBytes(m_path, "three places.txt", threePlaces);
    m_folder.git({"mv", "to rename", "renamed"}, "repo");
    // git's ordinary copy detection takes as sources just files changed in the same commit, so the
    // source is edited too. `copied` holds its old contents and thus has no chunk of its own.
    writeBytes(m_path, "copy source", numberedLines(20, 20, "changed"));
    writeBytes(m_path, "copied", numberedLines(20));
    QFile(m_path + "/mode only").setPermissions(QFile::permissions(m_path + "/mode only") | QFile::ExeOwner);
    QFile::remove(m_path + "/deleted");
    // The path stays and turns from a regular file into a link. In a patch git writes that as a
    // deletion and a creation, which are expected here as one diff of status `T` with two chunks,
    // `-` and `+\`.
    QFile::remove(m_path + "/type change");
    QFile::link("three places.txt", m_path + "/type change");
    QFile::link("renamed", m_path + "/a link");
    writeBytes(m_path, "new empty", "");
    // The explicit length is needed because the data begins with a NUL, at which a plain C string
    // would end.
    writeBytes(m_path, "binary", QByteArray("\x00\x01\x02", 3));
    writeBytes(m_path, "name with\nnewline", "n\n");
    writeBytes(m_path, "-leading dash", "d\n");
    writeBytes(m_path, "crlf", "one\r\nTWO\r\n");
    writeBytes(m_path, "no newline", "a\nc\n");
    // A carriage return and the separator U+2028 stand inside lines here. Just `\n` ends a line of
    // a patch, so two added lines are expected, not four.
    writeBytes(m_path, "inner breaks", "cr\rinside\nu\xe2\x80\xa8sep\n");
    writeBytes(m_path, nonUTF8, "new \xfe\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "after"}, "repo");

    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsForCommit(m_repository, "HEAD", {}, {}, &error);
    ASSERT_TRUE(diffs) << (error ? error->debugDescription().toStdString() : "");

    // A mode of 0 stands for the side on which the file does not exist: the old side of an added
    // file, the new side of a deleted one. A rename, a copy or a change of mode alone has no
    // chunks.
    struct Case {
        QByteArray path;
        char status;
        QByteArray oldPath;
        quint32 originalMode;
        quint32 mode;
        QList<QByteArray> chunkLineTypes;
    };
    // Modes are octal as git writes them: 0100644 is a regular file, 0100755 an executable one and
    // 0120000 a link. A link's blob is its target without a line break, hence the marker after its
    // added line.
    const QList<Case> cases = {
        {"three places.txt", 'M', "three places.txt", 0100644, 0100644, {"c-+ccc", "ccc-+ccc", "ccc-+cc"}},
        {"renamed", 'R', "to rename", 0100644, 0100644, {}},
        {"copied", 'C', "copy source", 0100644, 0100644, {}},
        {"copy source", 'M', "copy source", 0100644, 0100644, {"ccc-+"}},
        {"mode only", 'M', "mode only", 0100644, 0100755, {}},
        {"deleted", 'D', "deleted", 0100644, 0, {"-"}},
        {"new empty", 'A', "new empty", 0, 0100644, {}},
        {"a link", 'A', "a link", 0, 0120000, {"+\\"}},
        {"type change", 'T', "type change", 0100644, 0120000, {"-", "+\\"}},
        {"name with\nnewline", 'A', "name with\nnewline", 0, 0100644, {"+"}},
        {"-leading dash", 'A', "-leading dash", 0, 0100644, {"+"}},
        {"crlf", 'M', "crlf", 0100644, 0100644, {"c-+"}},
        {"no newline", 'M', "no newline", 0100644, 0100644, {"c-\\+"}},
        {"inner breaks", 'A', "inner breaks", 0, 0100644, {"++"}},
        {nonUTF8, 'M', nonUTF8, 0100644, 0100644, {"-+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ZODivDiff* diff = diffWithPath(*diffs, c.path, c.status);
        // The list of what was read is built just when the assertion fails, since googletest
        // evaluates the streamed message in that case alone.
        ASSERT_TRUE(diff) << [&] {
            QByteArray all;
            for (const ZODivDiff& d : *diffs)
                all += d.status() + d.oldFilePathBytes() + "->" + d.filePathBytes() + "; ";
            return all.toStdString();
        }();
        EXPECT_EQ(diff->oldFilePathBytes(), c.oldPath);
        EXPECT_EQ(diff->originalFileMode(), c.originalMode);
        EXPECT_EQ(diff->fileMode(), c.mode);
        // This has to be fatal: the loop below indexes the chunks read by the count that was
        // expected.
        ASSERT_EQ(diff->chunks().size(), c.chunkLineTypes.size());
        for (qsizetype i = 0; i < c.chunkLineTypes.size(); ++i)
            EXPECT_EQ(lineTypes(diff->chunks()[i]), c.chunkLineTypes[i]) << "chunk " << i;
    }
    EXPECT_TRUE(diffWithPath(*diffs, "binary")->isBinary());
    EXPECT_EQ(diffWithPath(*diffs, "renamed")->fileStatusSimilarityIndex(), 100);
    // The one more is `binary`, checked by itself above because it has no lines to compare. With
    // every case found, an equal count also rules out files listed twice or in excess.
    EXPECT_EQ(diffs->size(), cases.size() + 1);

    const ZODivDiff& threePlacesDiff = *diffWithPath(*diffs, "three places.txt");
    EXPECT_EQ(threePlacesDiff.linesAdded(), 3);
    EXPECT_EQ(threePlacesDiff.linesDeleted(), 3);
    const ZODivDiffChunk& second = threePlacesDiff.chunks()[1];
    EXPECT_EQ(second.fileRanges(), (QList<ZODivLineRange>{{12, 7}, {12, 7}}));
    EXPECT_EQ(second.lines()[3].lineNumbers(), (QList<qint64>{15, 0}));
    EXPECT_EQ(second.lines()[4].lineNumbers(), (QList<qint64>{0, 15}));
    EXPECT_EQ(second.lines()[5].lineNumbers(), (QList<qint64>{16, 16}));
    EXPECT_EQ(second.lines()[4].content(), "fifteen");
    EXPECT_TRUE(second.rawChunk().startsWith("@@ -12,7 +12,7 @@"));
    // Addresses are compared, not values: the lookup must return the line held by this chunk, not
    // an equal copy of it.
    EXPECT_EQ(second.deletedChunkLineForLineNumber(15), &second.lines()[3]);
    EXPECT_EQ(second.addedChunkLineForLineNumber(15), &second.lines()[4]);

    const ZODivDiffChunk& crlf = diffWithPath(*diffs, "crlf")->chunks()[0];
    EXPECT_EQ(crlf.lines()[2].content(), "TWO");
    // The text to show drops the carriage return of a CRLF ending, while the raw bytes keep it, as
    // a patch made from them needs it to match the file.
    EXPECT_EQ(crlf.lines()[2].rawContent(), "TWO\r");

    // A line break inside a line stays inside it: the n-th line of the content is lines[n].
    const ZODivDiffChunk& breaks = diffWithPath(*diffs, "inner breaks")->chunks()[0];
    EXPECT_EQ(breaks.lines()[0].content(), "cr\rinside");
    EXPECT_EQ(breaks.lines()[1].content(), QString::fromUtf8("u\xe2\x80\xa8sep"));

    const ZODivDiffChunk& bytes = diffWithPath(*diffs, nonUTF8)->chunks()[0];
    EXPECT_EQ(bytes.lines()[1].rawContent(), "new \xfe");
    // The byte FE cannot occur in UTF-8, so the line is read as Latin-1, where it is U+00FE; that
    // character is the two bytes C3 BE in the expected text.
    EXPECT_EQ(bytes.lines()[1].content(), QString::fromUtf8("new \xc3\xbe"));

    // Summaries of the same commit count the same lines, and their chunks read later are the same.
    const auto summaries = ZODivDiffCommands::diffsForCommit(
        m_repository, "HEAD", {}, {{QString::fromLatin1(ZODivDiffOptionReadsSummaries), true}}, &error);
    ASSERT_TRUE(summaries);
    ASSERT_EQ(summaries->size(), diffs->size());
    // Pairing by index also checks that both reads list the files in the same order.
    for (qsizetype i = 0; i < diffs->size(); ++i) {
        const ZODivDiff& full = (*diffs)[i];
        const ZODivDiff& summary = (*summaries)[i];
        SCOPED_TRACE(full.filePathBytes().toStdString());
        EXPECT_TRUE(summary.isSummary());
        EXPECT_TRUE(summary.chunks().isEmpty());
        EXPECT_EQ(summary.filePathBytes(), full.filePathBytes());
        EXPECT_EQ(summary.status(), full.status());
        EXPECT_EQ(summary.isBinary(), full.isBinary());
        EXPECT_EQ(summary.linesAdded(), full.linesAdded());
        EXPECT_EQ(summary.linesDeleted(), full.linesDeleted());
        // A summary carries counts but no chunks. Filling it in must give the same raw diff and
        // chunks as the full read, or the parts of one file would differ with the way it was
        // opened.
        const ZODivDiff read = ZODivDiffParser::diffWithChunks(summary);
        EXPECT_FALSE(read.isSummary());
        EXPECT_EQ(read.rawDiff(), full.rawDiff());
        ASSERT_EQ(read.chunks().size(), full.chunks().size());
        for (qsizetype chunk = 0; chunk < full.chunks().size(); ++chunk) {
            EXPECT_EQ(read.chunks()[chunk].rawChunk(), full.chunks()[chunk].rawChunk());
            EXPECT_EQ(lineTypes(read.chunks()[chunk]), lineTypes(full.chunks()[chunk]));
        }
        EXPECT_EQ(read.linesAdded(), full.linesAdded());
    }
}

TEST_F(ZODivDiffCommandsTest, aChunkRebuiltFromTheModelOfANonUTF8FileAppliesToTheIndex)
{
    // E9 and EF are not UTF-8 here. The second line stays unchanged and becomes context, so a
    // chunk written back from decoded text would hold other bytes than the index and fail to
    // apply.
    writeBytes(m_path, "latin1", "caf\xe9\nna\xefve\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "latin1"}, "repo");
    writeBytes(m_path, "latin1", "caf\xe9!\nna\xefve\n");

    ErrorPtr error;
    const auto diffs =
        ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {"latin1"}, {}, &error);
    ASSERT_TRUE(diffs && diffs->size() == 1);
    const ZODivDiff& diff = diffs->first();
    // What stands before the first `@@` is the file header. `git apply` needs it in front of the
    // chunk to know which file the chunk belongs to.
    const QByteArray header = diff.rawDiff().left(diff.rawDiff().indexOf("@@"));
    QProcess apply;
    apply.setWorkingDirectory(m_path);
    // `--cached` tries the patch against the index rather than the working tree, and `--check`
    // tells whether it would apply without writing anything.
    apply.start("git", {"apply", "--cached", "--check", "-"});
    apply.write(header + diff.chunks().first().rawChunk());
    // git reads the patch from standard input up to its end; left open, the channel would keep it
    // waiting and the wait below would run out.
    apply.closeWriteChannel();
    ASSERT_TRUE(apply.waitForFinished());
    EXPECT_EQ(apply.exitCode(), 0) << apply.readAllStandardError().constData();
}

TEST_F(ZODivDiffCommandsTest, eachLineReadsAsUTF8OrElseAsLatin1)
{
    writeBytes(m_path, "mixed", "1\n2\nold\n}\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "mixed"}, "repo");
    // The literal is split before `e` because a hexadecimal escape takes every hex digit that
    // follows: written in one piece, `\x9fe` would be a single escape too large for a byte.
    writeBytes(m_path, "mixed",
               "1\n2\nna\xefve\r\nGr\xc3\xb6\xc3\x9f"
               "e\n}\n");

    ErrorPtr error;
    // One line of context puts `2` at index 0, the deleted `old` at 1, the two added lines at 2
    // and 3, and the closing brace at 4. The indices in the table below rest on this.
    const auto diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(
        m_repository, {"mixed"}, {{QString::fromLatin1(ZODivDiffOptionContextLines), 1U}}, &error);
    ASSERT_TRUE(diffs && diffs->size() == 1);
    const ZODivDiffChunk& chunk = diffs->first().chunks().first();
    // The encoding is chosen line by line. The lone EF at index 2 reads as Latin-1, while index 3
    // is valid UTF-8 and stays as it is; one choice for the whole file would garble one of the
    // two.
    const struct {
        qsizetype line;
        const char* content;
    } cases[] = {
        {1, "old"},
        {2, "na\xc3\xafve"},
        {3, "Gr\xc3\xb6\xc3\x9f"
            "e"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chunk.lines()[c.line].content(), QString::fromUtf8(c.content)) << c.line;
    EXPECT_EQ(chunk.lines()[2].rawContent(), "na\xefve\r");
}

TEST_F(ZODivDiffCommandsTest, mergesDiffAgainstTheirFirstParentUnlessCombinedIsAsked)
{
    writeBytes(m_path, "f", numberedLines(9));
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "base"}, "repo");
    m_folder.git({"checkout", "-q", "-b", "side"}, "repo");
    writeBytes(m_path, "f", numberedLines(9, 2, "two"));
    m_folder.git({"commit", "-q", "-am", "side"}, "repo");
    m_folder.git({"checkout", "-q", "main"}, "repo");
    writeBytes(m_path, "f", numberedLines(9, 8, "eight"));
    m_folder.git({"commit", "-q", "-am", "main"}, "repo");
    // A line changed by the merge itself, besides the side's line it brought in.
    m_folder.git({"merge", "-q", "--no-commit", "side"}, "repo");
    writeBytes(m_path, "f", numberedLines(9, 2, "two").replace("line 8", "eight").replace("line 5", "five"));
    m_folder.git({"commit", "-q", "-am", "merge"}, "repo");

    struct Case {
        const char* optionKey;
        int parents;
        qsizetype numberOfRanges;
    };
    // Ranges number one more than the parents: an ordinary chunk has an old and a new one, a
    // combined chunk of two parents has two old and one new. The null key passes no option and
    // must read like the first-parent option.
    for (const Case& c : {Case{nullptr, 1, 2}, Case{ZODivDiffOptionMergeCommitsFirstParent, 1, 2},
                          Case{ZODivDiffOptionMergeCommitsMergedFilePaths, 2, 3}}) {
        SCOPED_TRACE(c.optionKey ? c.optionKey : "none");
        QVariantMap options;
        if (c.optionKey)
            options.insert(c.optionKey, true);
        ErrorPtr error;
        const auto diffs = ZODivDiffCommands::diffsForCommit(m_repository, "HEAD", {}, options, &error);
        ASSERT_TRUE(diffs);
        ASSERT_EQ(diffs->size(), 1);
        EXPECT_EQ(diffs->first().numberOfParents(), c.parents);
        ASSERT_FALSE(diffs->first().chunks().isEmpty());
        const ZODivDiffChunk& chunk = diffs->first().chunks().first();
        EXPECT_EQ(chunk.fileRanges().size(), c.numberOfRanges);
        // In a combined chunk too, each line carries a number for every parent and one for the
        // result, so the columns line up with the ranges of the chunk.
        for (const ZODivDiffChunkLine& line : chunk.lines())
            EXPECT_EQ(line.lineNumbers().size(), c.numberOfRanges);
    }
}

TEST_F(ZODivDiffCommandsTest, optionsSetContextAndWhitespaceAndRangesAndWorkingCopyDiffsWork)
{
    writeBytes(m_path, "f", numberedLines(200));
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "base"}, "repo");
    writeBytes(m_path, "f", numberedLines(200, 100, "hundred"));
    m_folder.git({"commit", "-q", "-am", "change"}, "repo");

    for (const auto& [context, lines] : {std::pair{1, 4}, std::pair{7, 16}, std::pair{100000, 201}}) {
        ErrorPtr error;
        const auto diffs = ZODivDiffCommands::diffsByComparingRevisions(
            m_repository, "HEAD~1", "HEAD", {"f"}, {{ZODivDiffOptionContextLines, quint64(context)}}, &error);
        ASSERT_TRUE(diffs);
        EXPECT_EQ(diffs->first().chunks().first().lines().size(), lines) << context;
    }

    ErrorPtr error;
    const auto range =
        ZODivDiffCommands::diffsForRevisionRange(m_repository, "HEAD~1", "HEAD", {}, {}, &error);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->size(), 1);

    writeBytes(m_path, "f", numberedLines(200, 100, "hundred  ").replace("line 5\n", "line  5\n"));
    const QVariantMap ignoring{{ZODivDiffOptionIgnoreWhitespaceChanges, true}};
    const auto unstaged =
        ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {}, ignoring, &error);
    ASSERT_TRUE(unstaged);
    // The file is still listed when its edits are ignored; it has no chunks then, so a caller
    // cannot take a listed file to have lines to show.
    ASSERT_EQ(unstaged->size(), 1);
    EXPECT_TRUE(unstaged->first().chunks().isEmpty());

    m_folder.git({"add", "f"}, "repo");
    const auto staged = ZODivDiffCommands::diffsByComparingIndexToHEAD(m_repository, {"f"}, {}, &error);
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->first().chunks().size(), 2);

    writeBytes(m_path, "untracked file", "one\ntwo\n");
    const auto untracked =
        ZODivDiffCommands::diffsForUntrackedFile(m_repository, "untracked file", {}, &error);
    ASSERT_TRUE(untracked);
    ASSERT_EQ(untracked->size(), 1);
    EXPECT_TRUE(untracked->first().isFileStatusAdded());
    EXPECT_EQ(lineTypes(untracked->first().chunks().first()), "++");
}

// An untracked link reads as a new link holding its target, whatever it points at: --no-index
// followed a link to a folder, failed on "<link>/null" and gave no patch, read as no change.
TEST_F(ZODivDiffCommandsTest, anUntrackedLinkReadsAsANewLinkToItsTargetAndLeavesTheIndexAlone)
{
    ASSERT_TRUE(QDir(m_path).mkdir(QStringLiteral("folder")));
    writeBytes(m_path, "folder/inside", "x\n");
    writeBytes(m_path, "file", "y\n");
    // Taken before any link exists. Each round removes its link again before comparing, so a
    // difference can come just from what the round left behind, such as an entry in the index.
    const RepositoryFingerprint before = RepositoryFingerprint::of(m_path);
    // A link to a folder, one to a file and one to nothing must read alike, since what git stores
    // is the text of the target, not what it leads to.
    for (const auto& [link, target] :
         {std::pair{"to folder", "folder"}, {"to file", "file"}, {"dangling", "gone"}}) {
        ASSERT_TRUE(
            QFile::link(QString::fromLatin1(target), QDir(m_path).filePath(QString::fromLatin1(link))));
        ErrorPtr error;
        const auto diffs = ZODivDiffCommands::diffsForUntrackedFile(m_repository, link, {}, &error);
        ASSERT_TRUE(diffs) << link << (error ? error->debugDescription().toStdString() : std::string());
        ASSERT_EQ(diffs->size(), 1) << link;
        const ZODivDiff& diff = diffs->first();
        EXPECT_EQ(diff.filePathBytes(), QByteArray(link));
        EXPECT_TRUE(diff.isFileStatusAdded()) << link;
        EXPECT_EQ(diff.fileMode(), 0120000) << link;
        ASSERT_EQ(diff.chunks().size(), 1) << link;
        EXPECT_EQ(lineTypes(diff.chunks().first()), "+\\") << link;
        EXPECT_EQ(diff.chunks().first().lines().first().rawContent(), QByteArray(target)) << link;
        if (QByteArray(link) == "to folder") {
            // Its chunk stages the link as shown.
            ASSERT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                            .applyPatch(diff.patchForChunkAtIndex(0, false), 1, &error));
            EXPECT_TRUE(m_folder.git({"ls-files", "-s", "--", "to folder"}, "repo").startsWith("120000 "));
            // `:to folder` names the blob in the index. It must hold the bare target with no line
            // break, which is what the marker line in the patch says.
            EXPECT_EQ(m_folder.git({"cat-file", "blob", ":to folder"}, "repo"), "folder");
            // Staging was this round's own doing, so the entry is taken out again before the
            // fingerprints are compared.
            m_folder.git({"rm", "-q", "--cached", "--", "to folder"}, "repo");
        }
        QFile::remove(QDir(m_path).filePath(QString::fromLatin1(link)));
        EXPECT_EQ(RepositoryFingerprint::of(m_path), before) << link;
    }
}

// Settings of the user's that change how git writes a patch leave what is read as it was: a blank
// context line written as an empty line (diff.suppressBlankEmpty) ended the chunk there.
TEST_F(ZODivDiffCommandsTest, theUsersPatchSettingsLeaveTheDiffAsRead)
{
    writeBytes(m_path, "f", "one\n\ntwo\n\nthree\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "base"}, "repo");
    writeBytes(m_path, "f", "one\n\nTWO\n\nthree\n");
    ErrorPtr error;
    const auto unchanged =
        ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {}, {}, &error);
    ASSERT_TRUE(unchanged);
    ASSERT_EQ(unchanged->size(), 1);
    ASSERT_EQ(lineTypes(unchanged->first().chunks().first()), "cc-+cc");
    // Each setting would alter the text git prints or replace it: the prefixes of the paths,
    // colour codes among the lines, or a command run in place of git's own diff, here `false`,
    // which prints nothing and fails.
    for (const auto& [key, value] : {std::pair{"diff.suppressBlankEmpty", "true"},
                                     {"diff.noprefix", "true"},
                                     {"diff.mnemonicPrefix", "true"},
                                     {"color.ui", "always"},
                                     {"diff.external", "false"},
                                     {"diff.relative", "true"}}) {
        m_folder.git({"config", key, value}, "repo");
        const auto diffs =
            ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(m_repository, {}, {}, &error);
        // Unset straight after the read, so the next key is tried alone and a difference points to
        // one setting.
        m_folder.git({"config", "--unset", key}, "repo");
        ASSERT_TRUE(diffs) << key;
        ASSERT_EQ(diffs->size(), 1) << key;
        ASSERT_EQ(diffs->first().chunks().size(), 1) << key;
        EXPECT_EQ(diffs->first().chunks().first().rawChunk(), unchanged->first().chunks().first().rawChunk())
            << key;
        EXPECT_EQ(lineTypes(diffs->first().chunks().first()), "cc-+cc") << key;
    }
}

// A context the user exported for their own diffs (GIT_DIFF_OPTS) overrode the one asked for: the
// diff showed none, and its chunk did not apply.
TEST_F(ZODivDiffCommandsTest, theContextAskedForHoldsOverTheUsersExportedDiffOptionsAndItsChunkStages)
{
    writeBytes(m_path, "f", numberedLines(20));
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "base"}, "repo");
    writeBytes(m_path, "f", numberedLines(20, 5, "five").replace("line 15\n", "fifteen\n"));
    // Lives until the end of the test, so the staging below runs under the variable as well as the
    // diff.
    const ScopedEnvironmentVariable exported("GIT_DIFF_OPTS", "--unified=0");
    ErrorPtr error;
    const auto diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(
        m_repository, {}, {{ZODivDiffOptionContextLines, 2}}, &error);
    ASSERT_TRUE(diffs);
    ASSERT_EQ(diffs->size(), 1);
    ASSERT_EQ(diffs->first().chunks().size(), 2);
    EXPECT_EQ(lineTypes(diffs->first().chunks().first()), "cc-+cc");
    ASSERT_TRUE(ZODivWorkingTreeManager::workingTreeManagerWithRepository(m_repository)
                    .applyPatch(diffs->first().patchForChunkAtIndex(1, false), 1, &error))
        << (error ? error->debugDescription().toStdString() : std::string());
    EXPECT_TRUE(m_folder.git({"cat-file", "blob", ":f"}, "repo").contains("fifteen\n"));
    EXPECT_TRUE(m_folder.git({"cat-file", "blob", ":f"}, "repo").contains("line 5\n"));
}

TEST_F(ZODivDiffCommandsTest, aDiffPastTheLimitStopsWithItsHeaderAndTheOptionReadsItWhole)
{
    QByteArray big;
    for (int i = 0; i < ZODivDiffCommands::maximumNumberOfLines + 10; ++i)
        big += QByteArray::number(i) + '\n';
    // This name sorts before `big`, so the small file is read in full before the large one reaches
    // the limit; stopping there must not cost the files already read.
    writeBytes(m_path, "a small", "s\n");
    writeBytes(m_path, "big", big);
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "big"}, "repo");

    ErrorPtr error;
    const auto limited = ZODivDiffCommands::diffsForCommit(m_repository, "HEAD", {}, {}, &error);
    ASSERT_TRUE(limited);
    ASSERT_EQ(limited->size(), 2);
    EXPECT_FALSE(diffWithPath(*limited, "a small")->isTooLarge());
    EXPECT_EQ(diffWithPath(*limited, "a small")->chunks().size(), 1);
    EXPECT_TRUE(diffWithPath(*limited, "big")->isTooLarge());
    EXPECT_TRUE(diffWithPath(*limited, "big")->chunks().isEmpty());

    // Limiting the read to `big` makes it the first diff of the list, and the option lifts the
    // limit, so the count below is that of all its lines.
    const auto whole = ZODivDiffCommands::diffsForCommit(m_repository, "HEAD", {"big"},
                                                         {{ZODivDiffOptionShowsLargeDiffs, true}}, &error);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->first().isTooLarge());
    EXPECT_EQ(whole->first().linesAdded(), ZODivDiffCommands::maximumNumberOfLines + 10);

    // git counts the lines of what is too large to read, renames under their new path, binaries not.
    m_folder.git({"mv", "big", "big moved"}, "repo");
    writeBytes(m_path, "big moved", big + "one more\n");
    writeBytes(m_path, "a binary", QByteArray("\0\1\2", 3));
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "moved"}, "repo");
    // Both the old and the new name are given: git narrows the files to these paths before it
    // pairs renames, so without `big` the moved file would count as wholly added instead of by its
    // one new line.
    const auto counts = ZODivDiffCommands::lineCountsForCommit(m_repository, "HEAD",
                                                               {"big moved", "big", "a binary"}, {}, &error);
    ASSERT_TRUE(counts) << (error ? error->debugDescription().toStdString() : std::string());
    // One key is expected from three paths: the old name is folded into the new one, and a binary
    // file has no lines to count.
    EXPECT_EQ(counts->keys(), QList<QByteArray>{"big moved"});
    EXPECT_EQ(counts->value("big moved").added, 1);
    EXPECT_EQ(counts->value("big moved").deleted, 0);
}

TEST_F(ZODivDiffCommandsTest, badRevisionsAndBareRepositoriesFailWithClearErrors)
{
    ErrorPtr error;
    // The text begins with a dash and would be an option to git, one that writes a file. It has to
    // be refused as a revision, with an error of this domain.
    EXPECT_FALSE(ZODivDiffCommands::diffsForCommit(m_repository, "--output=/tmp/x", {}, {}, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), ZODivErrorDomain);

    const ZODivRepository bare =
        ZODivRepository::repositoryWithPath(m_folder.makeRepository(RepositoryState::Bare, "bare"));
    error.reset();
    EXPECT_FALSE(ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(bare, {}, {}, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::NoWorkingCopy));
    // A commit's diff compares stored objects and needs no working tree, so the bare repository
    // that was just refused can still answer this one.
    EXPECT_TRUE(ZODivDiffCommands::diffsForCommit(bare, "HEAD", {}, {}, &error));
}

// A space alone needs no quotes. A control character, quote or backslash puts the whole path in
// quotes with escapes, and each byte beyond ASCII becomes three octal digits: C3 is 303 and A9 is
// 251, so one accented letter takes two escapes.
TEST(ZODivDiffParser, quotesPathsAsGitWritesThemInHeaders)
{
    EXPECT_EQ(ZODivDiffParser::quotedPath("a/plain name"), "a/plain name");
    EXPECT_EQ(ZODivDiffParser::quotedPath("a/new\nline\t\"q\"\\"), "\"a/new\\nline\\t\\\"q\\\"\\\\\"");
    EXPECT_EQ(ZODivDiffParser::quotedPath("caf\xc3\xa9"), "\"caf\\303\\251\"");
}

TEST_F(ZODivDiffCommandsTest, aWorkingTreeDiffLeavesTheIndexAloneAndShowsNoFileWhoseStatDataAloneChanged)
{
    for (const char* name : {"same", "changed", "mode"})
        writeBytes(m_path, name, "text\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "files"}, "repo");
    // New times on every file, new contents or mode on two: git's index refresh would rewrite the
    // index, and a staging command running beside the diff found index.lock taken.
    writeBytes(m_path, "same", "text\n");
    writeBytes(m_path, "changed", "other text\n");
    QFile::setPermissions(m_path + "/mode", QFile::permissions(m_path + "/mode") | QFile::ExeOwner);
    // A minute ahead, so the time surely differs from the one in the index even when the commit
    // and the rewriting fall within the same tick of the clock.
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    for (const char* name : {"same", "changed", "mode"}) {
        QFile file(m_path + '/' + name);
        // Opened for reading and writing because setting the time needs an open file, while
        // opening for writing alone would truncate it and change its contents.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(later, QFileDevice::FileModificationTime));
    }
    QFile index(m_path + "/.git/index");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray indexBefore = index.readAll();
    // Closed so that opening it again below reads from the start, and so sees whatever is then at
    // this path, even if a new file was put in its place.
    index.close();

    for (const bool ignoresWhitespace : {false, true}) {
        ErrorPtr error;
        const auto diffs = ZODivDiffCommands::diffsByComparingWorkingTreeToIndex(
            m_repository, {}, {{ZODivDiffOptionIgnoreWhitespaceChanges, ignoresWhitespace}}, &error);
        ASSERT_TRUE(diffs) << (error ? error->debugDescription().toStdString() : std::string());
        EXPECT_TRUE(diffWithPath(*diffs, "changed"));
        EXPECT_TRUE(diffWithPath(*diffs, "mode"));
        // Whitespace ignored, a file whose change reads as nothing is git's own answer either way.
        if (!ignoresWhitespace) {
            EXPECT_FALSE(diffWithPath(*diffs, "same"));
        }
    }
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    // Comparing all bytes catches a refresh too: that would change recorded times and sizes while
    // the entries themselves stayed the same.
    EXPECT_EQ(index.readAll(), indexBefore);
}

// Without patches the files of two revisions or of a range read as with them: the same paths,
// statuses, modes and counts (git's), binaries marked; also past what a patch read takes in.
TEST_F(ZODivDiffCommandsTest, summariesReadEveryFileAsThePatchesDoWithGitsCounts)
{
    const QByteArray nonUTF8 = "caf\xe9 name";
    writeBytes(m_path, "edited", numberedLines(30));
    writeBytes(m_path, "to rename", numberedLines(25));
    writeBytes(m_path, "mode only", "x\n");
    writeBytes(m_path, "deleted", "gone\nnow\n");
    writeBytes(m_path, "binary", QByteArray("\x00\x01\x02", 3));
    writeBytes(m_path, nonUTF8, "old\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "before"}, "repo");

    writeBytes(m_path, "edited", numberedLines(30, 2, "two").replace("line 20\n", ""));
    m_folder.git({"mv", "to rename", "renamed"}, "repo");
    QFile(m_path + "/mode only").setPermissions(QFile::permissions(m_path + "/mode only") | QFile::ExeOwner);
    QFile::remove(m_path + "/deleted");
    writeBytes(m_path, "binary", QByteArray("\x00\x03\x04", 3));
    writeBytes(m_path, "name with\nnewline", "n\n");
    writeBytes(m_path, "-leading dash", "d\nd\n");
    // git separates fields with tabs in its raw and count listings, so a tab inside a name, like
    // the line break above, shows whether names are told apart from separators.
    writeBytes(m_path, "tab\tname", "t\n");
    writeBytes(m_path, nonUTF8, "new\nlines\n");
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "after"}, "repo");

    ErrorPtr error;
    // HEAD has a single parent here, so its own diff, the comparison of `HEAD~1` with `HEAD` and
    // the range between them cover the same nine files and can be held against each other.
    const auto patches = ZODivDiffCommands::diffsForCommit(m_repository, "HEAD", {}, {}, &error);
    ASSERT_TRUE(patches);
    const auto revisions = ZODivDiffCommands::summariesByComparingRevisions(m_repository, "HEAD~1", "HEAD", {}, {}, &error);
    ASSERT_TRUE(revisions) << (error ? error->debugDescription().toStdString() : std::string());
    const auto range = ZODivDiffCommands::summariesForRevisionRange(m_repository, "HEAD~1", "HEAD", {}, {}, &error);
    ASSERT_TRUE(range) << (error ? error->debugDescription().toStdString() : std::string());
    ASSERT_EQ(patches->size(), 9);
    // Both kinds of summaries go through the same checks; pointers spare a copy of the lists, and
    // the index again demands the same order as the patches.
    for (const QList<ZODivDiff>* summaries : {&*revisions, &*range}) {
        ASSERT_EQ(summaries->size(), patches->size());
        for (qsizetype index = 0; index < patches->size(); ++index) {
            const ZODivDiff& patch = patches->at(index);
            const ZODivDiff& summary = summaries->at(index);
            SCOPED_TRACE(patch.filePathBytes().toStdString());
            EXPECT_TRUE(summary.isSummary());
            EXPECT_EQ(summary.filePathBytes(), patch.filePathBytes());
            EXPECT_EQ(summary.oldFilePathBytes(), patch.oldFilePathBytes());
            EXPECT_EQ(summary.status(), patch.status());
            EXPECT_EQ(summary.fileMode(), patch.fileMode());
            EXPECT_EQ(summary.originalFileMode(), patch.originalFileMode());
            EXPECT_EQ(summary.isBinary(), patch.isBinary());
            EXPECT_EQ(summary.linesAdded(), patch.linesAdded());
            EXPECT_EQ(summary.linesDeleted(), patch.linesDeleted());
        }
    }
    const auto edited = ZODivDiffCommands::summariesForRevisionRange(m_repository, "HEAD~1", "HEAD", {"edited"}, {}, &error);
    ASSERT_TRUE(edited);
    ASSERT_EQ(edited->size(), 1);
    EXPECT_EQ(edited->first().linesAdded(), 1);
    EXPECT_EQ(edited->first().linesDeleted(), 2);

    // Patches past the limit are not read; the summary still counts them.
    writeBytes(m_path, "big", numberedLines(int(ZODivDiffCommands::maximumNumberOfLines) + 10));
    m_folder.git({"add", "-A"}, "repo");
    m_folder.git({"commit", "-q", "-m", "big"}, "repo");
    const auto big = ZODivDiffCommands::summariesByComparingRevisions(m_repository, "HEAD~1", "HEAD", {}, {}, &error);
    ASSERT_TRUE(big);
    ASSERT_EQ(big->size(), 1);
    EXPECT_EQ(big->first().linesAdded(), ZODivDiffCommands::maximumNumberOfLines + 10);
    EXPECT_FALSE(ZODivDiffCommands::summariesForRevisionRange(m_repository, "--output=x", "HEAD", {}, {}, &error));
}

// A submodule's pointer moved within a range shows whatever "diff.ignoreSubmodules" says: git diff
// followed it for a range (a pull request's files), where a commit's and two revisions' did not.
TEST_F(ZODivDiffCommandsTest, aRangeListsTheSubmodulePointerItMovesUnderIgnoreSubmodules)
{
    // The repository's own HEAD serves as the submodule's commit. git does not look up what a
    // pointer of mode 160000 names, so no submodule has to exist to record one in the index.
    const QString base = QString::fromLatin1(m_folder.git({"rev-parse", "HEAD"}, "repo").trimmed());
    m_folder.git({"update-index", "--add", "--cacheinfo", "160000," + base + ",lib"}, "repo");
    m_folder.git({"commit", "-q", "-m", "Add lib"}, "repo");
    for (const char* value : {"all", "dirty", "untracked", "none"}) {
        SCOPED_TRACE(value);
        // Each round overwrites the value of the last. `all` is the one that hides a moved pointer
        // from an ordinary diff; the other values must give the same single file.
        m_folder.git({"config", "diff.ignoreSubmodules", value}, "repo");
        ErrorPtr error;
        const auto diffs =
            ZODivDiffCommands::diffsForRevisionRange(m_repository, base, "HEAD", {}, {}, &error);
        ASSERT_TRUE(diffs) << (error ? error->debugDescription().toStdString() : "");
        ASSERT_EQ(diffs->size(), 1);
        EXPECT_EQ(diffs->first().filePathBytes(), "lib");
        EXPECT_TRUE(diffs->first().isSubmodule());
        const auto summaries =
            ZODivDiffCommands::summariesForRevisionRange(m_repository, base, "HEAD", {}, {}, &error);
        ASSERT_TRUE(summaries) << (error ? error->debugDescription().toStdString() : "");
        ASSERT_EQ(summaries->size(), 1);
        EXPECT_EQ(summaries->first().filePathBytes(), "lib");
    }
}

// A submodule's pointer reads on with the commits it moved over, as its checkout here lists them:
// ten each way and "…" beyond, and in clear words when they cannot be listed.
TEST_F(ZODivDiffCommandsTest, aSubmodulePointerListsTheCommitsItMovesOver)
{
    const QString path = QStringLiteral("lib dir é");
    QByteArray stream;
    // A stream for fast-import creates 5000 commits in one run of git. Each `data` line must give
    // the exact length in bytes, so `Commit 1` is announced as 8; the times rise by a second per
    // commit, which keeps the order of the listing fixed.
    for (int number = 1; number <= 5000; ++number) {
        const QByteArray subject = "Commit " + QByteArray::number(number);
        stream += "commit refs/heads/main\nmark :" + QByteArray::number(number) +
                  "\ncommitter A <a@example.com> " + QByteArray::number(1700000000 + number) +
                  " +0000\ndata " + QByteArray::number(subject.size()) + "\n" + subject + "\n";
        if (number == 1)
            stream += "M 100644 inline f\ndata 2\n1\n";
    }
    // Starts from commit 4997, so it shares all but the last three commits of main. Its later time
    // puts it after all of them.
    stream += "commit refs/heads/side\nmark :5001\ncommitter A <a@example.com> 1800000000 +0000\n"
              "data 4\nSide\nfrom :4997\n";
    m_folder.makeRepositoryFromFastImport(stream, "repo/" + path);
    const auto hash = [&](const QString& revision) {
        return QString::fromLatin1(m_folder.git({"rev-parse", revision}, "repo/" + path).trimmed());
    };
    // Writes the pointer straight into the index and commits it, leaving the checkout in the
    // folder as it is; an empty target removes the entry. The hash of the new commit is returned
    // so that it can be read later.
    const auto record = [&](const QString& target, const QString& message) {
        if (target.isEmpty())
            m_folder.git({"update-index", "--force-remove", "--", path}, "repo");
        else
            m_folder.git({"update-index", "--add", "--cacheinfo", "160000," + target + "," + path}, "repo");
        m_folder.git({"commit", "-q", "-m", message}, "repo");
        return QString::fromLatin1(m_folder.git({"rev-parse", "HEAD"}, "repo").trimmed());
    };
    // This commit belongs to the outer repository, so the submodule's own repository does not have
    // it, just as with a commit that was never fetched.
    const QString unfetched = QString::fromLatin1(m_folder.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // Every commit on main has one parent, so `main~4999` is commit 1 and `main~2` is commit 4998.
    const QString first = hash("main~4999"), last = hash("main"), earlier = hash("main~2"),
                  side = hash("side");
    // A tree is present in the submodule's repository but is no commit, which must be told apart
    // from an object that is absent.
    const QString tree = hash("main^{tree}");
    const auto moved = [&](const QString& from, const QString& to) {
        return "Submodule " + path + " " + from.left(7) + ".." + to.left(7);
    };
    QStringList forward{moved(first, last) + ":", "New commits:"};
    // Counts down from 5000 to 4991, ten lines with the newest first; the other 4989 commits of
    // the move are covered by the line that follows.
    for (int number = 5000; number > 4990; --number)
        forward.append("  > Commit " + QString::number(number));
    forward.append("  > …");

    struct Case {
        QString commit;
        QStringList lines;
    };
    // The rows commit as they are built, and a braced list is evaluated from left to right, so
    // each row moves the pointer from where the row before left it; reordering them changes the
    // expected texts. From 4998 to `side`, which branched at 4997, one commit is new and 4998 is
    // rewound. In the tree row the comma operator first commits a step back to `side` and keeps
    // just the hash of the second commit.
    const QList<Case> cases{
        {record(first, "Add"), {"Submodule " + path + " added at " + first.left(7)}},
        {record(last, "Forward"), forward},
        {record(earlier, "Rewind"),
         {moved(last, earlier) + ":", "Rewound commits:", "  < Commit 5000", "  < Commit 4999"}},
        {record(side, "Diverge"),
         {moved(earlier, side) + ":", "New commits:", "  > Side", "Rewound commits:", "  < Commit 4998"}},
        {record(unfetched, "Unfetched"),
         {moved(side, unfetched) + ": " + unfetched.left(7) +
          " is not in the submodule's repository (not fetched), so its commits cannot be listed"}},
        {(record(side, "Back"), record(tree, "Tree")),
         {moved(side, tree) + ": " + tree.left(7) + " is not a commit in the submodule's repository"}},
        {record({}, "Remove"), {"Submodule " + path + " removed (it was at " + tree.left(7) + ")"}},
    };
    // Leaves out the lines git itself writes for a pointer, so that what remains is the
    // description added to them.
    const auto describedLines = [&](const ZODivDiff& diff) {
        QStringList lines;
        for (const ZODivDiffChunk& chunk : diff.chunks())
            for (const ZODivDiffChunkLine& line : chunk.lines())
                if (!line.content().startsWith("Subproject commit "))
                    lines.append(line.content());
        return lines;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.first().toStdString());
        ErrorPtr error;
        const auto diffs = ZODivDiffCommands::diffsForCommit(m_repository, c.commit, {}, {}, &error);
        ASSERT_TRUE(diffs) << (error ? error->debugDescription().toStdString() : "");
        ASSERT_EQ(diffs->size(), 1);
        EXPECT_EQ(describedLines(diffs->first()), c.lines);
        // The added descriptions must not count as added lines: a new or moved pointer is one
        // line, and the last case, the removal, has none.
        EXPECT_EQ(diffs->first().linesAdded(), c.commit == cases.last().commit ? 0 : 1);
        // Read as a summary first, as a commit's changeset is, its chunk reads the same.
        const auto summaries = ZODivDiffCommands::diffsForCommit(
            m_repository, c.commit, {}, {{QString::fromLatin1(ZODivDiffOptionReadsSummaries), true}}, &error);
        ASSERT_TRUE(summaries);
        EXPECT_EQ(describedLines(ZODivDiffParser::diffWithChunks(summaries->first())), c.lines);
    }

    // A folder that is no repository of its own here cannot list them; the chunk, of the same bytes
    // from git, is named apart from the one that listed them (a row measured for one would cut the other).
    const auto listed = ZODivDiffCommands::diffsForCommit(m_repository, cases[1].commit, {}, {}, nullptr);
    ASSERT_TRUE(listed);
    // The folder stays but is no repository any more. git run inside it would find the outer one
    // by going up, so the expected text also shows that the outer repository is not asked instead.
    QDir(m_folder.path("repo/" + path)).rename(".git", ".git-away");
    const auto diffs = ZODivDiffCommands::diffsForCommit(m_repository, cases[1].commit, {}, {}, nullptr);
    ASSERT_TRUE(diffs);
    EXPECT_EQ(describedLines(diffs->first()),
              QStringList{moved(first, last) + ": not checked out here, so its commits cannot be listed"});
    EXPECT_EQ(diffs->first().chunks().first().rawChunk(), listed->first().chunks().first().rawChunk());
    // The digest has to differ although the raw bytes are equal, since the two chunks show a
    // different number of lines.
    EXPECT_NE(diffs->first().chunks().first().rawChunkDigest(),
              listed->first().chunks().first().rawChunkDigest());
}
