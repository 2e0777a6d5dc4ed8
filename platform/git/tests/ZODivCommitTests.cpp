#include "Error.h"
#include "GitCancellationToken.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryRepository.h"
#include "ZODivCommit.h"
#include "ZODivCommitStreamParser.h"
#include "ZODivError.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct ImportedCommit {
    QByteArray ref;
    int mark;
    QList<int> parents;
    QByteArray message;
    qint64 time;
    QByteArray encoding; // empty: none recorded
};

QByteArray fastImportStream(const QList<ImportedCommit>& commits, const QByteArray& extra = {})
{
    QByteArray stream;
    for (const ImportedCommit& commit : commits) {
        stream += "commit " + commit.ref + "\nmark :" + QByteArray::number(commit.mark) + "\n";
        stream += "author Ann Author <ann@example.com> " + QByteArray::number(commit.time) + " +0000\n";
        stream +=
            "committer Cy Committer <cy@example.com> " + QByteArray::number(commit.time + 5) + " +0000\n";
        if (!commit.encoding.isEmpty())
            stream += "encoding " + commit.encoding + "\n";
        stream += "data " + QByteArray::number(commit.message.size()) + "\n" + commit.message + "\n";
        for (qsizetype i = 0; i < commit.parents.size(); ++i)
            stream += (i == 0 ? "from :" : "merge :") + QByteArray::number(commit.parents[i]) + "\n";
        const QByteArray file = "file" + QByteArray::number(commit.mark);
        stream += "M 644 inline " + file + "\ndata " + QByteArray::number(file.size()) + "\n" + file + "\n\n";
    }
    return stream + extra;
}

// Two roots, a merge, an octopus, a tag and messages in three encodings.
const QList<ImportedCommit> history = {
    {"refs/heads/main", 1, {}, "Root\n", 1700000000, {}},
    {"refs/heads/main", 2, {1}, "Second on main\n\nWith a body\nof two lines\n", 1700000100, {}},
    {"refs/heads/topic", 3, {1}, "Caf\xe9 without encoding\n", 1700000050, {}},
    {"refs/heads/topic", 4, {3}, "Na\xefve declared\n", 1700000150, "ISO-8859-1"},
    {"refs/heads/main", 5, {2, 4}, "Merge topic\n", 1700000200, {}},
    {"refs/heads/other", 6, {}, "Other root \xc3\xbc\n", 1700000060, {}},
    {"refs/heads/octo", 7, {5, 6, 3}, "Octopus\n", 1700000300, {}},
};

QString importHistory(const TemporaryRepository& temp)
{
    return temp.makeRepositoryFromFastImport(fastImportStream(history, "reset refs/tags/v1\nfrom :2\n\n"));
}

QStringList hashesOf(const QList<ZODivCommit>& commits)
{
    QStringList hashes;
    for (const ZODivCommit& commit : commits)
        hashes.append(commit.commitHash());
    return hashes;
}

QStringList directLog(const TemporaryRepository& temp, const QStringList& arguments)
{
    const QByteArray output =
        temp.git(QStringList{"log", "--format=%H"} + arguments, QStringLiteral("repo")).trimmed();
    return output.isEmpty() ? QStringList() : QString::fromLatin1(output).split('\n');
}

const QStringList allRefs{"--branches", "--remotes", "--tags"};

} // namespace

