#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivHash.h"
#include "ZODivRef.h"

#include <gtest/gtest.h>

TEST(ZODivRef, refNamesFollowGitCheckRefFormat)
{
    const QStringList names = {
        "main",
        "feature/login",
        "refs/heads/main",
        "release-1.0",
        "v1.0.0",
        "a/b/c/d",
        "user@host",
        "a@b",
        "ümlaut/ß",
        "with+plus",
        "x.lock.y",
        "a/@",
        "@x",
        "#hash",
        "a{b}",
        "a/b.c",
        "",
        "@",
        "a..b",
        "..",
        ".hidden",
        "a/.hidden",
        "a/",
        "/a",
        "a//b",
        "a.",
        "a/b.",
        "x.lock",
        "a/x.lock/b",
        "a@{1}",
        "@{u}",
        "a b",
        "a~1",
        "a^",
        "a:b",
        "a?",
        "a*",
        "a[b",
        "a\\b",
        QString("a\tb"),
        QString("a") + QChar(0x7f),
        QString("a\nb"),
        ".",
        "a/./b",
    };
    TemporaryRepository temp;
    for (const QString& name : names) {
        GitRunRequest request;
        request.arguments = {"check-ref-format", "--allow-onelevel", name};
        request.workingDirectoryPath = temp.root();
        const GitRunResult result = GitRunner::run(request);
        ASSERT_TRUE(result.started);
        EXPECT_EQ(ZODivRef::isValidRefName(name), result.exitStatus == 0) << name.toStdString();
    }
    // Valid to git, refused here so that a name is never taken for an option.
    EXPECT_FALSE(ZODivRef::isValidRefName("-branch"));
    EXPECT_FALSE(ZODivRef::isValidRefName("-"));
}

TEST(ZODivHash, shortensToSevenCharacters)
{
    EXPECT_EQ(ZODivShortenHash("0123456789abcdef0123456789abcdef01234567"), "0123456");
    EXPECT_EQ(ZODivShortenHash("0123456"), "0123456");
    EXPECT_EQ(ZODivShortenHash("abc"), "abc");
    EXPECT_EQ(ZODivShortenHash(""), "");
}

TEST(ZODivHash, validCommitHashesAreFullLowerCaseObjectNames)
{
    const QString sha1 = "0123456789abcdef0123456789abcdef01234567";
    const QString sha256 = sha1 + "0123456789abcdef01234567";
    ASSERT_EQ(sha256.size(), 64);
    const QList<std::pair<QString, bool>> cases = {
        {sha1, true},
        {sha256, true},
        {sha1.left(39), false},
        {sha1 + "0", false},
        {sha1.toUpper(), false},
        {sha1.left(39) + "g", false},
        {sha1.left(39) + " ", false},
        {"HEAD", false},
        {"", false},
    };
    for (const auto& [hash, valid] : cases)
        EXPECT_EQ(ZODivValidateCommitHash(hash), valid) << hash.toStdString();

    TemporaryRepository temp;
    temp.makeRepository();
    EXPECT_TRUE(
        ZODivValidateCommitHash(QString::fromUtf8(temp.git({"rev-parse", "HEAD"}, "repo").trimmed())));
}
