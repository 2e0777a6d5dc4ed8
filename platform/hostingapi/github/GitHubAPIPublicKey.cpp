/*
 * Reads an SSH key entry from JSON.
 */
#include "GitHubAPIPublicKey.h"

std::optional<GitHubAPIPublicKey> GitHubAPIPublicKey::fromJSON(const QJsonObject& object)
{
    GitHubAPIPublicKey key;
    key.identifier = object.value(QLatin1String("id")).toInteger();
    key.title = object.value(QLatin1String("title")).toString();
    key.key = object.value(QLatin1String("key")).toString();
    key.creationDate =
        QDateTime::fromString(object.value(QLatin1String("created_at")).toString(), Qt::ISODate);
    // A missing ID reads as 0 and is refused here; a missing title or date still leaves a usable
    // key.
    if (key.identifier <= 0 || key.key.isEmpty())
        return std::nullopt;
    return key;
}
