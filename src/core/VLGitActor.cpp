/*
 * Takes over four optional strings as an actor's fields and compares actors by identifier alone,
 * so a differing name or email is ignored.
 */
#include "VLGitActor.h"

VLGitActor::VLGitActor(std::optional<QString> name, std::optional<QString> email,
                       std::optional<QString> identifier, std::optional<QString> displayName)
    : m_name(std::move(name))
    , m_email(std::move(email))
    , m_identifier(std::move(identifier))
    , m_displayName(std::move(displayName))
{
}

bool VLGitActor::isEqualToActor(const VLGitActor& other) const
{
    return m_identifier == other.m_identifier;
}
