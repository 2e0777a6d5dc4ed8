#include "VLSecretRedactor.h"

#include <gtest/gtest.h>

namespace {

struct RedactionCase {
    const char* text;
    const char* secret;
    const char* kept;
};

} // namespace

TEST(VLSecretRedactor, removesSecretsFromTextsAndKeepsTheRest)
{
    const RedactionCase cases[] = {
        {"https://alice:hunter2@example.com/repo.git", "hunter2", "https://<redacted>@example.com/repo.git"},
        {"https://ghp_abcdefghijklmnopqrstuvwx@github.example/o/r", "ghp_abcdefghijklmnopqrstuvwx",
         "@github.example/o/r"},
        {"http://bob:s3cr3t@proxy.local:8080", "s3cr3t", "proxy.local:8080"},
        {"Authorization: Bearer abc.def.ghi", "abc.def.ghi", "Authorization: <redacted>"},
        {"AUTHORIZATION: basic dXNlcjpwYXNz", "dXNlcjpwYXNz", "AUTHORIZATION: "},
        {"https://host/api?private_token=tok123&page=2", "tok123", "&page=2"},
        {"token glpat-abcdefghijklmnopqrstu", "glpat-abcdefghijklmnopqrstu", "token "},
        {"git@github.example:owner/repo.git", nullptr, "git@github.example:owner/repo.git"},
        {"/usr/bin/git", nullptr, "/usr/bin/git"},
    };
    for (const RedactionCase& testCase : cases) {
        const QString redacted = VLSecretRedactor::redactedString(QString::fromUtf8(testCase.text));
        if (testCase.secret) {
            EXPECT_FALSE(redacted.contains(QString::fromUtf8(testCase.secret))) << testCase.text;
        }
        EXPECT_TRUE(redacted.contains(QString::fromUtf8(testCase.kept)))
            << testCase.text << " → " << redacted.toStdString();
    }
}

TEST(VLSecretRedactor, blanksEveryStringUnderSecretKeysButKeepsTheStructure)
{
    const QVariantMap report{
        {QStringLiteral("environment"),
         QVariantMap{{QStringLiteral("GITHUB_TOKEN"), QStringLiteral("plain-value")},
                     {QStringLiteral("HOME"), QStringLiteral("/home/alice")}}},
        {QStringLiteral("http"),
         QVariantMap{{QStringLiteral("http.https://tok@host/.extraheader"),
                      QStringList{QStringLiteral("X-Key: 1"), QStringLiteral("X-Other: 2")}},
                     {QStringLiteral("http.sslverify"), QStringList{QStringLiteral("true")}}}},
        {QStringLiteral("count"), 3},
    };
    const QVariantMap redacted = VLSecretRedactor::redactedValue(report).toMap();

    const QVariantMap environment = redacted.value(QStringLiteral("environment")).toMap();
    EXPECT_EQ(environment.value(QStringLiteral("GITHUB_TOKEN")).toString(),
              QString::fromLatin1(VLRedactedText));
    EXPECT_EQ(environment.value(QStringLiteral("HOME")).toString(), QStringLiteral("/home/alice"));
    const QVariantMap http = redacted.value(QStringLiteral("http")).toMap();
    const QVariantList header =
        http.value(QStringLiteral("http.https://<redacted>@host/.extraheader")).toList();
    ASSERT_EQ(header.size(), 2);
    EXPECT_EQ(header.value(0).toString(), QString::fromLatin1(VLRedactedText));
    EXPECT_EQ(http.value(QStringLiteral("http.sslverify")).toList().value(0).toString(),
              QStringLiteral("true"));
    EXPECT_EQ(redacted.value(QStringLiteral("count")).toInt(), 3);
}
