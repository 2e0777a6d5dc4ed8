/*
 * Appends an unclosed section header to the global configuration and writes the saved contents
 * back on destruction.
 */
#include "UnparsableGlobalGitConfig.h"

#include <QFile>

UnparsableGlobalGitConfig::UnparsableGlobalGitConfig()
    : m_path(QFile::decodeName(qgetenv("GIT_CONFIG_GLOBAL")))
{
    QFile global(m_path);
    if (m_path.isEmpty() || !global.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    // Append mode opens at the end, so reading everything needs this step back.
    global.seek(0);
    m_healthy = global.readAll();
    m_broken = global.write("[user\n") > 0;
}

UnparsableGlobalGitConfig::~UnparsableGlobalGitConfig()
{
    QFile global(m_path);
    if (m_broken && global.open(QIODevice::WriteOnly | QIODevice::Truncate))
        global.write(m_healthy);
}
