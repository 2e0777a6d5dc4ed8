/*
 * Writes and removes settings of a repository through ZODivConfigWriter and then asks plain git
 * what is there, so the results do not depend on this library's own reader. temp.git supplies the
 * printed values to compare, and gitStatus the exit code where a key should be missing. Refusals
 * are checked through the return value and the error.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivConfigWriter.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <gtest/gtest.h>

TEST(ZODivConfigWriter, writesValuesThatLookLikeOptionsOrHoldQuotesAsOneValue)
{
    TemporaryRepository temp;
    const ZODivConfigWriter writer(ZODivRepository::repositoryWithPath(temp.makeRepository()));
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"user.name", "--global"},
        {"user.email", "a b@example.com"},
        {"difftool.My \"Tool\".cmd", "\"/opt/my tool/bin\" \"$LOCAL\" \"$REMOTE\""},
        {"velto.lines", "first\nsecond"},
    };
    for (const auto& c : cases) {
        ErrorPtr error;
        ASSERT_TRUE(writer.setValueForKey(QString::fromUtf8(c.value), QString::fromUtf8(c.key), &error))
            << c.key;
        // --get ends the value with a newline of its own, so velto.lines is expected as
        // "first\nsecond\n".
        EXPECT_EQ(temp.git({"config", "--local", "--get", c.key}, "repo"), QByteArray(c.value) + '\n')
            << c.key;
    }
    // The value --global of the first case must not have been taken as an option: a nonzero exit
    // shows that the global scope got no user.name.
    EXPECT_NE(temp.gitStatus({"config", "--global", "--get", "user.name"}), 0);
}

TEST(ZODivConfigWriter, replacesEveryValueAndRemovesKeysWhetherSetOrNot)
{
    TemporaryRepository temp;
    temp.makeRepository();
    temp.git({"config", "--add", "velto.many", "one"}, "repo");
    temp.git({"config", "--add", "velto.many", "two"}, "repo");
    const ZODivConfigWriter writer(ZODivRepository::repositoryWithPath(temp.path("repo")));
    ErrorPtr error;
    ASSERT_TRUE(writer.setValueForKey(QStringLiteral("three"), QStringLiteral("velto.many"), &error));
    EXPECT_EQ(temp.git({"config", "--get-all", "velto.many"}, "repo"), "three\n");

    // With "three" still set this makes two values again, and the removal has to take both.
    temp.git({"config", "--add", "velto.many", "four"}, "repo");
    ASSERT_TRUE(writer.removeValuesForKey(QStringLiteral("velto.many"), &error));
    EXPECT_NE(temp.gitStatus({"config", "--get-all", "velto.many"}, "repo"), 0);
    EXPECT_TRUE(writer.removeValuesForKey(QStringLiteral("velto.never"), &error));
}

// A section is its own keys alone: a longer subsection that begins with its name is another section,
// which stays, and a section that only such a one stands for is no section to remove.
TEST(ZODivConfigWriter, removesASectionsOwnKeysAndLeavesLongerSubsectionsAlone)
{
    TemporaryRepository temp;
    temp.makeRepository();
    // The subsection lies between the first and the last dot, so this key is in
    // "branch.feature/x", while gitflow.branch.master below is in "branch".
    temp.git({"config", "gitflow.branch.feature/x.base", "develop"}, "repo");
    const ZODivConfigWriter writer(ZODivRepository::repositoryWithPath(temp.path("repo")));
    ErrorPtr error;
    QList<std::pair<QString, QString>> removed;
    ASSERT_TRUE(writer.removeSections({QStringLiteral("gitflow.branch")}, &removed, &error))
        << error->debugDescription().toStdString();
    EXPECT_TRUE(removed.isEmpty());

    temp.git({"config", "gitflow.branch.master", "main"}, "repo");
    ASSERT_TRUE(writer.removeSections({QStringLiteral("gitflow.branch")}, &removed, &error));
    EXPECT_EQ(removed, (QList<std::pair<QString, QString>>{{"gitflow.branch.master", "main"}}));
    EXPECT_EQ(temp.git({"config", "--get-regexp", "^gitflow\\."}, "repo"), "gitflow.branch.feature/x.base develop\n");
}

TEST(ZODivConfigWriter, refusesInvalidKeysAndRepositories)
{
    TemporaryRepository temp;
    const ZODivConfigWriter writer(ZODivRepository::repositoryWithPath(temp.makeRepository()));
    for (const char* key : {"", "nosection", "user.na me"}) {
        // A new error for each key, so that one left by an earlier key cannot satisfy the checks
        // below.
        ErrorPtr error;
        EXPECT_FALSE(writer.setValueForKey(QStringLiteral("x"), QString::fromUtf8(key), &error)) << key;
        ASSERT_TRUE(error) << key;
        EXPECT_EQ(error->domain(), QLatin1String(ZODivErrorDomain));
    }

    ErrorPtr error;
    // Making a writer for a missing path reports nothing; the failure comes with the write.
    const ZODivConfigWriter nowhere(ZODivRepository::repositoryWithPath(temp.path("missing")));
    EXPECT_FALSE(nowhere.setValueForKey(QStringLiteral("x"), QStringLiteral("user.name"), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::InvalidRepository));
}
