#pragma once

#include <QString>
#include <QUrl>

// Who talks to the service: a user name with an app password (basic authentication), or an OAuth
// access token (a bearer); neither for anonymous requests. The API's address, "…/2.0" below it.
struct BitbucketAPICredentials {
    QUrl serverURL;
    QString username;
    QString password;
    QString accessToken;
};
