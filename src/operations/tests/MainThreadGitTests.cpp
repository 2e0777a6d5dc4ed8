#include "GitRunner.h"
#include "MainQueue.h"

#include <gtest/gtest.h>

#include <future>

namespace {

GitRunRequest versionRequest()
{
    GitRunRequest request;
    request.arguments = {QStringLiteral("--version")};
    return request;
}

} // namespace

// Git would stall the window: it runs on workers, and on the main thread only where permitted.
TEST(MainThreadGit, runsOnAWorkerAndOnTheMainThreadOnlyWithAPermission)
{
    ASSERT_TRUE(MainQueue::isMainThread());
    EXPECT_TRUE(
        std::async(std::launch::async, [] { return GitRunner::run(versionRequest()); }).get().succeeded());
    {
        const GitRunner::MainThreadPermission permission;
        EXPECT_TRUE(GitRunner::run(versionRequest()).succeeded());
    }
#ifdef VELTO_DEBUG
    EXPECT_DEATH(GitRunner::run(versionRequest()),
                 "Method is expected to be performed on a background thread\\.");
#endif
}
