#pragma once

#include <QString>
#include <QUrl>

// Who talks to an account of the service: its account name (its subdomain), the user's login and
// a password or an access token, both sent by basic authentication. An API address replaces the
// account's own ("https://<account>.beanstalkapp.com/api").
struct BeanstalkAPICredentials {
    QString accountName;
    QUrl serverURL;
    QString username;
    QString password;
    QString accessToken;
};
