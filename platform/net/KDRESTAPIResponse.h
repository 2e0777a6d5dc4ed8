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
    // A write went out whole or in part, and the connection ended or the time ran out before its
    // answer came: the server may have carried it out.
    UnansweredWrite = 9,
};

struct KDRESTAPIErrorBody {
    QByteArray data;
};

// What a request answered: the status, the headers and the parsed JSON (none for an empty body),
// or its text for a call that parses none, or the error that ended it.
struct KDRESTAPIResponse {
    int statusCode = 0;
    // The header lines of the final answer as the server sent them ("Name: value", one a line),
    // kept whole: an answer is asked for one header or none, so they are read only by name.
    QByteArray headerLines;
    QJsonDocument JSON;
    QByteArray body;
    ErrorPtr error;

    bool hasError() const { return error != nullptr; }
    bool wasCancelled() const
    {
        return error &&
               error->is(QString::fromLatin1(KDRESTAPIErrorDomain), int(KDRESTAPIErrorCode::Cancelled));
    }
    // The first header of that name, compared without regard to case; empty when none.
    QByteArray header(QByteArrayView name) const
    {
        QByteArray found;
        visitHeaders([&](QByteArrayView key, QByteArrayView value) {
            if (key.compare(name, Qt::CaseInsensitive) != 0)
                return false;
            found = value.toByteArray();
            return true;
        });
        return found;
    }
    // Calls visit(name, value), both trimmed, for each header in the order sent until it answers true.
    template <class Visit> void visitHeaders(const Visit& visit) const
    {
        const QByteArrayView lines(headerLines);
        for (qsizetype start = 0; start < lines.size();) {
            qsizetype end = lines.indexOf('\n', start);
            end = end < 0 ? lines.size() : end;
            const QByteArrayView line = lines.sliced(start, end - start);
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && visit(line.first(colon).trimmed(), line.sliced(colon + 1).trimmed()))
                return;
            start = end + 1;
        }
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
