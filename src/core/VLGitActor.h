#pragma once

#include <QString>
#include <optional>

// A person of a commit.
class VLGitActor {
public:
    VLGitActor(std::optional<QString> name, std::optional<QString> email, std::optional<QString> identifier,
               std::optional<QString> displayName);

    const std::optional<QString>& name() const { return m_name; }
    const std::optional<QString>& email() const { return m_email; }
    const std::optional<QString>& identifier() const { return m_identifier; }
    const std::optional<QString>& displayName() const { return m_displayName; }

    // Actors are the same person when their identifiers are; two without identifier count as equal.
    bool isEqualToActor(const VLGitActor& other) const;

private:
    std::optional<QString> m_name;
    std::optional<QString> m_email;
    std::optional<QString> m_identifier;
    std::optional<QString> m_displayName;
};
