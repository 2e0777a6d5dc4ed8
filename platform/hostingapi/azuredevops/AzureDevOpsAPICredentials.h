#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Who talks to an organisation of the service, or a collection of a server, and where: the
// server's address ("https://dev.azure.com" for the service) and the organisation or collection
// name below it; a user name with a password or a personal access token (basic authentication),
// or an OAuth access token (a bearer).
struct AzureDevOpsAPICredentials {
    QUrl serverURL;
    QString collectionName;
    QString username;
    QString password;
    QString accessToken;
    QByteArray serverTrustExceptionCookie;
};
