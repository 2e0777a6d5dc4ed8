// Follows https://docs.github.com/en/enterprise-server@3.9/rest/oauth-authorizations/oauth-authorizations
#include "GitHubDialect.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// An array is written as an array; any other value goes through toObject(), so a null or a plain
// string would give "{}".
LoopbackHTTPServer::Reply jsonReply(int status, const QJsonValue& value)
{
    LoopbackHTTPServer::Reply reply;
    reply.status = status;
    reply.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return reply;
}

LoopbackHTTPServer::Reply message(int status, const QString& text)
{
    return jsonReply(status,
                     QJsonObject{{QStringLiteral("message"), text},
                                 {QStringLiteral("documentation_url"),
                                  QStringLiteral("https://docs.github.com/enterprise-server@3.9/rest")}});
}

// Hashes the UTF-8 bytes of the token and gives 64 lower-case hex digits.
QString hashOf(const QString& token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The record keeps the token in full, because a later DELETE reads it from there to withdraw it.
// "token_last_eight" of "ghe_issued_12" is "ssued_12"; a token shorter than eight characters is
// given whole.
QJsonObject recordJSON(qint64 id, const QString& fingerprint, const QString& token, const QString& note)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("url"),
             QStringLiteral("https://github.example.test/api/v3/authorizations/%1").arg(id)},
            {QStringLiteral("scopes"), QJsonArray{QStringLiteral("repo")}},
            {QStringLiteral("token"), token},
            {QStringLiteral("token_last_eight"), token.right(8)},
            {QStringLiteral("hashed_token"), hashOf(token)},
            {QStringLiteral("note"), note},
            {QStringLiteral("note_url"), QJsonValue()},
            {QStringLiteral("fingerprint"), fingerprint},
            {QStringLiteral("created_at"), QStringLiteral("2024-05-06T07:08:09Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2024-05-06T07:08:09Z")}};
}

// As listed or fetched again: the token is never shown twice.
QJsonObject hidden(QJsonObject record)
{
    // Replaces the value in the by-value copy, so the stored record keeps its token; the hash and
    // the last eight characters stay visible.
    record.insert(QStringLiteral("token"), QString());
    return record;
}

} // namespace

// With an empty login every request to these paths gets 401, whatever its header.
void GitHubDialect::enableAuthorizations(const QString& login, const QString& password)
{
    const std::lock_guard lock(m_mutex);
    m_authorizationsLogin = login;
    m_authorizationsPassword = password;
}

// An empty code turns the one-time password check off.
void GitHubDialect::requireAuthorizationsOneTimePassword(const QString& code)
{
    const std::lock_guard lock(m_mutex);
    m_authorizationsCode = code;
}

// The token goes into m_issuedTokens as well as into the record; both must be filled together,
// since DELETE takes the token out of that list by the value in the record.
void GitHubDialect::addAuthorization(qint64 id, const QString& fingerprint, const QString& token)
{
    const std::lock_guard lock(m_mutex);
    m_authorizations.append(recordJSON(id, fingerprint, token, QStringLiteral("earlier")));
    m_issuedTokens.append(token.toUtf8());
}

// Makes a create with this fingerprint fail as if it were already held, although no record of it
// is listed.
void GitHubDialect::refuseAuthorizationsOfFingerprint(const QString& fingerprint)
{
    const std::lock_guard lock(m_mutex);
    m_refusedFingerprints.append(fingerprint);
}

// Gives copies of the stored records with their full tokens, unlike the GET answer, which blanks
// them.
QList<QJsonObject> GitHubDialect::authorizations()
{
    const std::lock_guard lock(m_mutex);
    return m_authorizations;
}