TEST(ZODivCommit, streamsEveryFieldOfEveryCommit)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(importHistory(temp));
    ErrorPtr error;
    const auto commits = ZODivCommit::allCommitsForRevisions(allRefs, {}, repository, {}, &error);
    ASSERT_TRUE(commits) << qPrintable(error->debugDescription());
    ASSERT_EQ(commits->size(), 7);
    EXPECT_EQ(hashesOf(*commits), directLog(temp, allRefs));

    QHash<QString, ZODivCommit> bySubject;
    for (const ZODivCommit& commit : *commits)
        bySubject.insert(commit.subject(), commit);
    const ZODivCommit second = bySubject.value("Second on main");
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second.commitHash(), QString::fromLatin1(temp.git({"rev-parse", "v1"}, "repo").trimmed()));
    EXPECT_EQ(second.treeHash(), QString::fromLatin1(temp.git({"rev-parse", "v1^{tree}"}, "repo").trimmed()));
    EXPECT_TRUE(second.commitHash().startsWith(second.shortCommitHash()));
    EXPECT_EQ(second.author().name, "Ann Author");
    EXPECT_EQ(second.author().email, "ann@example.com");
    EXPECT_EQ(second.committer().name, "Cy Committer");
    EXPECT_EQ(second.authorDate().toSecsSinceEpoch(), 1700000100);
    EXPECT_EQ(second.committerDate().toSecsSinceEpoch(), 1700000105);
    EXPECT_EQ(second.refNames(), QStringList{"refs/tags/v1"});
    EXPECT_EQ(second.message(), "Second on main\n\nWith a body\nof two lines");
    EXPECT_EQ(second.body(), QString("With a body\nof two lines"));
    EXPECT_FALSE(bySubject.value("Root").body().has_value());
    EXPECT_TRUE(bySubject.value("Root").parentCommitHashes().isEmpty());

    const ZODivCommit merge = bySubject.value("Merge topic");
    ASSERT_EQ(merge.parentCommitHashes().size(), 2);
    EXPECT_EQ(merge.parentCommitHashes().first(), second.commitHash());
    EXPECT_EQ(merge.refNames(), (QStringList{"HEAD", "refs/heads/main"}));
    EXPECT_EQ(bySubject.value("Octopus").parentCommitHashes().size(), 3);

    // Undeclared Latin-1 is read as Latin-1, a declared encoding is converted by git.
    EXPECT_TRUE(bySubject.contains(QString::fromUtf8("Caf\u00e9 without encoding")));
    EXPECT_TRUE(bySubject.contains(QString::fromUtf8("Na\u00efve declared")));
    EXPECT_TRUE(bySubject.contains(QString::fromUtf8("Other root \u00fc")));
}

TEST(ZODivCommit, answersLikeGitLogForEveryOption)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(importHistory(temp));
    struct Case {
        const char* name;
        QStringList revisions;
        QStringList paths;
        ZODivLogOptions options;
        QStringList gitArguments;
    };
    ZODivLogOptions topo;
    topo.sortByTopoOrder = true;
    ZODivLogOptions dateAndTopo = topo;
    dateAndTopo.sortByDate = true;
    ZODivLogOptions dateOnly;
    dateOnly.sortByDate = true;
    ZODivLogOptions firstParentReversed;
    firstParentReversed.firstParent = true;
    firstParentReversed.reverseOrder = true;
    ZODivLogOptions page;
    page.limit = 2;
    page.offset = 3;
    ZODivLogOptions grep;
    // Typed in lower case, as people search.
    grep.searchPatterns = QStringList{"^(merge|octo)"};
    grep.extendedRegexSyntax = true;
    ZODivLogOptions author;
    author.searchAuthorPatterns = QStringList{"-nobody"};
    ZODivLogOptions since;
    since.sinceDate = QDateTime::fromSecsSinceEpoch(1700000150);
    const QList<Case> cases = {
        {"default", allRefs, {}, {}, allRefs},
        {"topological", allRefs, {}, topo, QStringList{"--topo-order"} + allRefs},
        {"date and topological", allRefs, {}, dateAndTopo, QStringList{"--date-order"} + allRefs},
        {"date alone", allRefs, {}, dateOnly, allRefs},
        {"first parent reversed", {"octo"}, {}, firstParentReversed, {"--first-parent", "--reverse", "octo"}},
        {"page", allRefs, {}, page, QStringList{"--max-count=2", "--skip=3"} + allRefs},
        {"pattern",
         allRefs,
         {},
         grep,
         QStringList{"-E", "--regexp-ignore-case", "--grep=^(merge|octo)"} + allRefs},
        {"pattern starting with a dash",
         allRefs,
         {},
         author,
         QStringList{"--regexp-ignore-case", "--author=-nobody"} + allRefs},
        {"since", allRefs, {}, since, QStringList{"--since=@1700000150"} + allRefs},
        {"head by default", {}, {}, {}, {}},
        {"range", {"main..octo"}, {}, {}, {"main..octo"}},
        {"path", {"--branches"}, {"file3"}, {}, {"--branches", "--", "file3"}},
    };
    for (const Case& c : cases) {
        ErrorPtr error;
        const auto commits =
            ZODivCommit::allCommitsForRevisions(c.revisions, c.paths, repository, c.options, &error);
        ASSERT_TRUE(commits) << c.name << ": " << qPrintable(error->debugDescription());
        const QStringList expected = directLog(temp, c.gitArguments);
        EXPECT_EQ(hashesOf(*commits), expected) << c.name;
        EXPECT_TRUE(c.options.searchPatterns == std::nullopt || !expected.isEmpty()) << c.name;
        const auto hashes =
            ZODivCommit::allCommitHashesForRevisions(c.revisions, c.paths, repository, c.options, &error);
        ASSERT_TRUE(hashes) << c.name;
        EXPECT_EQ(*hashes, expected) << c.name;
        const auto count =
            ZODivCommit::countAllCommitsForRevisions(c.revisions, c.paths, repository, c.options, &error);
        ASSERT_TRUE(count) << c.name;
        EXPECT_EQ(*count, quint64(expected.size())) << c.name;
    }
}

