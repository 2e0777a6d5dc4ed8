/*
 * Checks that git's blame output becomes runs of lines tied to their commits, both from captured
 * text and through real calls on a repository. The histories are written as fast-import streams
 * with fixed authors, times and bytes, so the expected lines can be worked out by hand. For
 * captured text, the parser hands a group and its commit to a callback, which adds them to a
 * ZODivBlame that merges neighbouring runs. The other path, blameForFilePath, starts from a
 * repository, a revision and a path, and reports failures through an ErrorPtr. A null revision
 * there means the working tree.
 */
#include "Error.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivBlame.h"
#include "ZODivBlameParser.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <gtest/gtest.h>

namespace {

// Both ends are included: lines(5, 6, "second ") gives "second 5" and "second 6", each ending in a
// newline. The numbers make every line distinct, so blame can't match one line to another by
// accident.
QByteArray lines(int first, int last, const char* prefix)
{
    QByteArray text;
    for (int line = first; line <= last; ++line)
        text += prefix + QByteArray::number(line) + '\n';
    return text;
}

// Each commit on the branch follows the one before it.
QByteArray commit(const char* message, int time, const QByteArray& changes)
{
    // One identity serves as author and committer. The zone is +0000, so the dates can be compared
    // in UTC.
    const QByteArray author = "A U Thor <author@example.com> " + QByteArray::number(time) + " +0000\n";
    return "commit refs/heads/main\nauthor " + author + "committer " + author + "data " +
           QByteArray::number(qstrlen(message)) + '\n' + message + '\n' + changes + '\n';
}

// The path goes into the stream as it stands, so a name with special bytes must arrive already
// quoted. The data length has to be the exact number of bytes, or fast-import would read the next
// command from the wrong place.
QByteArray inlineFile(const QByteArray& quotedPath, const QByteArray& contents)
{
    return "M 100644 inline " + quotedPath + "\ndata " + QByteArray::number(contents.size()) + '\n' +
           contents + '\n';
}

// Three commits: a file made under a name that is not UTF-8 (the root, a boundary), renamed with a
// changed middle, then a block moved to its end and a line added.
QString makeFixture(const TemporaryRepository& temp)
{
    // Twelve lines, which a later commit partly replaces and then reorders.
    const QByteArray first = lines(1, 12, "first ");
    QByteArray second = lines(1, 4, "first ") + lines(5, 6, "second ") + lines(7, 12, "first ");
    const QByteArray third = lines(1, 2, "first ") + lines(5, 6, "second ") + lines(7, 12, "first ") +
                             lines(3, 4, "first ") + "third\n";
    // The second commit deletes the old name and adds the new one together. Git records no rename,
    // so blame has to find it by comparing the contents.
    const QByteArray stream =
        commit("one", 1700000000, inlineFile("\"old\\377 name.txt\"", first)) +
        commit("two", 1700086400, "D \"old\\377 name.txt\"\n" + inlineFile("file.txt", second)) +
        commit("three", 1700172800, inlineFile("file.txt", third));
    const QString repo = temp.makeRepositoryFromFastImport(stream);
    // fast-import moves the branch but leaves the index and the working tree as they were; the
    // reset fills both, which a blame of the working tree needs.
    temp.git({"reset", "--hard", "--quiet"}, "repo");
    return repo;
}

ZODivBlame parse(const QByteArray& output)
{
    ZODivBlame blame;
    // The callback writes to the local blame by reference, so the parser must not be fed after
    // this function returns.
    ZODivBlameParser parser([&blame](const ZODivBlameGroup& group, const ZODivBlameCommit& commit) {
        blame.addGroup(group, commit);
    });
    // Byte by byte at first, so that no run depends on where git's writes end.
    for (qsizetype index = 0; index < qMin<qsizetype>(output.size(), 300); ++index)
        parser.feed(output.mid(index, 1));
    // For output shorter than 300 bytes this feeds an empty array, as the loop has already passed
    // on everything.
    parser.feed(output.mid(300));
    ErrorPtr error;
    // The error is looked at just for the failure message, and may be null there.
    EXPECT_TRUE(parser.finish(&error)) << qPrintable(error ? error->debugDescription() : QString());
    return blame;
}

// Writes each run as hash, final line + count, original line and path, such as "1234567 3+2 from 5
// in file.txt". Percent encoding shows a byte that is not UTF-8, so 0xFF reads as %FF, while
// spaces, slashes and dots stay legible.
QStringList groupsText(const ZODivBlame& blame)
{
    QStringList texts;
    for (const ZODivBlameGroup& group : blame.groups())
        texts.append(QStringLiteral("%1 %2+%3 from %4 in %5")
                         .arg(group.commitHash.left(7))
                         .arg(group.finalLineNumber)
                         .arg(group.numberOfLines)
                         .arg(group.originalLineNumber)
                         .arg(QString::fromLatin1(group.filePath.toPercentEncoding(" /."))));
    return texts;
}

} // namespace

