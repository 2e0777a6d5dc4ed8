#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Who talks to the service and where: a personal access or OAuth token (else a user name and a
// password), and the server's address. An Enterprise server names its host; its API lies below
// "/api/v3" there.
struct GitHubAPICredentials {
    QUrl serverURL;
    bool isEnterpriseServer = false;
    QString username;
    QString password;
    QString token;
    // The code of a two-factor sign-in, sent with a user name and password as "X-GitHub-OTP".
    QString oneTimePassword;
    QByteArray serverTrustExceptionCookie;
};
