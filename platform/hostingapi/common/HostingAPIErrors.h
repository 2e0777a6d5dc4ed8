#pragma once

#include "Error.h"
#include "KDRESTAPIResponse.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

// The failures every hosting-API client reports in its own domain.
enum class HostingAPIErrorCode {
    Generic = 1,         // a request that cannot be made, an answer too large
    Transport = 2,       // no answer: the host could not be reached or did not answer in time
    InvalidResponse = 3, // an answer that is not what the call reads
    UnansweredWrite = 4, // a write sent, its answer lost or unreadable: the service may have carried it out
};

// One client's error domain and the names of its seven user-info keys, "<prefix>RequestURLErrorKey"
// and so on.
struct HostingAPIErrorDomain {
    QString domain;
    QString keyPrefix;

    QString requestURLKey() const { return keyPrefix + QStringLiteral("RequestURLErrorKey"); }
    QString requestPathKey() const { return keyPrefix + QStringLiteral("RequestPathErrorKey"); }
    QString requestBodyKey() const { return keyPrefix + QStringLiteral("RequestBodyErrorKey"); }
    QString requestHeadersKey() const { return keyPrefix + QStringLiteral("RequestHeadersErrorKey"); }
    QString responseStatusCodeKey() const { return keyPrefix + QStringLiteral("ResponseStatusCodeErrorKey"); }
    QString responseHeadersKey() const { return keyPrefix + QStringLiteral("ResponseHeadersErrorKey"); }
    QString responseBodyKey() const { return keyPrefix + QStringLiteral("ResponseBodyErrorKey"); }
    // The fields a refused write names, each a map of "field", "code" and "message" (any may lack).
    QString validationErrorsKey() const { return keyPrefix + QStringLiteral("ValidationErrorsErrorKey"); }
};

namespace HostingAPIErrors {

inline constexpr char ObfuscatedText[] = "<OBFUSCATED>";
// What an error keeps of the service's own message.
inline constexpr int MaximumMessageLength = 1000;

// The header fields that carry credentials: "Authorization", "PRIVATE-TOKEN", "X-GitHub-OTP",
// "Cookie" and "Set-Cookie", any letter case. A dictionary holding one is a set of header fields.
bool isAuthorizationHeaderName(const QString& name);
// Those, and in header fields every other secret-named one.
bool isSecretHeaderName(const QString& name);
// The base address of an API below a server's address: no closing "/", so that paths join whole.
QUrl APIBaseURL(const QUrl& serverURL, const QString& apiPath = {});
// A copy with the value of every secret header masked, its scheme word ("token", "Bearer",
// "Basic") kept.
QVariantMap obfuscatedHTTPHeaderFields(const QVariantMap& fields);

// The error of a failed request: the transport's error made the client's, carrying the address
// (secret query values redacted), the path, the masked headers both ways, the status, and of the
// answer only the service's message, capped and redacted. The request body is never kept.
ErrorPtr errorForResponse(const HostingAPIErrorDomain& domain, int code, const QUrl& URL,
                          const QVariantMap& requestHeaders, const KDRESTAPIResponse& response,
                          const QString& serviceMessage);
// Validation entries with their texts capped and redacted as the message is.
QVariantList redactedValidationErrors(const QVariantList& entries);
// The code a failed transport answer gets: its HTTP status, else one of HostingAPIErrorCode.
int codeForResponse(const KDRESTAPIResponse& response);

} // namespace HostingAPIErrors
