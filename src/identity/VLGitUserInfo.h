#pragma once

#include <QString>
#include <optional>

// An identity to write: name, e-mail and the signing key. No key leaves the written one as it is;
// an empty key removes it.
class VLGitUserInfo {
public:
    VLGitUserInfo(QString name, QString email, std::optional<QString> gpgKey = std::nullopt)
        : m_name(std::move(name))
        , m_email(std::move(email))
        , m_gpgKey(std::move(gpgKey))
    {
    }

    const QString& name() const { return m_name; }
    const QString& email() const { return m_email; }
    const std::optional<QString>& gpgKey() const { return m_gpgKey; }

private:
    QString m_name;
    QString m_email;
    std::optional<QString> m_gpgKey;
};
