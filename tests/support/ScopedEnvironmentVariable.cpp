/*
 * An empty optional stands for a variable that was not set, so one set to an empty value is
 * restored as such.
 */
#include "ScopedEnvironmentVariable.h"

#include <QtGlobal>

// Only the pointer to the name is kept, so the name must outlive this object.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const QByteArray& value)
    : m_name(name)
    , m_previous(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt)
{
    qputenv(name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (m_previous)
        qputenv(m_name, *m_previous);
    else
        qunsetenv(m_name);
}
