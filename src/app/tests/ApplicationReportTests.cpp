/*
 * Checks which environment variables an application report shows with their value and which it
 * names with VLRedactedText in place of the value. A guard object puts sample variables into the
 * test's own process, the report is created while they are set, and its nested "application" and
 * "environment" maps are then compared name by name.
 */
#include "VLApplicationReportCreator.h"
#include "VLSecretRedactor.h"

#include <gtest/gtest.h>

namespace {

// Sets variables of this process for one test.
class ReportedVariables {
public:
    explicit ReportedVariables(QList<std::pair<const char*, QByteArray>> variables)
        : m_variables(std::move(variables))
    {
        for (const auto& [name, value] : m_variables)
            qputenv(name, value);
    }
    // Unsets the names instead of restoring them: a variable that had a value before this object
    // was made has none after it.
    ~ReportedVariables()
    {
        for (const auto& variable : m_variables)
            qunsetenv(variable.first);
    }

private:
    QList<std::pair<const char*, QByteArray>> m_variables;
};

} // namespace

TEST(VLApplicationReportCreator, reportsValuesOnlyOfVariablesThatHelpADiagnosis)
{
    // A named object, so the variables stay set until the test ends and the report below can read
    // them.
    const ReportedVariables variables({{"LC_MESSAGES", "de_DE.UTF-8"},
                                       {"XDG_SESSION_TYPE", "wayland"},
                                       {"GIT_EXEC_PATH", "/opt/git/libexec/git-core"},
                                       {"VELTO_UNKNOWN_SETTING", "value-of-unknown"},
                                       {"SOME_PASSPHRASE_HOLDER", "phrase1"},
                                       {"DATABASE_URL", "postgres://u:pw2@db/x"},
                                       {"GIT_SSH", "/usr/bin/ssh"}});
    const QVariantMap environment =
        VLApplicationReportCreator().createReport().value("application").toMap().value("environment").toMap();
    EXPECT_EQ(environment.value("LC_MESSAGES").toString(), "de_DE.UTF-8");
    EXPECT_EQ(environment.value("XDG_SESSION_TYPE").toString(), "wayland");
    EXPECT_EQ(environment.value("GIT_EXEC_PATH").toString(), "/opt/git/libexec/git-core");
    EXPECT_EQ(environment.value("GIT_SSH").toString(), "/usr/bin/ssh");
    // PATH comes from the process's own environment, so the test can't know its value and only
    // requires that it is present and not redacted.
    EXPECT_TRUE(environment.contains("PATH"));
    EXPECT_NE(environment.value("PATH").toString(), QString::fromLatin1(VLRedactedText));
    // Everything else is only named.
    for (const char* name : {"VELTO_UNKNOWN_SETTING", "SOME_PASSPHRASE_HOLDER", "DATABASE_URL", "HOME"})
        EXPECT_EQ(environment.value(name).toString(), QString::fromLatin1(VLRedactedText)) << name;
}
