/*
 * Serves one fixed page behind basic authentication. The answer first compares the request's
 * header with the value made from the constructor's user and password; a match gets the status and
 * page kind of the last setAnswer, a mismatch the 401 challenge whatever was set.
 */
#include "CustomServiceDialect.h"

CustomServiceDialect::CustomServiceDialect(QString username, QByteArray password)
    : m_username(std::move(username))
    , m_password(std::move(password))
{
}

void CustomServiceDialect::setAnswer(int status, bool JSON)
{
    m_status = status;
    m_JSON = JSON;
}

LoopbackHTTPServer::Reply CustomServiceDialect::answer(const LoopbackHTTPServer::Request& request)
{
    LoopbackHTTPServer::Reply reply;
    // User "u" and password "p" expect "Basic dTpw".
    if (request.header("Authorization") != "Basic " + (m_username.toUtf8() + ':' + m_password).toBase64()) {
        reply.status = 401;
        reply.body = "<html><body>Authorization Required</body></html>";
        reply.headers = {{"Content-Type", "text/html"}, {"WWW-Authenticate", "Basic realm=\"git\""}};
        return reply;
    }
    reply.status = m_status;
    if (m_JSON) {
        reply.body = "{\"name\": \"git server\"}";
    } else {
        reply.body = "<html><body>Repositories</body></html>";
        reply.headers = {{"Content-Type", "text/html"}};
    }
    return reply;
}
