/*
 * Checks the validators for ref names, refspecs and hashes. Names and refspecs have no expected
 * results written down: git is run on each one and the validator must agree with it. The hash
 * functions are compared with fixed values instead, plus the HEAD of a real repository.
 */
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivHash.h"
#include "ZODivRef.h"
#include "ZODivRefSpec.h"

#include <gtest/gtest.h>

TEST(ZODivRef, refNamesFollowGitCheckRefFormat)
{
    // Accepted and refused names are mixed, and near pairs mark the edges of a rule: x.lock.y
    // passes while x.lock fails, because only the end of a path component counts, and a/@ passes
    // while @ alone fails.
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
        // Without --allow-onelevel git refuses names that have no slash, such as main.
        request.arguments = {"check-ref-format", "--allow-onelevel", name};
        request.workingDirectoryPath = temp.root();
        const GitRunResult result = GitRunner::run(request);
        // A git that never started must stop the test here, or its exit status could be taken for
        // a verdict on the name.
        ASSERT_TRUE(result.started);
        EXPECT_EQ(ZODivRef::isValidRefName(name), result.exitStatus == 0) << name.toStdString();
    }
    // Valid to git, refused here so that a name is never taken for an option.
    EXPECT_FALSE(ZODivRef::isValidRefName("-branch"));
    EXPECT_FALSE(ZODivRef::isValidRefName("-"));
}

// git is the judge: a remote with the refspec in its list, fetched from and pushed to without
// sending anything, refuses the refspec in its own words or goes on.
TEST(ZODivRefSpec, aRemotesRefSpecsAreValidAsGitReadsThem)
{
    // Each entry is tried for fetch and for push, since the two differ. HEAD~1:refs/heads/previous
    // is good for a push, whose source may be any expression naming an object, but not for a
    // fetch, whose source must be a ref name or a full hash.
    const QStringList refSpecs = {
        "+refs/heads/*:refs/remotes/origin/*",
        "refs/heads/f*:refs/remotes/origin/g*",
        "refs/heads/main:refs/remotes/origin/main",
        "refs/heads/main",
        "main",
        "refs/heads/*",
        ":refs/heads/gone",
        "refs/heads/main:",
        ":",
        "+:",
        "^refs/heads/wip*",
        "+^refs/heads/wip",
        "HEAD~1:refs/heads/previous",
        "HEAD~1",
        "0123456789abcdef0123456789abcdef01234567:refs/heads/pinned",
        "refs/heads/*:",
        "refs/heads/*:refs/remotes/origin/main",
        "refs/heads/main:refs/remotes/origin/*",
        "refs/heads/*/*:refs/remotes/origin/*/*",
        "refs/heads/a..b:refs/remotes/origin/a",
        "refs/heads/main:refs/remotes/origin/a..b",
        "refs/heads/x.lock:refs/remotes/origin/x",
        "refs/heads/main:refs/remotes/origin/main.lock",
    };
    TemporaryRepository temp;
    const QString remote = temp.makeBareRepository();
    temp.makeRepository(QStringLiteral("repo"));
    for (const QString& refSpec : refSpecs) {
        for (const bool isFetch : {true, false}) {
            GitRunRequest request;
            // The remote exists only through the -c options of this one command, so no refspec
            // stays in the repository's configuration to affect the next run. For a fetch of main
            // the second option reads remote.judge.fetch=main.
            request.arguments = {
                "-c",
                "remote.judge.url=" + remote,
                "-c",
                QStringLiteral("remote.judge.%1=%2").arg(isFetch ? "fetch" : "push", refSpec),
                isFetch ? "fetch" : "push",
                "--dry-run",
                "judge"};
            request.workingDirectoryPath = temp.path(QStringLiteral("repo"));
            const GitRunResult result = GitRunner::run(request);
            ASSERT_TRUE(result.started);
            // The exit status would not do here: a well-formed refspec can still fail, for
            // instance when the remote lacks the ref it names. Only git's complaint about the
            // syntax counts as a refusal, and it is matched by its English wording.
            const bool gitTakesIt = !result.standardError.contains("invalid refspec");
            EXPECT_EQ(isFetch ? ZODivRefSpec::isValidFetchRefSpec(refSpec)
                              : ZODivRefSpec::isValidPushRefSpec(refSpec),
                      gitTakesIt)
                << (isFetch ? "fetch " : "push ") << refSpec.toStdString() << "\n"
                << result.standardError.toStdString();
        }
    }
}

TEST(ZODivHash, shortensToSevenCharacters)
{
    // Forty characters are cut to the first seven; text of seven or fewer, even empty, comes back
    // unchanged.
    EXPECT_EQ(ZODivShortenHash("0123456789abcdef0123456789abcdef01234567"), "0123456");
    EXPECT_EQ(ZODivShortenHash("0123456"), "0123456");
    EXPECT_EQ(ZODivShortenHash("abc"), "abc");
    EXPECT_EQ(ZODivShortenHash(""), "");
}

TEST(ZODivHash, validCommitHashesAreFullLowerCaseObjectNames)
{
    const QString sha1 = "0123456789abcdef0123456789abcdef01234567";
    // 40 digits and 24 more make the 64 of a SHA-256 name.
    const QString sha256 = sha1 + "0123456789abcdef01234567";
    ASSERT_EQ(sha256.size(), 64);
    // The wrong lengths are 39 and 41, one to either side of a SHA-1 name. The entries ending in g
    // or a space keep the length at 40, so they can fail only on the character.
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
    // rev-parse ends its output with a newline, which has to be trimmed because the validator
    // accepts nothing besides the digits.
    EXPECT_TRUE(
        ZODivValidateCommitHash(QString::fromUtf8(temp.git({"rev-parse", "HEAD"}, "repo").trimmed())));
}

// As short as git reads an abbreviated name, and no longer than the longest hash.
TEST(ZODivHash, aHashPrefixIsFourToSixtyFourHexadecimalDigitsInEitherCase)
{
    // Lengths 3 and 65 lie just outside the range, 4 and 64 on its ends. Upper case passes here,
    // though ZODivValidateCommitHash refuses it. The entries abcg and "ab d" are long enough and
    // fail on one character.
    const QList<std::pair<QString, bool>> cases = {
        {"abc", false},    {"abcd", true},           {"ABCD", true},
        {"0123456", true}, {QString(64, 'f'), true}, {QString(65, 'f'), false},
        {"abcg", false},   {"ab d", false},          {"", false},
    };
    for (const auto& [text, isPrefix] : cases)
        EXPECT_EQ(ZODivIsHashPrefix(text), isPrefix) << text.toStdString();
}
