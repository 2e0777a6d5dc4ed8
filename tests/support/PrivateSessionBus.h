#pragma once

#include "SecondProcessTest.h"

#include <QByteArray>
#include <QString>

// Tests that talk to the session bus run in a second process of the same test executable, under
// a private bus of their own (dbus-run-session), never on the user's.
namespace PrivateSessionBus {

// True inside that second process.
bool isRunningOnPrivateBus();
// Runs the tests the gtest filter names on a private bus; answers whether they passed, with their
// output. No dbus-run-session: answers false with an empty output.
bool runTestsOnPrivateBus(const QString& gtestFilter, QByteArray* output);
bool isAvailable();
// Runs this executable again with the same arguments on a private bus, its output forwarded, and
// answers its exit code; -1 without dbus-run-session. For programs without gtest (benchmarks).
int runAgainOnPrivateBus();

} // namespace PrivateSessionBus

// In a test or its SetUp: lets the rest of it run on the private bus only.
#define RUN_ONLY_ON_PRIVATE_BUS()                                                                            \
    RUN_ONLY_IN_SECOND_PROCESS(PrivateSessionBus::isRunningOnPrivateBus, PrivateSessionBus::isAvailable,     \
                               PrivateSessionBus::runTestsOnPrivateBus,                                      \
                               "runs inside its own session bus only")
