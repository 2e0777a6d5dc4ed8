#include "PrivateSessionBus.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr char FailsVariable[] = "VELTO_TEST_PRIVATE_BUS_CHECK_FAILS";

} // namespace

// Has no runner: it runs only where a run names it, failing on the private bus when asked to.
TEST(PrivateBusCheck, failsThereWhenAsked)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    EXPECT_FALSE(qEnvironmentVariableIsSet(FailsVariable)) << "asked to fail";
}

// A run filtered to a test of the private bus leaves its runner out: the test runs there alone and
// reads as it did there, never as passed without having run.
TEST(SecondProcessTest, aFilteredRunRunsATestOfThePrivateBusThereAndReadsItsOutcome)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    for (const bool fails : {false, true}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"GTEST_FILTER", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", FailsVariable})
            environment.remove(QString::fromLatin1(name));
        if (fails)
            environment.insert(QString::fromLatin1(FailsVariable), QStringLiteral("1"));
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=PrivateBusCheck.failsThereWhenAsked")});
        ASSERT_TRUE(run.waitForFinished(240000));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode() != 0, fails) << output.constData();
        EXPECT_TRUE(output.contains(fails ? "asked to fail" : "passed alone in a second process"))
            << output.constData();
    }
}
