#include "MainQueuePump.h"
#include "TerminationSignalHandler.h"

#include <csignal>
#include <gtest/gtest.h>

// A signal that comes while the launch still waits, with events running but no event loop yet, must
// not be forgotten: the quit it asks for is of no effect until the main loop runs.
TEST(TerminationSignalHandler, keepsASignalThatCameBeforeTheEventLoop)
{
    TerminationSignalHandler handler;
    EXPECT_FALSE(handler.isTerminationRequested());
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return handler.isTerminationRequested(); }));
}
