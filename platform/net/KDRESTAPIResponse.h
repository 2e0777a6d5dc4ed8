#pragma once

#include "Error.h"

#include <QByteArray>
#include <QJsonDocument>

inline constexpr char KDRESTAPIErrorDomain[] = "KDRESTAPIErrorDomain";
// The HTTP status of an error answer, under this user-info key.
inline constexpr char KDRESTAPIStatusCodeKey[] = "KDRESTAPIStatusCode";
enum class KDRESTAPIErrorCode {
    InvalidRequest = 1,
    TransportFailed = 2,
    TimedOut = 3,
    Cancelled = 4,
    HTTPError = 5,
    InvalidResponse = 6,
    ResponseTooLarge = 7,
};

// What a request answered: the status and the parsed JSON, or the error that ended it.
struct KDRESTAPIResponse {
    int statusCode = 0;
    QJsonDocument JSON;
    ErrorPtr error;

    bool hasError() const { return error != nullptr; }
    bool wasCancelled() const { return error && error->is(QString::fromLatin1(KDRESTAPIErrorDomain),
                                                          int(KDRESTAPIErrorCode::Cancelled)); }
};
