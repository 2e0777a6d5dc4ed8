#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Who talks to a server of no known kind and where: a user name with a password or a token, sent
// by basic authentication, and the address the user gave.
struct CustomServiceAPICredentials {
    QUrl serverURL;
    QString username;
    QString password;
    QByteArray serverTrustExceptionCookie;
};
