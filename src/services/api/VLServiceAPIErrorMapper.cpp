/*
 * Turns an error from a hosting client into a service error that can be shown to the user. A
 * static maker pairs a client's error domain with its code table; mapAPIError() then looks the
 * code up, masks secrets in the original error, copies request and response details under common
 * keys and settles the failure reason. An error from another domain gets the generic code and
 * keeps its own reason. The details must be collected before the redirect, rate-limit and
 * server-message steps, which read them back from the same map.
 */
#include "VLServiceAPIErrorMapper.h"

#include "Assert.h"
#include "AzureDevOpsAPIClient.h"
#include "BeanstalkAPIClient.h"
#include "BitbucketAPIClient.h"
#include "CustomServiceAPIClient.h"
#include "GitHubAPIClient.h"
#include "GitLabAPIClient.h"
#include "KDRESTAPIClient.h"
#include "StashAPIClient.h"
#include "VLSecretRedactor.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUrl>
#include <QVariantList>

namespace {

using C = VLServiceErrorCode;

// The API codes: 1 to 4 the clients' own (generic, no connection, unreadable answer, a write's
// answer lost), the rest HTTP statuses, and GitHub's two-factor and rate-limit refinements.
const QHash<int, int>& gitHubCodes()
{
    // Written out in full rather than built on commonCodes(), from which it differs at 403: too
    // many login attempts here, a missing permission there. A code that is not listed, such as
    // 502, ends as the generic error.
    static const QHash<int, int> table{
        {1, int(C::VLServiceGenericAPIError)},
        {2, int(C::VLServiceURLConnectionError)},
        {3, int(C::VLServiceInvalidResponseError)},
        {4, int(C::VLServiceUnansweredWriteError)},
        {400, int(C::VLServiceInvalidRequestError)},
        {401, int(C::VLServiceAuthenticationError)},
        {403, int(C::VLServiceLoginAttemptLimitExceededError)},
        {404, int(C::VLServiceResourceNotFoundError)},
        {405, int(C::VLServiceActionValidationError)},
        {409, int(C::VLServiceActionValidationError)},
        {422, int(C::VLServiceActionValidationError)},
        {429, int(C::VLServiceRateLimitExceededError)},
        {500, int(C::VLServiceInternalServerError)},
        {GitHubAPITwoFactorRequiredErrorCode, int(C::VLServiceTwoFactorAuthenticationError)},
        {GitHubAPIRateLimitExceededErrorCode, int(C::VLServiceRateLimitExceededError)},
    };
    return table;
}

// The starting point of the GitLab, Bitbucket, Stash, Azure DevOps and custom service tables. It
// is returned by value, so that each of them can add or remove entries without touching the
// others.
QHash<int, int> commonCodes()
{
    return {
        {1, int(C::VLServiceGenericAPIError)},          {2, int(C::VLServiceURLConnectionError)},
        {3, int(C::VLServiceInvalidResponseError)},     {4, int(C::VLServiceUnansweredWriteError)},
        {400, int(C::VLServiceInvalidRequestError)},
        {401, int(C::VLServiceAuthenticationError)},    {403, int(C::VLServicePermissionError)},
        {404, int(C::VLServiceResourceNotFoundError)},  {405, int(C::VLServiceActionValidationError)},
        {409, int(C::VLServiceActionValidationError)},  {422, int(C::VLServiceActionValidationError)},
        {429, int(C::VLServiceRateLimitExceededError)}, {500, int(C::VLServiceInternalServerError)},
    };
}

const QHash<int, int>& gitLabCodes()
{
    // The lambda runs once, at the first call, and C++ makes other threads wait until the table is
    // complete; later calls return the same one.
    static const QHash<int, int> table = [] {
        QHash<int, int> codes = commonCodes();
        // insert() replaces the entry that commonCodes() made, so a 400 from GitLab reads as a
        // refused action and not as a malformed request.
        codes.insert(400, int(C::VLServiceActionValidationError));
        // A merge of a branch that cannot be merged (its conflicts) is refused with 406.
        codes.insert(406, int(C::VLServiceActionValidationError));
        return codes;
    }();
    return table;
}

const QHash<int, int>& bitbucketCodes()
{
    static const QHash<int, int> table = commonCodes();
    return table;
}

const QHash<int, int>& stashCodes()
{
    static const QHash<int, int> table = [] {
        QHash<int, int> codes = commonCodes();
        // A removed code is still mapped, but to the generic error, as is any code missing from a
        // table.
        codes.remove(422);
        codes.insert(415, int(C::VLServiceActionValidationError));
        return codes;
    }();
    return table;
}

const QHash<int, int>& azureDevOpsCodes()
{
    static const QHash<int, int> table = [] {
        QHash<int, int> codes = commonCodes();
        // With these two gone, 405 and 422 end as the generic error, while 409 still reads as a
        // refused action.
        codes.remove(405);
        codes.remove(422);
        return codes;
    }();
    return table;
}

const QHash<int, int>& beanstalkCodes()
{
    // Anything else, 404 and 500 included, becomes the generic error. The server's own message for
    // a 500 can still reach the user, because mapAPIError() also looks at the HTTP status.
    static const QHash<int, int> table{
        {2, int(C::VLServiceURLConnectionError)},
        {4, int(C::VLServiceUnansweredWriteError)},
        {401, int(C::VLServiceAuthenticationError)},
    };
    return table;
}

const QHash<int, int>& customServiceCodes()
{
    static const QHash<int, int> table = commonCodes();
    return table;
}

// HTTP header names ignore case but the keys of a QVariantMap do not, so the whole map is walked:
// "retry-after" answers for "Retry-After". An absent header, or no headers at all, gives an empty
// string.
QString headerValue(const QVariantMap& userInfo, QLatin1String name)
{
    const QVariantMap headers =
        userInfo.value(QString::fromLatin1(VLServiceAPIResponseHeadersErrorKey)).toMap();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString().trimmed();
    return {};
}

// Where an answer of the 3xx family sends the request, resolved against the request's address,
// without user info, query or fragment; empty for any other answer.
QString redirectionTarget(const QVariantMap& userInfo)
{
    const int status = userInfo.value(QString::fromLatin1(VLServiceAPIResponseStatusCodeErrorKey)).toInt();
    // An error without a status reads as 0 and stops here too.
    if (status < 300 || status > 399)
        return {};
    const QString location = headerValue(userInfo, QLatin1String("Location"));
    if (location.isEmpty())
        return {};
    const QUrl requested(userInfo.value(QString::fromLatin1(VLServiceAPIRequestURLErrorKey)).toString());
    // A Location may be relative: "/login" is completed with the scheme and host of the request,
    // while a full address replaces them.
    const QUrl target = requested.resolved(QUrl(location));
    // Without a host there is no place to name to the user, as when the Location is relative and
    // the request's address is unknown.
    if (!target.isValid() || target.host().isEmpty())
        return {};
    // User info, query and fragment can carry credentials and are cut off; what is left still goes
    // through the redactor, because it ends up in a message on screen.
    return VLSecretRedactor::redactedString(
        target.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
}

// How long a rate-limited answer asks the user to wait: its Retry-After, else the time its quota
// comes back (GitHub's and GitLab's reset headers, in epoch seconds).
std::optional<qint64> rateLimitWait(const QVariantMap& userInfo)
{
    if (const auto wait =
            KDRESTAPIClient::retryAfter(headerValue(userInfo, QLatin1String("Retry-After")).toLatin1()))
        return wait->count();
    for (const QLatin1String name : {QLatin1String("X-RateLimit-Reset"), QLatin1String("RateLimit-Reset")}) {
        bool isNumber = false;
        const qint64 reset = headerValue(userInfo, name).toLongLong(&isNumber);
        // Text that is no number, zero or a negative number moves on to the next header. A reset
        // already past gives 0 and not a negative wait: reset 1000 gives 60 at clock 940 and 0 at
        // clock 1060.
        if (isNumber && reset > 0)
            return std::max<qint64>(0, reset - QDateTime::currentSecsSinceEpoch());
    }
    return std::nullopt;
}

// "A few seconds" is wrong for a quota that comes back in an hour: the user would retry in vain.
QString rateLimitReason(qint64 seconds)
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("VLServiceAPIErrorMapper", text);
    };
    if (seconds < 60)
        return tr("The rate limit for the service has been reached. Please try again in a few seconds.");
    // Rounds up, so that the user is not sent back too early: 60 seconds give 1 minute, 61 give 2
    // and 3600 give 60.
    const qint64 minutes = (seconds + 59) / 60;
    return minutes == 1
               ? tr("The rate limit for the service has been reached. Please try again in a minute.")
               : tr("The rate limit for the service has been reached. Please try again in %1 minutes.")
                     .arg(minutes);
}