// Gives nullopt only for a path outside "/authorizations", so the caller can try something else;
// within it there is always a reply, at the least 404. It reads and changes the lists without
// locking m_mutex, which the setters above do take, so the lock is the caller's concern.
std::optional<LoopbackHTTPServer::Reply>
GitHubDialect::answerAuthorizations(const LoopbackHTTPServer::Request& request, const QByteArray& path,
                                    const QHash<QString, QString>& query)
{
    // The second test includes the slash so that a path such as "/authorizationsextra" is not
    // taken.
    if (path != "/authorizations" && !path.startsWith("/authorizations/"))
        return std::nullopt;
    const QByteArray basic =
        "Basic " + (m_authorizationsLogin + QLatin1Char(':') + m_authorizationsPassword).toUtf8().toBase64();
    if (m_authorizationsLogin.isEmpty() || request.header("Authorization") != basic)
        return message(401, QStringLiteral("Bad credentials"));
    // Checked after the password, so a wrong password gets the plain 401 and only a right one
    // learns from the X-GitHub-OTP header that a code is wanted.
    if (!m_authorizationsCode.isEmpty() && request.header("X-GitHub-OTP") != m_authorizationsCode.toUtf8()) {
        LoopbackHTTPServer::Reply reply =
            message(401, QStringLiteral("Must specify two-factor authentication OTP code."));
        reply.headers.append(std::pair<QByteArray, QByteArray>("X-GitHub-OTP", "required; app"));
        return reply;
    }
    if (path == "/authorizations" && request.method == "GET") {
        QList<QJsonObject> listed;
        for (const QJsonObject& record : std::as_const(m_authorizations))
            listed.append(hidden(record));
        return page(listed, m_pathPrefix + path, query);
    }
    if (path == "/authorizations" && request.method == "POST") {
        // A body that is no JSON object reads as an empty one, which gives an empty fingerprint
        // and note rather than an error.
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        const QString fingerprint = sent.value(QStringLiteral("fingerprint")).toString();
        const bool held =
            std::any_of(m_authorizations.cbegin(), m_authorizations.cend(), [&](const QJsonObject& r) {
                return r.value(QStringLiteral("fingerprint")).toString() == fingerprint;
            });
        // A held and a refused fingerprint get the same 422, and neither uses up an ID.
        if (held || m_refusedFingerprints.contains(fingerprint))
            return jsonReply(422,
                             QJsonObject{{QStringLiteral("message"), QStringLiteral("Validation Failed")},
                                         {QStringLiteral("errors"),
                                          QJsonArray{QJsonObject{
                                              {QStringLiteral("resource"), QStringLiteral("OauthAccess")},
                                              {QStringLiteral("code"), QStringLiteral("already_exists")},
                                              {QStringLiteral("field"), QStringLiteral("description")}}}}});
        // The ID also makes the token unique: ID 12 gives "ghe_issued_12".
        const qint64 id = m_nextAuthorizationID++;
        const QString token = QStringLiteral("ghe_issued_%1").arg(id);
        const QJsonObject record =
            recordJSON(id, fingerprint, token, sent.value(QStringLiteral("note")).toString());
        m_authorizations.append(record);
        m_issuedTokens.append(token.toUtf8());
        // The one reply here that shows the token; a client that loses it has to delete the record
        // and create another.
        return jsonReply(201, record);
    }
    // "/authorizations/12" splits into "", "authorizations" and "12", hence three segments with
    // the ID last.
    const QList<QByteArray> segments = path.split('/');
    if (segments.size() == 3 && request.method == "DELETE") {
        for (qsizetype i = 0; i < m_authorizations.size(); ++i)
            if (QByteArray::number(m_authorizations.at(i).value(QStringLiteral("id")).toInteger()) ==
                segments[2]) {
                // The token has to go first, as it is read from the record that the next statement
                // removes. Returning straight after the removal also keeps the loop from going on
                // with a shifted index.
                m_issuedTokens.removeAll(
                    m_authorizations.at(i).value(QStringLiteral("token")).toString().toUtf8());
                m_authorizations.removeAt(i);
                LoopbackHTTPServer::Reply reply;
                reply.status = 204;
                return reply;
            }
    }
    return message(404, QStringLiteral("Not Found"));
}
