#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Who talks to a server and where: a user name with a password (basic authentication) or an HTTP
// access token (a bearer), the user's slug, the server's address ("…/rest/api/1.0" below it).
struct StashAPICredentials {
    QUrl serverURL;
    QString username;
    QString userslug;
    QString password;
    QString accessToken;
    QByteArray serverTrustExceptionCookie;
};
