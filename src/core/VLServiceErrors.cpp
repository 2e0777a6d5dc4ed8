/*
 * Ties the numeric service error codes to their texts, and builds, tests and rewrites errors of
 * this domain. The table of definitions goes to the shared error manager, which
 * serviceErrorWithCode then asks for an error by domain and code. The remaining helpers read the
 * error nested inside a mapped one, or swap the failure reason for one that suits how the account
 * signs in.
 */
#include "VLServiceErrors.h"

#include "KDErrorManager.h"

#include <QCoreApplication>

namespace {

QString domain()
{
    return QString::fromLatin1(VLServiceErrorDomain);
}

// Qt returns the source text when it finds no translation. The English text is also the lookup
// key, so a reworded message loses its translation until the catalogue has the new wording.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLServiceErrors", text);
}

QList<QVariantMap> serviceErrorDefinitions()
{
    using C = VLServiceErrorCode;
    // Several codes share a title, so the title alone doesn't identify an error: codes 2, 4 and 5
    // all say "Can't connect to service host" and differ only in the failure reason.
    const char* const cannotConnect = "Can't connect to service host";
    const char* const cannotAuthenticate = "Can't authenticate with server";
    const char* const cannotExecute = "Can't execute API request";
    const struct {
        C code;
        const char* name;
        const char* description;
        const char* failureReason;
    } definitions[] = {
        {C::VLServiceGenericAPIError, "VLServiceGenericAPIError", "Request with Service API Failed",
         "An error occurred while communicating with the service API."},
        {C::VLServiceURLConnectionError, "VLServiceURLConnectionError", cannotConnect,
         "The connection to the service host could not be established because the service host couldn't "
         "be reached."},
        {C::VLServiceServerTrustError, "VLServiceServerTrustError", "SSL Host Verification Failed",
         "The SSL verification for the host failed."},
        {C::VLServiceInternalServerError, "VLServiceInternalServerError", cannotConnect,
         "The connection to the service host failed because the server responded with an internal server "
         "error."},
        {C::VLServiceHostValidationError, "VLServiceHostValidationError", cannotConnect,
         "The connection to the service host succeeded but the server did not return a valid response."},
        // The service answered: "can't connect" would send the user to check the network.
        {C::VLServiceRateLimitExceededError, "VLServiceRateLimitExceededError", "Service rate limit reached",
         "The rate limit for the service has been reached. Please try again in a few seconds."},
        {C::VLServiceAuthenticationError, "VLServiceAuthenticationError", cannotAuthenticate,
         "Authentication with the server failed. Please verify your username and password."},
        {C::VLServiceTwoFactorAuthenticationError, "VLServiceTwoFactorAuthenticationError",
         cannotAuthenticate, "Authentication with the server failed. Two-Factor authentication is required."},
        {C::VLServiceLoginAttemptLimitExceededError, "VLServiceLoginAttemptLimitExceededError",
         cannotAuthenticate,
         "Authentication with the server failed. There were too many failed login attempts."},
        {C::VLServiceAccessTokenExpiredError, "VLServiceAccessTokenExpiredError", cannotAuthenticate,
         "Authentication with the server failed. The access token has expired and needs to be refreshed."},
        {C::VLServiceInvalidRequestError, "VLServiceInvalidRequestError", cannotExecute,
         "The request contains invalid data."},
        {C::VLServiceInvalidResponseError, "VLServiceInvalidResponseError", cannotExecute,
         "The response could not be parsed."},
        {C::VLServicePermissionError, "VLServicePermissionError", cannotExecute,
         "The connection to the service host succeeded but the requested URL was not found."},
        {C::VLServiceResourceNotFoundError, "VLServiceResourceNotFoundError", cannotExecute,
         "The resource could not be found. It may have been deleted or your account does not have "
         "sufficient rights to access the resource."},
        {C::VLServiceActionValidationError, "VLServiceActionValidationError", cannotExecute,
         "One or more errors occurred while validating the data."},
        {C::VLServiceUnansweredWriteError, "VLServiceUnansweredWriteError", "No answer from service host",
         "The request was sent to the service host, but its answer was lost or could not be read. The "
         "request may have been carried out: check on the service before you try again."},
    };
    QList<QVariantMap> entries;
    // The texts are translated here, each time the function runs, while the code and name stay the
    // same in every language.
    for (const auto& definition : definitions)
        entries.append({
            {KDErrorDefinitionCodeKey, int(definition.code)},
            {KDErrorDefinitionNameKey, QString::fromLatin1(definition.name)},
            {KDErrorDefinitionDescriptionKey, tr(definition.description)},
            {KDErrorDefinitionFailureReasonKey, tr(definition.failureReason)},
        });
    return entries;
}

} // namespace

