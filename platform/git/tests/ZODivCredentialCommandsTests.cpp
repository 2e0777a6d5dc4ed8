/*
 * Runs credential calls through the real git and checks what its helper was told and what came
 * back. The fixture points the global configuration into a temporary folder for the length of a
 * test; `useHelper` writes a shell script there and names it in that configuration, and `recorded`
 * reads back what the script logged. A test therefore sets up its configuration or helper first,
 * calls the command, then compares the result, the error or the log. The log grows across the
 * calls of one test.
 */
#include "Error.h"
#include "ScopedEnvironmentVariable.h"
#include "ZODivCredentialCommands.h"
#include "ZODivError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The real `git credential` against a global configuration of the test's own, whose helper is a
// script that records each call's arguments and input.
class CredentialCommands : public ::testing::Test {
protected:
    // The run sets it for every test: it is given back, not unset, when the test ends.
    ScopedEnvironmentVariable noSystemConfig{"GIT_CONFIG_NOSYSTEM", "1"};

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        m_savedConfig = qgetenv("GIT_CONFIG_GLOBAL");
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(folder.filePath(QStringLiteral("gitconfig"))));
    }
    void TearDown() override
    {
        // A null value means the variable was not set at all, while an empty one was set to
        // nothing; testing `isEmpty` instead would unset the second kind rather than give it back.
        if (m_savedConfig.isNull())
            qunsetenv("GIT_CONFIG_GLOBAL");
        else
            qputenv("GIT_CONFIG_GLOBAL", m_savedConfig);
    }

    // The recording comes before `body`, so a call is logged even when the body exits at once or
    // hangs. `cat` reads the input up to its end, and `---` closes each call's entry.
    void useHelper(const QByteArray& body)
    {
        const QString script = folder.filePath(QStringLiteral("helper.sh"));
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"args: $*\" >> '" + QFile::encodeName(log()) + "'\ncat >> '" +
                   QFile::encodeName(log()) + "'\necho --- >> '" + QFile::encodeName(log()) + "'\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeConfig("[credential]\n\thelper = \"" + QFile::encodeName(script) + "\"\n");
    }
    // Opening for writing truncates, so a call replaces the whole configuration, helper included;
    // the text is flushed when `config` goes out of scope.
    void writeConfig(const QByteArray& text)
    {
        QFile config(folder.filePath(QStringLiteral("gitconfig")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(text);
    }
    QString log() const { return folder.filePath(QStringLiteral("calls.log")); }
    QByteArray recorded() const
    {
        // A missing log reads as empty, which is how a test sees that no helper was run.
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;

private:
    QByteArray m_savedConfig;
};

} // namespace

TEST_F(CredentialCommands, fillApproveAndRejectReachTheHelperOnStandardInputOnly)
{
    // Only `get` is answered. For `store` and `erase` the bracket test fails, and `exit 0` keeps
    // that from becoming the script's own status.
    useHelper("[ \"$1\" = get ] && printf 'username=me\\npassword=from helper\\n'\nexit 0\n");
    ErrorPtr error;
    const auto filled = ZODivCredentialCommands::fill(
        QUrl(QStringLiteral("https://me@git.example.com/team/app.git")), &error);
    ASSERT_TRUE(filled) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(filled->username, QStringLiteral("me"));
    EXPECT_EQ(filled->password, QStringLiteral("from helper"));

    ASSERT_TRUE(ZODivCredentialCommands::approve(QUrl(QStringLiteral("https://other@git.example.com")),
                                                 QStringLiteral("jane doe"), QStringLiteral("s3cr:et"),
                                                 &error));
    ASSERT_TRUE(ZODivCredentialCommands::reject(QUrl(QStringLiteral("https://git.example.com")), &error));

    const QByteArray all = recorded();
    EXPECT_TRUE(all.contains("args: get\nprotocol=https\nhost=git.example.com\nusername=me\n"))
        << all.constData();
    // The URL's own user gives way to the user name on its line.
    EXPECT_TRUE(all.contains(
        "args: store\nprotocol=https\nhost=git.example.com\nusername=jane doe\npassword=s3cr:et\n"))
        << all.constData();
    EXPECT_TRUE(all.contains("args: erase\nprotocol=https\nhost=git.example.com\n")) << all.constData();
    // The input part of the `store` entry holds the password by design, so just the argument lines
    // are searched for it.
    for (const QByteArray& entry : all.split('\n')) {
        if (entry.startsWith("args:")) {
            EXPECT_FALSE(entry.contains("s3cr")) << entry.constData();
        }
    }
}

// A line break would add a line of the protocol ("host=" of another server): refused, nothing runs.
TEST_F(CredentialCommands, valuesWithLineBreaksOrNULAreRefusedBeforeGitRuns)
{
    useHelper("exit 0\n");
    const struct {
        const char* user;
        // A QString, since the last case holds a NUL: the length 3 keeps `p`, NUL and `w`, where a
        // plain C string would end after `p`.
        QString password;
    } cases[] = {{"me", QStringLiteral("pw\nhost=evil.example")},
                 {"me\nhost=evil.example", QStringLiteral("pw")},
                 {"me", QStringLiteral("p\rw")},
                 {"me", QString::fromUtf8("p\0w", 3)}};
    for (const auto& c : cases) {
        ErrorPtr error;
        EXPECT_FALSE(ZODivCredentialCommands::approve(QUrl(QStringLiteral("https://git.example.com")),
                                                      QString::fromLatin1(c.user), c.password, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), int(ZODivErrorCode::InvalidArgument));
    }
    EXPECT_TRUE(recorded().isEmpty()) << recorded().constData();
}

// Nobody answers and nobody is asked: fill fails at once; a helper that hangs is ended.
TEST_F(CredentialCommands, fillNeverWaitsForAPromptAndAHangingHelperIsEnded)
{
    writeConfig("");
    ErrorPtr error;
    EXPECT_FALSE(ZODivCredentialCommands::fill(QUrl(QStringLiteral("https://git.example.com")), &error));
    ASSERT_TRUE(error);
    EXPECT_NE(error->code(), int(ZODivErrorCode::Cancelled)) << error->debugDescription().toStdString();

    // The helper would sleep 30 seconds against a limit of 300 milliseconds; the code Cancelled
    // tells this ending from the plain failure above.
    useHelper("sleep 30\n");
    error.reset();
    EXPECT_FALSE(ZODivCredentialCommands::fill(QUrl(QStringLiteral("https://git.example.com")), &error,
                                               std::chrono::milliseconds(300)));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(ZODivErrorCode::Cancelled)) << error->debugDescription().toStdString();
}

TEST_F(CredentialCommands, configuredHelpersListEveryHelperEntryAndNoneAsAnEmptyList)
{
    writeConfig("[user]\n\tname = Jane\n");
    ErrorPtr error;
    EXPECT_EQ(ZODivCredentialCommands::configuredHelpers(&error), QStringList())
        << (error ? error->debugDescription().toStdString() : "");

    // A value with spaces, one for a single URL, and the empty entry that resets the list.
    writeConfig("[credential]\n\thelper = store --file \"/tmp/a b\"\n"
                "[credential \"https://git.example.com\"]\n\thelper = cache\n\thelper =\n"
                "[credential]\n\tusername = jane\n");
    // git drops the quotes as it reads the value, so the path comes back bare. Entries keep the
    // order of the file, and `username` is not listed.
    EXPECT_EQ(ZODivCredentialCommands::configuredHelpers(&error),
              (QStringList{QStringLiteral("store --file /tmp/a b"), QStringLiteral("cache"), QString()}));
}
