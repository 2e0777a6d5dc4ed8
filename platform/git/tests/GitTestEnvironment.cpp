#include "GitRunner.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The Git layer's tests call it directly, as the system's operations do from their worker threads;
// the rule that git never runs on the main thread is the system's, tested with the system's code.
class GitTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override { m_permission.emplace(); }
    void TearDown() override { m_permission.reset(); }

private:
    std::optional<GitRunner::MainThreadPermission> m_permission;
};

const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GitTestEnvironment);

} // namespace