void VLServiceErrors::loadErrorDefinitionsForServiceErrorDomain()
{
    // Passes the function itself and not its result, so the texts take the language in effect when
    // the manager calls it.
    KDErrorManager::sharedManager().addErrorDefinitions(domain(), serviceErrorDefinitions);
}

ErrorPtr VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode code, const QVariantMap& userInfo)
{
    return KDErrorManager::sharedManager().errorWithDomain(domain(), int(code), userInfo);
}

ErrorPtr VLServiceErrors::serviceHostValidationErrorWithServiceAPIError(const ErrorPtr& serviceError)
{
    QVariantMap userInfo;
    // Carries over the nested error, not the mapped one around it: code 12 over an API error
    // becomes code 5 over that same API error. Given null, or an error with nothing nested, the
    // result is a code 5 with empty user info.
    if (const ErrorPtr underlying = serviceError ? serviceError->underlyingError() : nullptr)
        userInfo.insert(QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(underlying));
    return serviceErrorWithCode(VLServiceErrorCode::VLServiceHostValidationError, userInfo);
}

bool VLServiceErrors::isServiceErrorDomain(const ErrorPtr& error)
{
    // A null error counts as "not ours", so callers can pass the outcome of a call that succeeded.
    return error && error->domain() == domain();
}

bool VLServiceErrors::isServiceError(const ErrorPtr& error, VLServiceErrorCode code)
{
    return error && error->is(domain(), int(code));
}

QString VLServiceErrors::serviceMessageOfServiceError(const ErrorPtr& serviceError)
{
    // Reads one level down only. The outer error's own reason is never used as a substitute,
    // because that would pass off a registered text as the words of the service.
    const ErrorPtr apiError = serviceError ? serviceError->underlyingError() : nullptr;
    return apiError ? apiError->localizedFailureReason().trimmed() : QString();
}

ErrorPtr VLServiceErrors::authenticationErrorNamingSecret(const ErrorPtr& error,
                                                          VLServiceAccountAuthenticationMethod method)
{
    using Method = VLServiceAccountAuthenticationMethod;
    // A reason equal to that of a fresh code 7 error means the service gave none of its own. The
    // comparison is by text, so a reason such as "Account locked" leaves the error as it is. The
    // code is tested first, which also returns a null error before it is dereferenced.
    if (!isServiceError(error, VLServiceErrorCode::VLServiceAuthenticationError) ||
        error->localizedFailureReason() !=
            serviceErrorWithCode(VLServiceErrorCode::VLServiceAuthenticationError)->localizedFailureReason())
        return error;
    const char* reason = nullptr;
    switch (method) {
    case Method::PrivateToken:
        reason = "Authentication with the server failed. Please verify your token.";
        break;
    case Method::AccessToken:
        reason = "Authentication with the server failed. Please sign in again.";
        break;
    case Method::SSHPrivateKey:
        reason = "Authentication with the server failed. Please verify your SSH key.";
        break;
    // BasicAuth, SSHPassword, NTLM and None keep the general text about username and password.
    default:
        return error;
    }
    // Works on a copy, so the error passed in keeps its reason for others who hold it, while
    // details such as the request and the nested error go along into the new one. The insert
    // overwrites a reason that is already there.
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    QCoreApplication::translate("VLServiceErrors", reason));
    // Domain and code are unchanged, so isServiceError still recognises code 7. A second pass
    // changes nothing, since the new reason no longer equals the general one.
    return Error::make(error->domain(), error->code(), userInfo);
}