TEST(ZODivBlame, incrementalAndPorcelainOutputGiveTheSameCommitsAndRuns)
{
    TemporaryRepository temp;
    const QString repo = makeFixture(temp);
    const QString one = QString::fromLatin1(temp.git({"rev-parse", "HEAD~2"}, "repo").trimmed());
    const QString two = QString::fromLatin1(temp.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    const QString three = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());

    // One hash per line of the final file: 1-2 from the first commit, 3-4 from the second, 5-10
    // from the first again, and 11-13 from the third.
    QStringList expectedLines;
    for (const QString* hash :
         {&one, &one, &two, &two, &one, &one, &one, &one, &one, &one, &three, &three, &three})
        expectedLines.append(*hash);
    const ZODivBlame porcelain = parse(temp.git({"blame", "--porcelain", "HEAD", "--", "file.txt"}, "repo"));
    // Porcelain output follows the order of the file, while incremental output comes as git finds
    // the runs, so equal results show that the order of arrival doesn't matter.
    const struct {
        const char* format;
        ZODivBlame blame;
    } cases[] = {
        {"porcelain", porcelain},
        {"incremental", parse(temp.git({"blame", "--incremental", "HEAD", "--", "file.txt"}, "repo"))},
    };
    for (const auto& [format, blame] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(blame.commitHashesOfLines(), expectedLines);
        EXPECT_EQ(groupsText(blame), groupsText(porcelain));
        // Stops the case here if the commit is unknown, since the next line dereferences the
        // result.
        ASSERT_TRUE(blame.commitForHash(one));
        // Blame marks the root commit as a boundary because its history ends there.
        EXPECT_TRUE(blame.commitForHash(one)->isBoundary);
        EXPECT_FALSE(blame.commitForHash(three)->isBoundary);
        EXPECT_EQ(blame.commitForHash(two)->summary, "two");
        EXPECT_EQ(blame.commitForHash(two)->authorEmail, "author@example.com");
        EXPECT_EQ(blame.commitForHash(two)->authorDate, QDateTime::fromSecsSinceEpoch(1700086400, Qt::UTC));
    }
    // The old name's bytes come back unquoted, also where porcelain leaves the name out; without
    // move detection the moved block counts as the last commit's.
    EXPECT_EQ(groupsText(porcelain), (QStringList{
                                         one.left(7) + " 1+2 from 1 in old%FF name.txt",
                                         two.left(7) + " 3+2 from 5 in file.txt",
                                         one.left(7) + " 5+6 from 7 in old%FF name.txt",
                                         three.left(7) + " 11+3 from 11 in file.txt",
                                     }));
    (void)repo;
}

TEST(ZODivBlame, runsGitOnTheResolvedCommitAndFailsClearly)
{
    TemporaryRepository temp;
    const QString repo = makeFixture(temp);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    ErrorPtr error;
    const auto blame = ZODivBlame::blameForFilePath("file.txt", "main~1", repository, &error);
    // The message is evaluated just when the assertion fails, which is when the error is expected
    // to be set.
    ASSERT_TRUE(blame) << qPrintable(error->debugDescription());
    EXPECT_EQ(blame->commitHashesOfLines().size(), 12);
    EXPECT_EQ(blame->groupCount(), 3);

    // "--output=x" must be treated as a revision that doesn't exist, not passed to git as an
    // option. In the last case the revision resolves, so the failure comes from the blame command
    // itself.
    const struct {
        const char* revision;
        const char* path;
        ZODivErrorCode code;
    } failures[] = {
        {"--output=x", "file.txt", ZODivErrorCode::UnknownRevision},
        {"no-such-branch", "file.txt", ZODivErrorCode::UnknownRevision},
        {"HEAD", "missing.txt", ZODivErrorCode::CommandFailed},
    };
    for (const auto& [revision, path, code] : failures) {
        SCOPED_TRACE(revision);
        // Without this, an error left by the previous case could satisfy the check below.
        error.reset();
        EXPECT_FALSE(ZODivBlame::blameForFilePath(path, revision, repository, &error));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(code))) << qPrintable(error->debugDescription());
    }
}