TEST(ZODivCommit, searchesMatchLettersOfAnyScriptWhateverTheirCaseAndErrorsStayInEnglish)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.git({"commit", "--quiet", "--allow-empty", "--author=Łukasz Żółć <lz@example.com>", "-m",
              "Élan über alles"},
             "repo");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    // A user's own language must not translate what errors are recognised by.
    const ScopedEnvironmentVariable language("LANGUAGE", "de");
    ZODivLogOptions message;
    message.searchPatterns = QStringList{"ÉLAN ÜBER"};
    ZODivLogOptions author;
    author.searchAuthorPatterns = QStringList{"łukasz żółć"};
    for (const ZODivLogOptions& options : {message, author}) {
        ErrorPtr error;
        const auto commits = ZODivCommit::allCommitsForRevisions({"HEAD"}, {}, repository, options, &error);
        ASSERT_TRUE(commits) << qPrintable(error->debugDescription());
        ASSERT_EQ(commits->size(), 1);
        EXPECT_EQ(commits->first().subject(), "Élan über alles");
        EXPECT_EQ(ZODivCommit::countAllCommitsForRevisions({"HEAD"}, {}, repository, options, &error),
                  quint64(1));
    }
    ErrorPtr error;
    EXPECT_FALSE(ZODivCommit::allCommitsForRevisions({"no-such-branch"}, {}, repository, author, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
        << qPrintable(error->debugDescription());
}

TEST(ZODivCommit, omittingRefNamesReadsTheSameCommitsWithoutTheirRefs)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(importHistory(temp));
    ZODivLogOptions omitting;
    omitting.omitsRefNames = true;
    ErrorPtr error;
    const auto decorated = ZODivCommit::allCommitsForRevisions(allRefs, {}, repository, {}, &error);
    const auto plain = ZODivCommit::allCommitsForRevisions(allRefs, {}, repository, omitting, &error);
    ASSERT_TRUE(decorated && plain) << qPrintable(error->debugDescription());
    ASSERT_EQ(hashesOf(*plain), hashesOf(*decorated));
    bool anyRefs = false;
    for (qsizetype index = 0; index < plain->size(); ++index) {
        EXPECT_EQ((*plain)[index].message(), (*decorated)[index].message());
        EXPECT_TRUE((*plain)[index].refNames().isEmpty());
        anyRefs = anyRefs || !(*decorated)[index].refNames().isEmpty();
    }
    EXPECT_TRUE(anyRefs);
}