bool containsSecretHeader(const QVariantMap& map)
{
    return std::any_of(map.keyBegin(), map.keyEnd(), HostingAPIErrors::isAuthorizationHeaderName);
}

// Goes through maps, lists and nested errors to any depth and rebuilds them with their
// authorization headers masked; other values come back unchanged. It works on copies, so the error
// the value came from keeps its details.
QVariant obfuscated(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        QVariantMap map = value.toMap();
        // One authorization header is enough for the map to be treated as a set of HTTP headers
        // and masked as such, before its values are visited in turn.
        if (containsSecretHeader(map))
            map = HostingAPIErrors::obfuscatedHTTPHeaderFields(map);
        for (auto it = map.begin(); it != map.end(); ++it)
            it.value() = obfuscated(it.value());
        return map;
    }
    if (value.typeId() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (QVariant& entry : list)
            entry = obfuscated(entry);
        return list;
    }
    if (const ErrorPtr error = errorFromVariant(value))
        return variantFromError(VLServiceAPIErrorMapper::obfuscateAPIError(error));
    return value;
}

// A secure connection that failed (a certificate no authority vouches for, a pinned key that is
// not the server's) somewhere below the client's error.
bool isServerTrustFailure(const ErrorPtr& error)
{
    for (ErrorPtr cause = error; cause; cause = cause->underlyingError())
        if (cause->is(QString::fromLatin1(KDRESTAPIErrorDomain), int(KDRESTAPIErrorCode::ServerTrustFailed)))
            return true;
    return false;
}

} // namespace

