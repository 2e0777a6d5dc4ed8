#include "Error.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivCommandEnvironment.h"
#include "ZODivError.h"

#include <gtest/gtest.h>

namespace {

class ZODivCommandEnvironmentTest : public ::testing::Test {
protected:
    void TearDown() override { ZODivCommandEnvironment::sharedEnvironment().removeAllValues(); }
};

QByteArray valueInGit(const QString& name)
{
    GitRunRequest request;
    request.arguments = {"-c", QStringLiteral("alias.printvar=!printf '%s' \"$%1\"").arg(name), "printvar"};
    return GitRunner::run(request).standardOutput;
}

} // namespace

TEST_F(ZODivCommandEnvironmentTest, addsTheVariablesToEveryCommand)
{
    ZODivCommandEnvironment& environment = ZODivCommandEnvironment::sharedEnvironment();
    ErrorPtr error;
    ASSERT_TRUE(environment.setValuesFromDictionary({{"VELTO_FIRST", "one"}}, &error));
    ASSERT_TRUE(environment.setValuesFromDictionary({{"VELTO_SECOND", "two words"}}, &error));
    EXPECT_EQ(valueInGit("VELTO_FIRST"), "one");
    EXPECT_EQ(valueInGit("VELTO_SECOND"), "two words");
    EXPECT_EQ(environment.values().value("VELTO_FIRST"), "one");

    environment.removeAllValues();
    EXPECT_EQ(valueInGit("VELTO_FIRST"), "");
}

TEST_F(ZODivCommandEnvironmentTest, refusesVariablesThatPinARepository)
{
    ZODivCommandEnvironment& environment = ZODivCommandEnvironment::sharedEnvironment();
    for (const char* name :
         {"GIT_DIR", "GIT_WORK_TREE", "GIT_INDEX_FILE", "GIT_CONFIG_KEY_0", "GIT_EXEC_PATH"}) {
        ErrorPtr error;
        EXPECT_FALSE(environment.setValuesFromDictionary({{"VELTO_OTHER", "x"}, {name, "/tmp"}}, &error))
            << name;
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
        EXPECT_TRUE(error->localizedFailureReason().contains(name));
        EXPECT_TRUE(environment.values().isEmpty()) << "nothing is set";
    }
}

TEST(ZODivCommandEnvironment, masksSecretsForReports)
{
    const struct {
        const char* name;
        const char* value;
        const char* reported;
    } cases[] = {
        {"GITHUB_TOKEN", "ghp_abc", "<redacted>"},
        {"MY_PASSWORD", "hunter2", "<redacted>"},
        {"MYSQL_PWD", "pw", "<redacted>"},
        {"BW_SESSION", "s", "<redacted>"},
        {"SSH_AUTH_SOCK", "/run/agent", "<redacted>"},
        {"https_proxy", "http://user:pw@proxy:8080/", "http://<redacted>@proxy:8080/"},
        {"HTTP_PROXY", "user@proxy:3128", "<redacted>@proxy:3128"},
        {"no_proxy", "localhost,.example.com", "localhost,.example.com"},
        {"REMOTE_URL", "https://token@github.com/a/b.git", "https://<redacted>@github.com/a/b.git"},
        {"GIT_SSH_COMMAND", "sshpass -p PW ssh", "sshpass -p <redacted> ssh"},
        {"GIT_CONFIG_PARAMETERS",
         "'http.extraHeader'='PRIVATE-TOKEN: tok1' 'http.proxy'='me:pw2@proxy:80' 'core.pager'='less' "
         "'core.askpass=helper --token=tok3' 'x.y'='Custom-Thing: v4' 'color.ui'",
         "'http.extraHeader'='<redacted>' 'http.proxy'='<redacted>@proxy:80' 'core.pager'='less' "
         "'core.askpass'='helper --token=<redacted>' 'x.y'='<redacted>' 'color.ui'"},
        {"GIT_CONFIG_PARAMETERS", "'it'\\''s.x'='a'\\''b'", "'it'\\''s.x'='a'\\''b'"},
        {"GIT_CONFIG_PARAMETERS", "'a.b'='c' 'unterminated", "<redacted>"},
        {"GIT_CONFIG_KEY_0", "http.proxy", "http.proxy"},
        {"GIT_CONFIG_VALUE_0", "u:pw5@proxy:80", "<redacted>@proxy:80"},
        {"EDITOR", "vim", "vim"},
    };
    for (const auto& c : cases) {
        const QVariantMap reported = ZODivCommandEnvironment::environmentWithoutSecrets(
            {{"GIT_CONFIG_KEY_0", "http.proxy"}, {c.name, c.value}});
        EXPECT_EQ(reported.value(c.name).toString().toStdString(), c.reported) << c.name;
    }
}

TEST_F(ZODivCommandEnvironmentTest, aFailedRunReportsItsEnvironmentWithoutSecrets)
{
    ASSERT_TRUE(ZODivCommandEnvironment::sharedEnvironment().setValuesFromDictionary(
        {{"GITLAB_TOKEN", "glpat-secret"}, {"https_proxy", "http://me:pw123@proxy:8080"}}, nullptr));
    TemporaryRepository temp;
    GitRunRequest request;
    request.workingDirectoryPath = temp.makeRepository();
    request.arguments = {"rev-parse", "--verify", "--end-of-options", "no-such-branch"};
    request.environment = {{"GIT_ASKPASS_PASSWORD", "hunter2"}, {"GIT_TRACE", "0"}};
    ErrorPtr error;
    ASSERT_FALSE(GitRunner::outputOfRun(request, &error));
    ASSERT_TRUE(error);
    const QVariantMap environment = error->userInfo().value(ZODivCommandEnvironmentErrorKey).toMap();
    EXPECT_EQ(environment.value("GITLAB_TOKEN").toString(), "<redacted>");
    EXPECT_EQ(environment.value("GIT_ASKPASS_PASSWORD").toString(), "<redacted>");
    EXPECT_EQ(environment.value("https_proxy").toString(), "http://<redacted>@proxy:8080");
    EXPECT_EQ(environment.value("GIT_TRACE").toString(), "0");
    const QString report = error->debugDescription();
    for (const char* secret : {"glpat-secret", "pw123", "hunter2"})
        EXPECT_FALSE(report.contains(secret)) << secret;
}