TEST(ZODivCommit, revisionsAndPathsThatLookLikeOptionsStayRevisionsAndPaths)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/-n 1", "dash");
    temp.commitAll("repo", "Dash file");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);

    ErrorPtr error;
    EXPECT_FALSE(ZODivCommit::allCommitsForRevisions({"--output=written"}, {}, repository, {}, &error));
    ASSERT_TRUE(error);
    EXPECT_FALSE(QFile::exists(QDir(repo).filePath("written")));

    const auto touching = ZODivCommit::allCommitsForRevisions({}, {"-n 1"}, repository, {}, &error);
    ASSERT_TRUE(touching) << qPrintable(error->debugDescription());
    ASSERT_EQ(touching->size(), 1);
    EXPECT_EQ(touching->first().subject(), "Dash file");
}

TEST(ZODivCommit, emptyRepositoriesAndFailures)
{
    TemporaryRepository temp;
    const ZODivRepository empty =
        ZODivRepository::repositoryWithPath(temp.makeRepository(QStringLiteral("empty"), false));
    ErrorPtr error;
    const auto none = ZODivCommit::allCommitsForRevisions(allRefs, {}, empty, {}, &error);
    ASSERT_TRUE(none) << qPrintable(error->debugDescription());
    EXPECT_TRUE(none->isEmpty());
    EXPECT_EQ(ZODivCommit::countAllCommitsForRevisions(allRefs, {}, empty, {}, &error), quint64(0));
    EXPECT_FALSE(ZODivCommit::countAllCommitsForRevisions({"HEAD"}, {}, empty, {}, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QString::fromLatin1(ZODivErrorDomain));

    error.reset();
    EXPECT_FALSE(ZODivCommit::allCommitsForRevisions({}, {}, ZODivRepository(), {}, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));

    const ZODivRepository repository = ZODivRepository::repositoryWithPath(importHistory(temp));
    auto token = GitCancellationToken::make();
    int seen = 0;
    error.reset();
    EXPECT_FALSE(ZODivCommit::enumerateCommitsForRevisions(
        allRefs, {}, repository, {}, token,
        [&](const ZODivCommit&) {
            ++seen;
            token->cancel();
        },
        &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::Cancelled)));
    EXPECT_EQ(seen, 1);
}

TEST(ZODivCommit, listsHeadFirstThenEachKindOfRefInNameOrder)
{
    TemporaryRepository temp;
    const QString repo = importHistory(temp);
    for (const char* ref : {"refs/heads/b9", "refs/heads/b10", "refs/heads/B2", "refs/tags/v10",
                            "refs/tags/v9", "refs/remotes/origin/b25", "refs/remotes/origin/b3"})
        temp.git({"update-ref", ref, "main"}, "repo");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);
    ErrorPtr error;
    const auto commits = ZODivCommit::allCommitsForRevisions({"main"}, {}, repository, {}, &error);
    ASSERT_TRUE(commits) << qPrintable(error->debugDescription());
    EXPECT_EQ(
        commits->first().refNames(),
        (QStringList{"HEAD", "refs/heads/main", "refs/heads/B2", "refs/heads/b9", "refs/heads/b10",
                     "refs/tags/v9", "refs/tags/v10", "refs/remotes/origin/b3", "refs/remotes/origin/b25"}));
}

