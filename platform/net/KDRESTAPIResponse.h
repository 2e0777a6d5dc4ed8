#pragma once

#include "Error.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <utility>

inline constexpr char KDRESTAPIErrorDomain[] = "KDRESTAPIErrorDomain";
// The HTTP status of an error answer, under this user-info key.
inline constexpr char KDRESTAPIStatusCodeKey[] = "KDRESTAPIStatusCode";
// The body of an error answer (at most KDRESTAPIClient::MaximumErrorBodySize), under this
// user-info key as a KDRESTAPIErrorBody, which an error's description does not print: a body may
// echo what was sent. Read it with KDRESTAPIResponse::errorBody.
inline constexpr char KDRESTAPIErrorBodyKey[] = "KDRESTAPIErrorBody";
enum class KDRESTAPIErrorCode {
    InvalidRequest = 1,
    TransportFailed = 2,
    TimedOut = 3,
    Cancelled = 4,
    HTTPError = 5,
    InvalidResponse = 6,
    ResponseTooLarge = 7,
    // The secure connection failed: a certificate no authority vouches for and no pinned key
    // takes, a pinned key that is not the server's, a handshake that did not complete.
    ServerTrustFailed = 8,
};

struct KDRESTAPIErrorBody {
    QByteArray data;
};

// What a request answered: the status, the headers and the parsed JSON (none for an empty body),
// or the error that ended it.
struct KDRESTAPIResponse {
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    int statusCode = 0;
    // As the server sent them, of the final answer.
    Headers headers;
    QJsonDocument JSON;
    ErrorPtr error;

    bool hasError() const { return error != nullptr; }
    bool wasCancelled() const
    {
        return error &&
               error->is(QString::fromLatin1(KDRESTAPIErrorDomain), int(KDRESTAPIErrorCode::Cancelled));
    }
    // The first header of that name, compared without regard to case; empty when none.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
    static QByteArray errorBody(const ErrorPtr& error)
    {
        return error ? error->userInfo()
                           .value(QString::fromLatin1(KDRESTAPIErrorBodyKey))
                           .value<KDRESTAPIErrorBody>()
                           .data
                     : QByteArray();
    }
};
