#include "HostingAPIErrors.h"

#include "VLSecretRedactor.h"

#include <QRegularExpression>
#include <QStringList>

bool HostingAPIErrors::isAuthorizationHeaderName(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("authorization") || lower == QLatin1String("private-token") ||
           lower == QLatin1String("x-github-otp") || lower == QLatin1String("cookie") ||
           lower == QLatin1String("set-cookie");
}

bool HostingAPIErrors::isSecretHeaderName(const QString& name)
{
    return isAuthorizationHeaderName(name) || VLSecretRedactor::isSecretName(name);
}

QUrl HostingAPIErrors::APIBaseURL(const QUrl& serverURL, const QString& apiPath)
{
    const auto withoutClosingSlashes = [](QString path) {
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        return path;
    };
    // A client is made for every check of an account: the typed address seldom has either part.
    QUrl url = serverURL.hasQuery() || serverURL.hasFragment()
                   ? serverURL.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)
                   : serverURL;
    // The slashes are cut on both sides of the join: "/git/" with "/api/v4/" gives "/git" +
    // "/api/v4/", then "/git/api/v4". apiPath has to bring its own leading slash, as none is put
    // in. A path of "/" with no apiPath ends up empty.
    url.setPath(withoutClosingSlashes(withoutClosingSlashes(url.path()) + apiPath));
    return url;
}

QVariantMap HostingAPIErrors::obfuscatedHTTPHeaderFields(const QVariantMap& fields)
{
    static const QRegularExpression separators(QStringLiteral("\\s"));
    QVariantMap masked;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!isSecretHeaderName(it.key())) {
            masked.insert(it.key(), it.value());
            continue;
        }
        QStringList parts = it.value().toString().split(separators);
        for (QString& part : parts) {
            const QString lower = part.toLower();
            if (lower != QLatin1String("token") && lower != QLatin1String("bearer") &&
                lower != QLatin1String("basic"))
                part = QString::fromLatin1(ObfuscatedText);
        }
        masked.insert(it.key(), parts.join(QLatin1Char(' ')));
    }
    return masked;
}

int HostingAPIErrors::codeForResponse(const KDRESTAPIResponse& response)
{
    const ErrorPtr& error = response.error;
    // The domain is compared before the cast below, since the code of an error from another domain
    // would be misread as a KDRESTAPIErrorCode.
    if (!error || error->domain() != QLatin1String(KDRESTAPIErrorDomain))
        return int(HostingAPIErrorCode::Generic);
    switch (KDRESTAPIErrorCode(error->code())) {
    case KDRESTAPIErrorCode::HTTPError:
        // The status itself is the code, such as 404; three-digit statuses cannot meet the values
        // 1 to 4 of HostingAPIErrorCode.
        return response.statusCode;
    case KDRESTAPIErrorCode::TransportFailed:
    case KDRESTAPIErrorCode::TimedOut:
        return int(HostingAPIErrorCode::Transport);
    case KDRESTAPIErrorCode::InvalidResponse:
        return int(HostingAPIErrorCode::InvalidResponse);
    case KDRESTAPIErrorCode::UnansweredWrite:
        return int(HostingAPIErrorCode::UnansweredWrite);
    default:
        return int(HostingAPIErrorCode::Generic);
    }
}

ErrorPtr HostingAPIErrors::errorForResponse(const HostingAPIErrorDomain& domain, int code, const QUrl& URL,
                                            const QVariantMap& requestHeaders,
                                            const KDRESTAPIResponse& response, const QString& serviceMessage)
{
    QVariantMap userInfo{
        {domain.requestURLKey(), VLSecretRedactor::redactedString(URL.toString(QUrl::RemoveUserInfo))},
        {domain.requestPathKey(), URL.path()},
        {domain.requestHeadersKey(), obfuscatedHTTPHeaderFields(requestHeaders)},
    };
    if (const ErrorPtr& transport = response.error) {
        // The raw answer may echo what was sent; only the message below is kept of it.
        QVariantMap transportInfo = transport->userInfo();
        transportInfo.remove(QString::fromLatin1(KDRESTAPIErrorBodyKey));
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey),
                        variantFromError(Error::make(transport->domain(), transport->code(), transportInfo)));
    }
    // A status of 0 means that no HTTP answer came, so there are neither status nor headers to
    // tell.
    if (response.statusCode) {
        userInfo.insert(domain.responseStatusCodeKey(), response.statusCode);
        QVariantMap headers;
        response.visitHeaders([&](QByteArrayView name, QByteArrayView value) {
            // Inserting replaces: of fields repeated under the same spelling, only the one visited
            // last is kept.
            headers.insert(QString::fromLatin1(name), QString::fromLatin1(value));
            return false;
        });
        userInfo.insert(domain.responseHeadersKey(), obfuscatedHTTPHeaderFields(headers));
    }
    // Trimming comes before the cut, so leading blanks do not use up the limit, and a message of
    // nothing but white space adds no keys.
    const QString message = serviceMessage.trimmed().left(MaximumMessageLength);
    if (!message.isEmpty()) {
        const QString redacted = VLSecretRedactor::redactedString(message);
        userInfo.insert(domain.responseBodyKey(), redacted);
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), redacted);
    }
    if (response.error)
        userInfo.insert(QString::fromLatin1(ErrorDescriptionKey), response.error->localizedDescription());
    return Error::make(domain.domain, code, userInfo);
}

QVariantList HostingAPIErrors::redactedValidationErrors(const QVariantList& entries)
{
    QVariantList redacted;
    for (const QVariant& entry : entries) {
        // An entry that is no map becomes an empty one, so the result keeps the count and order of
        // the entries. Values turn into text: a number 42 becomes "42", and a nested map an empty
        // string.
        QVariantMap fields = entry.toMap();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            it.value() = VLSecretRedactor::redactedString(it.value().toString().left(MaximumMessageLength));
        redacted.append(fields);
    }
    return redacted;
}