TEST(ZODivCommitStreamParser, readsRecordsSplitAnywhereAndRefusesOtherOutput)
{
    TemporaryRepository temp;
    const QString repo = importHistory(temp);
    // git ends a message at a NUL byte, so a commit with one cannot shift the fields after it.
    const QByteArray tree = temp.git({"rev-parse", "main^{tree}"}, "repo").trimmed();
    const QString nulCommitPath = temp.path("nul-commit");
    QFile nulCommit(nulCommitPath);
    ASSERT_TRUE(nulCommit.open(QIODevice::WriteOnly));
    nulCommit.write("tree " + tree +
                    "\nauthor N <n@e> 1700000400 +0000\ncommitter N <n@e> 1700000400 +0000\n\n"
                    "before\0after\n");
    nulCommit.close();
    const QByteArray nulHash =
        temp.git({"hash-object", "-t", "commit", "-w", "--literally", nulCommitPath}, "repo").trimmed();
    temp.git({"update-ref", "refs/heads/nul", QString::fromLatin1(nulHash)}, "repo");

    const QByteArray output = temp.git({"log", "-z", "--decorate=full", "--encoding=UTF-8",
                                        ZODivCommitStreamParser::format(), "--branches", "--tags"},
                                       "repo");
    auto parse = [](const QByteArray& bytes, qsizetype chunkSize, QStringList* subjects, ErrorPtr* error) {
        ZODivCommitStreamParser parser([subjects](const ZODivCommit& commit) {
            subjects->append(commit.subject() + " " + QString::number(commit.parentCommitHashes().size()));
        });
        for (qsizetype i = 0; i < bytes.size(); i += chunkSize)
            parser.feed(bytes.mid(i, chunkSize));
        return parser.finish(error);
    };
    QStringList whole;
    ErrorPtr error;
    ASSERT_TRUE(parse(output, output.size(), &whole, &error)) << qPrintable(error->debugDescription());
    ASSERT_EQ(whole.size(), 8);
    EXPECT_EQ(whole.first(), "before 0");
    EXPECT_TRUE(whole.contains("Octopus 3"));
    for (qsizetype chunkSize : {1, 7, 64}) {
        QStringList split;
        ASSERT_TRUE(parse(output, chunkSize, &split, &error));
        EXPECT_EQ(split, whole) << chunkSize;
    }

    const QList<QByteArray> bad = {
        output.left(output.size() - 3), // ends inside a record
        QByteArray(12, '\0'),           // no hash
        QByteArray("not a hash") + QByteArray(11, '\0') + "x" + QByteArray(1, '\0'),
    };
    for (const QByteArray& bytes : bad) {
        QStringList subjects;
        ErrorPtr parseError;
        EXPECT_FALSE(parse(bytes, 5, &subjects, &parseError));
        ASSERT_TRUE(parseError);
        EXPECT_TRUE(parseError->is(ZODivErrorDomain, int(ZODivErrorCode::OutputParse)));
    }
}

TEST(ZODivCommit, commitsKeptAloneOutliveTheirParseAndTheRestOfTheirBlock)
{
    // Enough commits for several blocks, one message larger than a whole block.
    QList<ImportedCommit> commits;
    for (int mark = 1; mark <= 300; ++mark) {
        const QByteArray body = mark == 150 ? QByteArray(100 * 1024, 'x') : QByteArray(mark % 50, 'b');
        commits.append({"refs/heads/main", mark, mark > 1 ? QList<int>{mark - 1} : QList<int>(),
                        "Commit " + QByteArray::number(mark) + "\n\n" + body + "\n", 1700000000 + mark, {}});
    }
    TemporaryRepository temp;
    const ZODivRepository repository =
        ZODivRepository::repositoryWithPath(temp.makeRepositoryFromFastImport(fastImportStream(commits)));
    QList<ZODivCommit> kept;
    {
        ErrorPtr error;
        const auto all = ZODivCommit::allCommitsForRevisions({}, {}, repository, {}, &error);
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), 300);
        for (qsizetype index = 0; index < all->size(); index += 37)
            kept.append(all->at(index));
        kept.append(all->at(150)); // the large one
    }
    // Read on another thread once every other commit of the parse is gone.
    QStringList read;
    std::thread([&] {
        for (const ZODivCommit& commit : kept)
            read.append(commit.subject() + " " + commit.parentCommitHashes().value(0).left(7) + " " +
                        QString::number(commit.message().size()) + " " + commit.author().name);
    }).join();
    QStringList expected;
    for (qsizetype index = 0; index < 300; index += 37)
        expected.append(QString::number(300 - index));
    expected.append(QStringLiteral("150"));
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype index = 0; index < read.size(); ++index) {
        const QString mark = expected[index];
        const QStringList direct = QString::fromUtf8(temp.git({"log", "-1", "--format=%p%x00%B", "main~" + QString::number(300 - mark.toInt())}, "repo")).split(QChar(0));
        const QString message = direct.value(1).trimmed();
        EXPECT_EQ(read[index], "Commit " + mark + " " + direct.value(0).left(7) + " " +
                                   QString::number(message.size()) + " Ann Author");
    }
}
