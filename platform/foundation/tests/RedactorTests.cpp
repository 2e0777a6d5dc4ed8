#include "Error.h"
#include "VLSecretRedactor.h"

#include <QUrl>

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
        // A raw "@" in a password: the user info ends at the last "@" before the host.
        {"https://user:pa@ss-PW@host/x.git", "ss-PW", "https://<redacted>@host/x.git"},
        {"ssh://git:pw@host/r.git", ":pw", "ssh://<redacted>@host/r.git"},
        // git's scheme-less proxy form.
        {"proxy is alice:pw9@proxy.example:3128 now", "pw9", "proxy is <redacted>@proxy.example:3128 now"},
        {"'http.proxy'='bob:p@w@[::1]:8080'", "p@w", "<redacted>@[::1]:8080"},
        // Passwords inside command values.
        {"sshpass -p PW1 ssh -o StrictHostKeyChecking=no", "PW1", "ssh -o StrictHostKeyChecking=no"},
        {"'helper --token=TOK2 --verbose'", "TOK2", "--verbose'"},
        {"cmd --password PW3 host", "PW3", "cmd --password <redacted> host"},
        {"MYSQL_PWD=PW4 mysql -u root", "PW4", "MYSQL_PWD=<redacted> mysql -u root"},
        {"PRIVATE-TOKEN: tok5", "tok5", "PRIVATE-TOKEN: <redacted>"},
        {"X-Api-Key: k6", "k6", "X-Api-Key: "},
        {"Content-Type: text/plain", nullptr, "Content-Type: text/plain"},
        {"git@github.example:owner/repo.git", nullptr, "git@github.example:owner/repo.git"},
        {"ssh://git@host:2222/r.git", nullptr, "ssh://git@host:2222/r.git"},
        {"fatal: unable to access 'https://host/r/': The requested URL returned error: 403", nullptr,
         "fatal: unable to access 'https://host/r/': The requested URL returned error: 403"},
        {"ssh -p 2222 -i ~/.ssh/id_ed25519", nullptr, "ssh -p 2222 -i ~/.ssh/id_ed25519"},
        {"/usr/bin/git", nullptr, "/usr/bin/git"},
        // Secrets without a space, "@", "=", "-" or "_" around them.
        {"cookie:sid42", "sid42", "cookie:"},
        {"Authorization:tok77", "tok77", "Authorization:"},
        {"AKIAABCDEFGHIJKLMNOP", "AKIAABCDEFGHIJKLMNOP", "<redacted>"},
        {"https://h/eyJhbGciOiJIUzI1.eyJzdWIiOiIxMjM0.c2ln", "eyJhbGciOiJIUzI1", "https://h/"},
        {"https://api.example.test:8443/user", nullptr, "https://api.example.test:8443/user"},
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

TEST(VLSecretRedactor, namesAreSecretByTheirWords)
{
    for (const char* name : {"GITHUB_TOKEN", "MY_PASSWORD", "MYSQL_PWD", "DOCKER_PASS", "BW_SESSION",
                             "SSH_AUTH_SOCK", "AWS_SECRET_ACCESS_KEY", "git_credential_store",
                             "http.extraHeader", "Cookie", "PRIVATE-TOKEN", "accessToken", "api_key"})
        EXPECT_TRUE(VLSecretRedactor::isSecretName(QString::fromLatin1(name))) << name;
    for (const char* name :
         {"PWD", "OLDPWD", "GIT_ASKPASS", "core.askPass", "GIT_AUTHOR_NAME", "HOME", "PATH",
          "core.sshCommand", "user.signingKey", "privateKeyPath", "ZODivCommandErrorOutputErrorKey"})
        EXPECT_FALSE(VLSecretRedactor::isSecretName(QString::fromLatin1(name))) << name;
}

TEST(VLSecretRedactor, valuesFollowTheRuleOfTheirName)
{
    const struct {
        const char* name;
        const char* value;
        const char* redacted;
    } cases[] = {
        {"http.proxy", "user:pw@proxy.example:3128", "<redacted>@proxy.example:3128"},
        {"http.https://host.example/.proxy", "http://u:p@proxy:80", "http://<redacted>@proxy:80"},
        {"remote.origin.proxy", "just-a-user@proxy:80", "<redacted>@proxy:80"},
        {"HTTPS_PROXY", "proxy.example:3128", "proxy.example:3128"},
        {"core.sshCommand", "sshpass -p PW ssh", "sshpass -p <redacted> ssh"},
        {"core.askPass", "helper --token=TOK", "helper --token=<redacted>"},
        {"core.gitProxy", "cmd --password PW", "cmd --password <redacted>"},
        {"GIT_SSH_COMMAND", "sshpass -pPW ssh -p 2222", "sshpass -p<redacted> ssh -p 2222"},
        {"DOCKER_PASS", "anything", "<redacted>"},
        {"GIT_ASKPASS", "/usr/lib/ssh/ssh-askpass", "/usr/lib/ssh/ssh-askpass"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            VLSecretRedactor::redactedValueForName(QString::fromLatin1(c.name), QString::fromLatin1(c.value)),
            QString::fromLatin1(c.redacted))
            << c.name;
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
                     {QStringLiteral("http.proxy"), QStringList{QStringLiteral("ann:pw7@proxy:8080")}},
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
    EXPECT_EQ(http.value(QStringLiteral("http.proxy")).toList().value(0).toString(),
              QStringLiteral("<redacted>@proxy:8080"));
    EXPECT_EQ(http.value(QStringLiteral("http.sslverify")).toList().value(0).toString(),
              QStringLiteral("true"));
    EXPECT_EQ(redacted.value(QStringLiteral("count")).toInt(), 3);
}

TEST(VLSecretRedactor, anErrorIsDescribedWithItsShapeButWithoutItsSecrets)
{
    const ErrorPtr nested =
        Error::make("Inner", 7, {{"output", QByteArray("fatal: https://ghp_abcdefghijklmnopqrstuvwx@h/r")}});
    const ErrorPtr error =
        Error::make("Outer", 3,
                    {{ErrorUnderlyingErrorKey, variantFromError(nested)},
                     {ErrorDetailedErrorsKey, QVariant::fromValue(QList<ErrorPtr>{nested})},
                     {"url", QUrl("https://alice:hunter2@example.com/r.git")},
                     {"password", "plain-secret"},
                     {"environment", QVariantMap{{"BW_SESSION", "sess1"}, {"LANG", "C"}}},
                     {"arguments", QStringList{"fetch", "--token=tok8"}}});
    const QString description = error->debugDescription();
    for (const char* secret : {"ghp_abcdefghijklmnopqrstuvwx", "hunter2", "plain-secret", "sess1", "tok8"})
        EXPECT_FALSE(description.contains(QLatin1String(secret)))
            << secret << " in " << description.toStdString();
    for (const char* kept : {"Error Domain=Outer Code=3", "Error Domain=Inner Code=7", "example.com/r.git",
                             "LANG=C", "fetch", "password=<redacted>"})
        EXPECT_TRUE(description.contains(QLatin1String(kept)))
            << kept << " missing in " << description.toStdString();
}
