#include "SecondProcessTest.h"

SecondProcessTest::Outcome SecondProcessTest::runCurrentTestAloneWhenFiltered(
    bool secondProcessIsAvailable, const std::function<bool(const QString&, QByteArray*)>& runTests,
    QByteArray* output)
{
    output->clear();
    // Unfiltered, the runner is part of the run (a shard's runner runs its whole suite).
    if (::testing::GTEST_FLAG(filter) == "*" || !secondProcessIsAvailable)
        return Outcome::LeftToItsRunner;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    return runTests(name, output) ? Outcome::PassedAlone : Outcome::FailedAlone;
}
