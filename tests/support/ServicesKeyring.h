#pragma once

#include "PrivateSessionBus.h"

#include <QString>
#include <gtest/gtest.h>

// One keyring daemon for every test of this executable that runs on a private bus: libsecret keeps
// its session with the first daemon it met, so a second daemon in the same process is never
// reached. Its files are under a temporary home of their own.
namespace ServicesKeyring {

// Skips (false, with why) outside the private bus; fails when the daemon did not start.
bool isReady(QString* why);
QString homePath();
// The daemon's process; 0 outside the private bus.
qint64 daemonProcessID();

} // namespace ServicesKeyring

// In a test or its SetUp: skips it outside the private bus, and fails it there when the daemon did
// not start.
#define SKIP_UNLESS_SERVICES_KEYRING_IS_READY()                                                              \
    do {                                                                                                     \
        QString keyringFailure;                                                                              \
        if (!ServicesKeyring::isReady(&keyringFailure)) {                                                    \
            ASSERT_FALSE(PrivateSessionBus::isRunningOnPrivateBus()) << keyringFailure.toStdString();        \
            RUN_ONLY_ON_PRIVATE_BUS();                                                                       \
        }                                                                                                    \
    } while (false)
