/*
 * Hands an optional byte array from one operation to a later one, with each access under the same
 * mutex.
 */
#include "VLGitReplacedDescription.h"

void VLGitReplacedDescription::take(std::optional<QByteArray> contents)
{
    const std::lock_guard lock(m_mutex);
    // Tells "taken, but there was no file" from "not taken yet", as the contents are empty in both
    // cases.
    m_isTaken = true;
    m_contents = std::move(contents);
}

bool VLGitReplacedDescription::isTaken() const
{
    const std::lock_guard lock(m_mutex);
    return m_isTaken;
}

std::optional<QByteArray> VLGitReplacedDescription::contents() const
{
    const std::lock_guard lock(m_mutex);
    return m_contents;
}
