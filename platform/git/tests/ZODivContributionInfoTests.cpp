/*
 * Counts commits per person with ZODivContributionInfo over histories built with real git.
 * commitAs adds commits under chosen authors, the query walks a revision with an optional limit or
 * list of files, and summary turns the result into lines that are compared in order, so sorting is
 * checked too. One test skips git and hands raw log output to the two parsers. The rest pin which
 * commits count when names, revisions or the user's settings could mislead git.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivContributionInfo.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// --author sets the author alone, so the committer stays the fixed Test Committer. The number
// gives the commit a file of its own, so there is a change to commit.
void commitAs(const TemporaryRepository& temp, const QString& author, int number)
{
    temp.writeFile(QStringLiteral("repo/file%1").arg(number), QByteArray::number(number));
    temp.git({"add", "."}, "repo");
    temp.git({"commit", "--quiet", "--author=" + author, "-m", QStringLiteral("commit %1").arg(number)},
             "repo");
}

QStringList summary(const QList<ZODivContributionInfo>& infos)
{
    QStringList lines;
    for (const ZODivContributionInfo& info : infos)
        lines.append(QStringLiteral("%1 <%2> %3").arg(info.name, info.email).arg(info.numberOfCommits));
    return lines;
}

} // namespace

TEST(ZODivContributionInfo, countsAuthorsAndCommittersOverAllRefs)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository(); // one commit by the fixed author
    commitAs(temp, "Ann <ann@example.com>", 1);
    commitAs(temp, "Bob <bob@example.com>", 2);
    // main holds three commits, the first one, Ann's and Bob's; side adds two by Ann under two
    // addresses, five in all.
    temp.git({"switch", "--quiet", "-c", "side"}, "repo");
    commitAs(temp, "Ann <ann@example.com>", 3);
    commitAs(temp, "Ann <other@example.com>", 4);
    temp.git({"switch", "--quiet", "main"}, "repo");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);

    ErrorPtr error;
    const auto authors = ZODivContributionInfo::allContributionInfosForRepository(
        repository, ZODivAllRefsRevision, 0, ZODivContributionOption::Authors, &error);
    ASSERT_TRUE(authors) << qPrintable(error->debugDescription());
    // People are told apart by name and address together, so Ann has two entries. The higher count
    // comes first, and equal counts follow in order of name.
    EXPECT_EQ(summary(*authors),
              (QStringList{"Ann <ann@example.com> 2", "Ann <other@example.com> 1", "Bob <bob@example.com> 1",
                           "Test Author <author@example.com> 1"}));

    const auto committers = ZODivContributionInfo::allContributionInfosForRepository(
        repository, ZODivAllRefsRevision, 0, ZODivContributionOption::Committers, &error);
    ASSERT_TRUE(committers);
    EXPECT_EQ(summary(*committers), QStringList{"Test Committer <committer@example.com> 5"});

    const auto onMain = ZODivContributionInfo::allContributionInfosForRepository(
        repository, "main", 0, ZODivContributionOption::Authors, &error);
    ASSERT_TRUE(onMain);
    EXPECT_EQ(summary(*onMain), (QStringList{"Ann <ann@example.com> 1", "Bob <bob@example.com> 1",
                                             "Test Author <author@example.com> 1"}));

    // The limit counts commits from the tip of side, not people: it reaches commits 4 and 3 and
    // leaves out Ann's first, so her count for that address is 1. A limit of 0 means no limit.
    const auto newestTwo = ZODivContributionInfo::allContributionInfosForRepository(
        repository, "side", 2, ZODivContributionOption::Authors, &error);
    ASSERT_TRUE(newestTwo);
    EXPECT_EQ(summary(*newestTwo), (QStringList{"Ann <ann@example.com> 1", "Ann <other@example.com> 1"}));

    // One walk counts both, as the two calls do, over the same commits.
    for (const auto& [revision, limit] : QList<std::pair<QString, unsigned>>{
             {ZODivAllRefsRevision, 0}, {"main", 0}, {"side", 2}}) {
        SCOPED_TRACE(revision.toStdString());
        const auto both =
            ZODivContributionInfo::allAuthorsAndCommittersForRepository(repository, revision, limit, &error);
        ASSERT_TRUE(both) << qPrintable(error->debugDescription());
        EXPECT_EQ(summary(both->authors), summary(*ZODivContributionInfo::allContributionInfosForRepository(
                                              repository, revision, limit, ZODivContributionOption::Authors, &error)));
        EXPECT_EQ(summary(both->committers),
                  summary(*ZODivContributionInfo::allContributionInfosForRepository(
                      repository, revision, limit, ZODivContributionOption::Committers, &error)));
    }
}

TEST(ZODivContributionInfo, countsOnlyTheCommitsOfTheGivenFile)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // A name with a space, one that looks like an option, a wildcard and a pathspec prefix: each
    // must be taken as the literal name of one file.
    const QStringList fileNames{"a file.txt", "-n", "*", ":(glob)x"};
    for (const QString& fileName : fileNames) {
        temp.writeFile("repo/" + fileName, "one");
        temp.git({"add", "--", ":(literal)" + fileName}, "repo");
        temp.git({"commit", "--quiet", "--author=Ann <ann@example.com>", "-m", "Ann's"}, "repo");
        temp.writeFile("repo/" + fileName, "two");
        temp.git({"commit", "--quiet", "-a", "--author=Ann <ann@example.com>", "-m", "Ann's again"}, "repo");
        temp.writeFile("repo/" + fileName, "three");
        temp.git({"commit", "--quiet", "-a", "--author=Bob <bob@example.com>", "-m", "Bob's"}, "repo");
    }
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);

    // The queries start after the history of the four files is complete. If * were taken as a
    // pattern it would give Ann 8 and Bob 4 instead of 2 and 1.
    for (const QString& fileName : fileNames) {
        ErrorPtr error;
        const auto infos = ZODivContributionInfo::allContributionInfosForRepository(
            repository, "main", {fileName}, 0, ZODivContributionOption::Authors, &error);
        ASSERT_TRUE(infos) << qPrintable(fileName) << qPrintable(error->debugDescription());
        EXPECT_EQ(summary(*infos), (QStringList{"Ann <ann@example.com> 2", "Bob <bob@example.com> 1"}))
            << qPrintable(fileName);
    }
    const auto both = ZODivContributionInfo::allContributionInfosForRepository(
        repository, "main", {"-n", "a file.txt"}, 0, ZODivContributionOption::Authors, nullptr);
    ASSERT_TRUE(both);
    EXPECT_EQ(summary(*both), (QStringList{"Ann <ann@example.com> 4", "Bob <bob@example.com> 2"}));
    const auto missing = ZODivContributionInfo::allContributionInfosForRepository(
        repository, "main", {"nowhere"}, 0, ZODivContributionOption::Authors, nullptr);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isEmpty());
}

TEST(ZODivContributionInfo, anEmptyRepositoryHasNoContributorsOverAllRefs)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository("empty", false);
    // The repository has no commit, so there is no ref to walk; this must give an empty list
    // rather than no value.
    const auto infos = ZODivContributionInfo::allContributionInfosForRepository(
        ZODivRepository::repositoryWithPath(repo), ZODivAllRefsRevision, 20000,
        ZODivContributionOption::Authors, nullptr);
    ASSERT_TRUE(infos);
    EXPECT_TRUE(infos->isEmpty());
}

TEST(ZODivContributionInfo, anOptionLikeRevisionIsNeverTakenForAnOption)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    ErrorPtr error;
    // As an option of git log this would create the file, so the test checks both for the error
    // and that nothing was written.
    EXPECT_FALSE(ZODivContributionInfo::allContributionInfosForRepository(
        ZODivRepository::repositoryWithPath(repo), "--output=" + temp.path("written"), 0,
        ZODivContributionOption::Authors, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), ZODivErrorDomain);
    EXPECT_FALSE(QFile::exists(temp.path("written")));
}

TEST(ZODivContributionInfo, refusesAnUnpairedField)
{
    ErrorPtr error;
    // The length is passed because the text holds zero bytes, at which a plain C string would end.
    // Fields come in pairs of name and address; these three leave Bob without an address.
    EXPECT_FALSE(
        ZODivContributionInfo::contributionInfosFromLogOutput(QByteArray("Ann\0ann@x\0Bob\0", 14), &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::OutputParse)));
    error.reset();
    // Here a commit takes four fields, two pairs. Six fields make one full commit and two left
    // over, an even number that a check for pairs alone would let through.
    EXPECT_FALSE(ZODivContributionInfo::authorsAndCommittersFromLogOutput(
        QByteArray("Ann\0ann@x\0Cy\0cy@x\0Bob\0bob@x\0", 28), &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::OutputParse)));
}

// A file's people are those of the commits its history lists, under the user's settings too; a
// name an old client wrote in Latin-1 reads as History reads it.
TEST(ZODivContributionInfo, countsTheFilesPeopleUnderTheUsersSettings)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/old.txt", "one\n");
    temp.git({"add", "old.txt"}, "repo");
    temp.git({"commit", "--quiet", "--author=Ann <ann@example.com>", "-m", "Ann's"}, "repo");
    temp.git({"mv", "old.txt", "new.txt"}, "repo");
    temp.git({"commit", "--quiet", "--author=Bob <bob@example.com>", "-m", "Rename"}, "repo");
    temp.writeFile("repo/new.txt", "one\ntwo\n");
    temp.git({"add", "new.txt"}, "repo");
    const QByteArray tree = temp.git({"write-tree"}, "repo").trimmed();
    const QByteArray parent = temp.git({"rev-parse", "HEAD"}, "repo").trimmed();
    // The byte e9 is é in Latin-1 but not valid UTF-8 here, and the object names no encoding, so
    // the name can be read correctly only by falling back to Latin-1.
    const QByteArray object = "tree " + tree + "\nparent " + parent +
                              "\nauthor Jos\xe9 <jose@example.com> 1700000000 +0000\n"
                              "committer Jos\xe9 <jose@example.com> 1700000000 +0000\n\nLatin-1\n";
    QFile file(temp.path("commit-object"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(object) == object.size());
    file.close();
    // --literally skips git's checks of the object's form and -w stores it; main is then moved to
    // the printed id.
    const QByteArray commit =
        temp.git({"hash-object", "-t", "commit", "-w", "--literally", temp.path("commit-object")}, "repo")
            .trimmed();
    temp.git({"update-ref", "refs/heads/main", QString::fromLatin1(commit)}, "repo");

    // The settings add up in one repository, round by round. With log.follow git would trace
    // new.txt back through the rename and count Ann's commit on old.txt as well, and the output
    // encoding would change the bytes in which names arrive. Neither may alter the result.
    const QList<std::pair<QString, QString>> settings[] = {
        {},
        {{"log.follow", "true"}},
        {{"log.follow", "true"}, {"i18n.logOutputEncoding", "ISO-8859-1"}, {"log.mailmap", "false"}},
    };
    for (const auto& setting : settings) {
        for (const auto& [key, value] : setting)
            temp.git({"config", key, value}, "repo");
        SCOPED_TRACE(setting.isEmpty() ? "no settings" : setting.last().first.toStdString());
        ErrorPtr error;
        const auto infos = ZODivContributionInfo::allContributionInfosForRepository(
            ZODivRepository::repositoryWithPath(repo), "main", {"new.txt"}, 0,
            ZODivContributionOption::Authors, &error);
        ASSERT_TRUE(infos) << qPrintable(error->debugDescription());
        // Bob's rename counts because, without following, it is the commit that adds new.txt.
        EXPECT_EQ(summary(*infos), (QStringList{"Bob <bob@example.com> 1", "José <jose@example.com> 1"}));
    }
}
