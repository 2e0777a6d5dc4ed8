#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// Tests that run in a second process of the same executable (on a private bus, on an X server of
// their own) are run there by a runner test of their suite. A filtered run may leave that runner
// out: such a test then runs there alone and reads as it did there, never as passed without
// having run.
namespace SecondProcessTest {

enum class Outcome { LeftToItsRunner, PassedAlone, FailedAlone };

// runTests runs the tests a gtest filter names in the second process and answers whether they
// passed, with their output.
Outcome runCurrentTestAloneWhenFiltered(bool secondProcessIsAvailable,
                                        const std::function<bool(const QString&, QByteArray*)>& runTests,
                                        QByteArray* output);

} // namespace SecondProcessTest

// In a test or its SetUp: lets the rest of it run in the second process only.
#define RUN_ONLY_IN_SECOND_PROCESS(isInside, isAvailable, runTests, why)                                     \
    do {                                                                                                     \
        if (!isInside()) {                                                                                   \
            QByteArray secondProcessOutput;                                                                  \
            switch (SecondProcessTest::runCurrentTestAloneWhenFiltered(isAvailable(), runTests,              \
                                                                       &secondProcessOutput)) {              \
            case SecondProcessTest::Outcome::LeftToItsRunner:                                                \
                GTEST_SKIP() << why;                                                                         \
            case SecondProcessTest::Outcome::PassedAlone:                                                    \
                GTEST_SKIP() << "passed alone in a second process";                                          \
            case SecondProcessTest::Outcome::FailedAlone:                                                    \
                GTEST_FAIL() << "failed alone in a second process:\n" << secondProcessOutput.constData();    \
            }                                                                                                \
        }                                                                                                    \
    } while (false)
