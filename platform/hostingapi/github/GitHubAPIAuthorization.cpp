/*
 * Reads an authorization record from JSON and tells whether a token in hand belongs to a record
 * that shows only a hash.
 */
#include "GitHubAPIAuthorization.h"

#include <QCryptographicHash>

std::optional<GitHubAPIAuthorization> GitHubAPIAuthorization::fromJSON(const QJsonObject& object)
{
    GitHubAPIAuthorization authorization;
    authorization.identifier = object.value(QLatin1String("id")).toInteger();
    authorization.token = object.value(QLatin1String("token")).toString();
    authorization.hashedToken = object.value(QLatin1String("hashed_token")).toString();
    authorization.fingerprint = object.value(QLatin1String("fingerprint")).toString();
    authorization.note = object.value(QLatin1String("note")).toString();
    // Only the ID is demanded; a record without a token or fingerprint is still returned with
    // those fields empty.
    if (authorization.identifier <= 0)
        return std::nullopt;
    return authorization;
}

bool GitHubAPIAuthorization::isTokenEqualToHashedToken(const QString& token, const QString& hashedToken)
{
    // An empty text has a SHA-256 too, so an empty token must be turned away before hashing.
    if (token.isEmpty() || hashedToken.isEmpty())
        return false;
    // toHex() writes 64 lower-case digits; the comparison ignores case so that an upper-case hash
    // matches as well.
    const QByteArray hash = QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hash).compare(hashedToken, Qt::CaseInsensitive) == 0;
}