// This maker and the ones below tie a client's domain to that client's table. The pair must match,
// since the same number can mean different things: 403 is a login limit for GitHub and a missing
// permission for GitLab.
VLServiceAPIErrorMapper VLServiceAPIErrorMapper::gitHubAPIErrorMapper()
{
    return {GitHubAPIClient::errorDomain(), gitHubCodes()};
}

VLServiceAPIErrorMapper VLServiceAPIErrorMapper::gitLabAPIErrorMapper()
{
    return {GitLabAPIClient::errorDomain(), gitLabCodes()};
}

VLServiceAPIErrorMapper VLServiceAPIErrorMapper::bitbucketAPIErrorMapper()
{
    return {BitbucketAPIClient::errorDomain(), bitbucketCodes()};
}

VLServiceAPIErrorMapper VLServiceAPIErrorMapper::stashAPIErrorMapper()
{
    return {StashAPIClient::errorDomain(), stashCodes()};
}

VLServiceAPIErrorMapper VLServiceAPIErrorMapper::azureDevOpsAPIErrorMapper()
{
    return {AzureDevOpsAPIClient::errorDomain(), azureDevOpsCodes()};
}

VLServiceAPIErrorMapper VLServiceAPIErrorMapper::beanstalkAPIErrorMapper()
{
    return {BeanstalkAPIClient::errorDomain(), beanstalkCodes()};
}

VLServiceAPIErrorMapper VLServiceAPIErrorMapper::customServiceAPIErrorMapper()
{
    return {CustomServiceAPIClient::errorDomain(), customServiceCodes()};
}

VLServiceAPIErrorMapper::VLServiceAPIErrorMapper(HostingAPIErrorDomain errorDomain,
                                                 const QHash<int, int>& errorCodeMapping)
    : m_errorDomain(std::move(errorDomain))
    , m_errorCodeMapping(errorCodeMapping)
{
}

int VLServiceAPIErrorMapper::mapErrorCodeWithAPIError(const ErrorPtr& error) const
{
    // Comes before the table lookup, so a trust failure anywhere in the chain of causes decides
    // the result, whatever code the client's own error has.
    if (isServerTrustFailure(error))
        return int(C::VLServiceServerTrustError);
    return m_errorCodeMapping.value(error->code(), int(C::VLServiceGenericAPIError));
}

ErrorPtr VLServiceAPIErrorMapper::obfuscateAPIError(const ErrorPtr& error)
{
    VL_PARAMETER_ASSERT(error != nullptr, "error");
    // With no details there is nothing to mask, and the caller gets the same error back rather
    // than a copy.
    if (!error || error->userInfo().isEmpty())
        return error;
    // Made anew with the same domain and code, so the masked error can still be recognised by
    // them; only the details differ.
    return Error::make(error->domain(), error->code(), obfuscated(error->userInfo()).toMap());
}