// Blamed in the working tree, an untracked file says in the user's words that it has no history,
// instead of git's "no such path in HEAD".
TEST(ZODivBlame, anUntrackedFileHasNoHistoryYet)
{
    TemporaryRepository temp;
    const QString repo = makeFixture(temp);
    // Written but never added, so neither the index nor a commit knows the file.
    temp.writeFile("repo/new.txt", "new\n");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    ErrorPtr error;
    EXPECT_FALSE(ZODivBlame::blameForFilePath("new.txt", QString(), repository, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::CommandFailed)));
    EXPECT_EQ(error->localizedFailureReason(), "“new.txt” has no history yet: it has never been committed.");
    error.reset();
    // The same call on a committed file succeeds, which shows that the message above depends on
    // the file and not on the null revision.
    const auto committed = ZODivBlame::blameForFilePath("file.txt", QString(), repository, &error);
    ASSERT_TRUE(committed) << qPrintable(error->debugDescription());
    EXPECT_EQ(committed->commitHashesOfLines().size(), 13);
}

TEST(ZODivBlameParser, unquotesGitsCEscapes)
{
    // Git wraps a name in double quotes when it escapes something in it; a name without quotes
    // passes through unchanged. Octal escapes stand for single bytes: \303\274 becomes 0xC3 0xBC,
    // the UTF-8 form of "ü".
    const struct {
        QByteArray quoted;
        // The last expected value is split into two literals because a hex escape takes in every
        // hex digit after it, and the "b" and "e" of "ber" are such digits.
        QByteArray bytes;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"\"a\\tb\\nc\"", "a\tb\nc"},
        {"\"q\\\"uote\\\\\"", "q\"uote\\"},
        {"\"\\303\\274ber\"", "\xc3\xbc"
                              "ber"},
    };
    for (const auto& [quoted, bytes] : cases)
        EXPECT_EQ(ZODivBlameParser::unquotedPath(quoted), bytes) << quoted.constData();
}

TEST(ZODivBlame, mergesNeighbouringRunsOfOneCommitInAnyOrder)
{
    // The arguments are hash, original line, final line and count; the path is the same for every
    // group, so it never keeps runs apart here.
    const auto group = [](const char* hash, quint64 original, quint64 final, quint64 count) {
        return ZODivBlameGroup{QString::fromLatin1(hash), original, final, count, "f"};
    };
    const struct {
        const char* name;
        QList<ZODivBlameGroup> arriving;
        QStringList expected;
    } cases[] = {
        {"one commit, consecutive lines, out of order",
         {group("a", 3, 3, 1), group("a", 1, 1, 2), group("a", 4, 4, 2)},
         {"a 1+5"}},
        {"a gap in the original lines keeps runs apart",
         {group("a", 1, 1, 2), group("a", 9, 3, 1)},
         {"a 1+2", "a 3+1"}},
        {"another commit between",
         {group("a", 1, 1, 1), group("a", 3, 3, 1), group("b", 2, 2, 1)},
         {"a 1+1", "b 2+1", "a 3+1"}},
        {"the middle run joins both neighbours",
         {group("a", 1, 1, 1), group("a", 3, 3, 1), group("a", 2, 2, 1)},
         {"a 1+3"}},
    };
    for (const auto& [name, arriving, expected] : cases) {
        SCOPED_TRACE(name);
        ZODivBlame blame;
        // A commit with nothing but its hash is enough, as merging is what is compared.
        for (const ZODivBlameGroup& each : arriving)
            blame.addGroup(each, ZODivBlameCommit{each.commitHash});
        QStringList texts;
        for (const ZODivBlameGroup& each : blame.groups())
            texts.append(QStringLiteral("%1 %2+%3")
                             .arg(each.commitHash)
                             .arg(each.finalLineNumber)
                             .arg(each.numberOfLines));
        EXPECT_EQ(texts, expected);
    }
}

