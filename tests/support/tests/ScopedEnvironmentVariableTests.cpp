#include "ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

// A test that changes the environment leaves it as it found it: a value comes back, a variable
// that was not set is unset again, an empty value stays set.
TEST(ScopedEnvironmentVariable, givesBackWhatWasThereOnceItEnds)
{
    const struct {
        const char* what;
        std::optional<QByteArray> before;
    } cases[] = {{"a value", QByteArray("kept")}, {"an empty value", QByteArray("")}, {"none", std::nullopt}};
    constexpr char name[] = "VELTO_SCOPED_ENVIRONMENT_TEST";
    for (const auto& c : cases) {
        if (c.before)
            qputenv(name, *c.before);
        else
            qunsetenv(name);
        {
            const ScopedEnvironmentVariable scoped(name, "1");
            EXPECT_EQ(qgetenv(name), "1") << c.what;
        }
        EXPECT_EQ(qEnvironmentVariableIsSet(name), c.before.has_value()) << c.what;
        EXPECT_EQ(qgetenv(name), c.before.value_or(QByteArray())) << c.what;
    }
    qunsetenv(name);
}
