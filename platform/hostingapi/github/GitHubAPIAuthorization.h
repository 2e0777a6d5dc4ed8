#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// One authorization record of the user on an Enterprise server ("/authorizations"): the token it
// carries, shown only in the answer that created it, else its SHA-256, and the fingerprint that
// tells one installation's record from another's.
struct GitHubAPIAuthorization {
    qint64 identifier = 0;
    QString token;
    QString hashedToken;
    QString fingerprint;
    QString note;

    // None without an ID.
    static std::optional<GitHubAPIAuthorization> fromJSON(const QJsonObject& object);
    // Whether the token is the one whose hash the service shows (hexadecimal SHA-256).
    static bool isTokenEqualToHashedToken(const QString& token, const QString& hashedToken);
};

// What a new record asks for.
struct GitHubAPIAuthorizationRequest {
    QString fingerprint;
    QString note;
    QUrl noteURL;
    QStringList scopes;
};