// Collects the details in layers, where a later one replaces an earlier one of the same name:
// first the masked API details, then the caller's extraUserInfo, then a reason derived from the
// answer. A reason given by the caller wins, as each derived one is skipped when extraUserInfo
// holds its own.
ErrorPtr VLServiceAPIErrorMapper::mapAPIError(const ErrorPtr& error, const QVariantMap& extraUserInfo) const
{
    VL_PARAMETER_ASSERT(error != nullptr, "error");
    QVariantMap userInfo;
    int code = int(C::VLServiceGenericAPIError);
    // The code table is valid for this client's domain only; the same number from another domain
    // would mean something else.
    if (error->domain() == m_errorDomain.domain) {
        code = mapErrorCodeWithAPIError(error);
        // The details below are read from this masked copy and not from the original, or the
        // request headers would carry their secrets into the new error under the common keys.
        const ErrorPtr masked = obfuscateAPIError(error);
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(masked));
        const std::pair<QString, const char*> keys[] = {
            {m_errorDomain.requestURLKey(), VLServiceAPIRequestURLErrorKey},
            {m_errorDomain.requestPathKey(), VLServiceAPIRequestPathErrorKey},
            {m_errorDomain.requestBodyKey(), VLServiceAPIRequestBodyErrorKey},
            {m_errorDomain.requestHeadersKey(), VLServiceAPIRequestHeadersErrorKey},
            {m_errorDomain.responseStatusCodeKey(), VLServiceAPIResponseStatusCodeErrorKey},
            {m_errorDomain.responseHeadersKey(), VLServiceAPIResponseHeadersErrorKey},
            {m_errorDomain.responseBodyKey(), VLServiceAPIResponseBodyErrorKey},
        };
        // Only what the client recorded is carried over, so a missing detail stays missing and
        // does not turn into an empty entry.
        for (const auto& [from, to] : keys)
            if (masked->userInfo().contains(from))
                userInfo.insert(QString::fromLatin1(to), masked->userInfo().value(from));
    } else {
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey),
                        variantFromError(obfuscateAPIError(error)));
        // The generic code says nothing about an error from elsewhere, so its own reason is kept
        // as the one specific hint.
        if (const QString reason = error->localizedFailureReason(); !reason.isEmpty())
            userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    }
    // Runs before the reasons are worked out, so a status or header passed in by the caller is
    // taken into account there as well.
    for (auto it = extraUserInfo.begin(); it != extraUserInfo.end(); ++it)
        userInfo.insert(it.key(), it.value());
    // Requests never follow a redirect (the credentials would go where the user did not point
    // them); the general reason would leave the user guessing, while the answer says where to.
    if (const QString target = redirectionTarget(userInfo);
        !target.isEmpty() && !extraUserInfo.contains(QString::fromLatin1(ErrorFailureReasonKey)))
        userInfo.insert(
            QString::fromLatin1(ErrorFailureReasonKey),
            QCoreApplication::translate("VLServiceAPIErrorMapper",
                                        "The server sent the request on to “%1”, which Velto does "
                                        "not follow, so that your credentials go only where you "
                                        "pointed them. If the service moved, enter its new address.")
                .arg(target));
    // When the answer names no wait, no reason is added here, and the one that belongs to the code
    // stands.
    if (code == int(C::VLServiceRateLimitExceededError) &&
        !extraUserInfo.contains(QString::fromLatin1(ErrorFailureReasonKey)))
        if (const auto wait = rateLimitWait(userInfo))
            userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), rateLimitReason(*wait));
    // Built at this point because the general reason is needed as the first part of the longer
    // text below; it is also the result when there is nothing to add.
    const ErrorPtr mapped = VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode(code), userInfo);
    // A server that fails inside, or a gateway in front of one that is down or overloaded (502,
    // 503, 504), often says why (maintenance, an overloaded database): the only clue the user
    // gets, under the general reason unless the caller gave its own.
    const QString serviceMessage =
        userInfo.value(QString::fromLatin1(VLServiceAPIResponseBodyErrorKey)).toString();
    // The status is checked besides the code because the tables list no server failure but 500: a
    // 503 maps to the generic error and yet counts as a failed server here.
    const bool serverFailed =
        code == int(C::VLServiceInternalServerError) ||
        userInfo.value(QString::fromLatin1(VLServiceAPIResponseStatusCodeErrorKey)).toInt() >= 500;
    if (!serverFailed || serviceMessage.isEmpty() ||
        extraUserInfo.contains(QString::fromLatin1(ErrorFailureReasonKey)))
        return mapped;
    // The general reason comes first, then a blank line and the server's message. The error is
    // built a second time because the first one was made before this reason was in the map.
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    mapped->localizedFailureReason() + QStringLiteral("\n\n") + serviceMessage);
    return VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode(code), userInfo);
}
