#pragma once

#include <QByteArray>
#include <optional>

// Sets an environment variable for as long as it lives, then gives back what was there (a value,
// or none), so that a test leaves the environment to later tests as it found it.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const QByteArray& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    const char* const m_name;
    const std::optional<QByteArray> m_previous;
};
