#pragma once

#include "LoopbackHTTPServer.h"

#include <QString>
#include <atomic>

// The loopback server as a Git server of no known kind: its address answers a request with basic
// authentication of the user and password (RFC 7617) with a page of the given status, and any
// other request with 401 and a "WWW-Authenticate" challenge (RFC 9110).
class CustomServiceDialect {
public:
    CustomServiceDialect(QString username, QByteArray password);

    // The status and whether the page is JSON or HTML.
    void setAnswer(int status, bool JSON);

    LoopbackHTTPServer::Reply answer(const LoopbackHTTPServer::Request& request);

private:
    QString m_username;
    QByteArray m_password;
    std::atomic<int> m_status{200};
    std::atomic<bool> m_JSON{false};
};