// Settings a user keeps in ~/.gitconfig or the repository's config: blame keeps working, honours
// the ignore-revs files that exist, and reads names and subjects as History does.
TEST(ZODivBlame, readsTheFileUnderTheUsersSettings)
{
    TemporaryRepository temp;
    const QByteArray stream =
        commit("one", 1700000000, inlineFile("file.txt", lines(1, 4, "first "))) +
        commit("Reformat", 1700086400,
               inlineFile("file.txt", lines(1, 2, "first ") + lines(3, 4, "second "))) +
        "commit refs/heads/main\nauthor \xc5\x81ukasz <l@example.com> 1700172800 +0000\n"
        "committer \xc5\x81ukasz <l@example.com> 1700172800 +0000\ndata 7\n\xc5\x81\xc3\xb3"
        "d\xc5\xba\n" +
        inlineFile("file.txt", lines(1, 2, "first ") + lines(3, 4, "second ") + "third\n") + '\n' +
        // Written without an encoding header by a client of long ago, in Latin-1.
        "commit refs/heads/main\nauthor Jos\xe9 <j@example.com> 1700259200 +0000\n"
        "committer Jos\xe9 <j@example.com> 1700259200 +0000\ndata 4\nCaf\xe9\n" +
        inlineFile("file.txt", lines(1, 2, "first ") + lines(3, 4, "second ") + "third\nfourth\n") + '\n';
    const QString repo = temp.makeRepositoryFromFastImport(stream);
    temp.git({"reset", "--hard", "--quiet"}, "repo");
    const QString one = QString::fromLatin1(temp.git({"rev-parse", "HEAD~3"}, "repo").trimmed());
    const QString reformat = QString::fromLatin1(temp.git({"rev-parse", "HEAD~2"}, "repo").trimmed());
    const QString polish = QString::fromLatin1(temp.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    const QString latin1 = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    // Lies in the working tree without being committed, and names the second commit by its full
    // hash.
    temp.writeFile("repo/.git-blame-ignore-revs", reformat.toLatin1() + '\n');
    const QStringList asCommitted{one, one, reformat, reformat, polish, latin1};
    const QStringList reformatIgnored{one, one, one, one, polish, latin1};

    const struct {
        const char* name;
        // A list of pairs and not a map, because blame.ignoreRevsFile may be given more than once
        // and the order is kept.
        QList<std::pair<QString, QString>> settings;
        QStringList lineCommits;
    } cases[] = {
        {"no settings", {}, asCommitted},
        {"a file the repository lacks",
         {{"blame.ignoreRevsFile", ".git-blame-ignore-revs-missing"}},
         asCommitted},
        {"a file it has, and one it lacks",
         {{"blame.ignoreRevsFile", ".git-blame-ignore-revs"}, {"blame.ignoreRevsFile", "/no/such/revs"}},
         reformatIgnored},
        {"an empty value, then the file",
         {{"blame.ignoreRevsFile", ""}, {"blame.ignoreRevsFile", ".git-blame-ignore-revs"}},
         reformatIgnored},
        {"Latin-1 log output", {{"i18n.logOutputEncoding", "ISO-8859-1"}}, asCommitted},
        {"Latin-2 log output", {{"i18n.logOutputEncoding", "ISO-8859-2"}}, asCommitted},
        {"marks and dates of the human format",
         {{"blame.markIgnoredLines", "true"},
          {"blame.markUnblamableLines", "true"},
          {"blame.date", "relative"},
          {"blame.showRoot", "true"},
          {"blame.showEmail", "true"},
          {"blame.blankBoundary", "true"},
          {"blame.coloring", "repeatedLines"},
          {"color.ui", "always"},
          {"core.abbrev", "12"}},
         asCommitted},
    };
    for (const auto& [name, settings, lineCommits] : cases) {
        SCOPED_TRACE(name);
        // In the first round there is no such section and git reports a failure, so the outcome is
        // left unchecked.
        temp.gitStatus({"config", "--remove-section", "blame"}, "repo");
        // --add keeps earlier values of the same key, where a plain set would replace them.
        for (const auto& [key, value] : settings)
            temp.git({"config", "--add", key, value}, "repo");
        // Opened anew for each case, after its settings are written.
        const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
        // The working tree matches the tip of main, so both ways of asking must give the same
        // commits.
        for (const QString& revision : {QStringLiteral("main"), QString()}) {
            SCOPED_TRACE(revision.isEmpty() ? "working tree" : "at a revision");
            ErrorPtr error;
            const auto blame = ZODivBlame::blameForFilePath("file.txt", revision, repository, &error);
            ASSERT_TRUE(blame) << qPrintable(error->debugDescription());
            EXPECT_EQ(blame->commitHashesOfLines(), lineCommits);
            ASSERT_TRUE(blame->commitForHash(polish) && blame->commitForHash(latin1));
            // Latin-1 has no "Ł", so this name can't survive output in that encoding; the result
            // must not depend on i18n.logOutputEncoding.
            EXPECT_EQ(blame->commitForHash(polish)->authorName, "Łukasz");
            EXPECT_EQ(blame->commitForHash(polish)->summary, "Łódź");
            // The commit holds the lone byte 0xE9, which is not valid UTF-8, and it must still
            // read as "é".
            EXPECT_EQ(blame->commitForHash(latin1)->authorName, "José");
            EXPECT_EQ(blame->commitForHash(latin1)->summary, "Café");
        }
        // Removing the blame section doesn't reach this key. The color.ui and core.abbrev of the
        // last case stay set, so a case added after it would run with them.
        temp.gitStatus({"config", "--unset-all", "i18n.logOutputEncoding"}, "repo");
    }
}
