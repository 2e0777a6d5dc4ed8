/*
 * Guards the list with a mutex and hands out copies, never references.
 */
#include "VLGitLFSAddedPatterns.h"

QStringList VLGitLFSAddedPatterns::patterns() const
{
    const std::lock_guard lock(m_mutex);
    return m_patterns;
}

void VLGitLFSAddedPatterns::setPatterns(const QStringList& patterns)
{
    const std::lock_guard lock(m_mutex);
    m_patterns = patterns;
}
