#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Who talks to a server and where: a personal access token (sent as PRIVATE-TOKEN) or an OAuth
// token (sent as a bearer), the server's address and the API version its requests use (4 unless
// set; 3 for old servers). An address that already ends in "/api/v<n>" is used as it is.
struct GitLabAPICredentials {
    QUrl serverURL;
    quint64 serverAPIVersion = 4;
    QString privateToken;
    QString accessToken;
    QByteArray serverTrustExceptionCookie;
};
