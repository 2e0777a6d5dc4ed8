/*
 * Signs in to a GitHub Enterprise server with a password, a pasted token, or an authorization
 * record that the server creates for this installation. For the record, authorize clears earlier
 * results and asks for a new one; a token in the answer, or a stored token that matches the
 * record's hash, ends the sign-in. If the server answers 422, the existing record is looked up by
 * fingerprint and, when its token is not known here, deleted and created again. m_authorization
 * holds the record between these asynchronous steps, and whether it is set decides how a failure
 * is read. The request number is handed from step to step up to the final report.
 */
#include "VLServicesGitHubEnterpriseAccountController.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceAccountCredentialsStore.h"
#include "VLServiceConfig.h"
#include "VLServiceErrors.h"

#include <QCoreApplication>

using Method = VLServiceAccountAuthenticationMethod;

namespace {

// A sign-in whose answer was lost may have left its record on the server, but signing in again is
// safe: the server refuses a second record of this installation, which is then listed and renewed,
// as its token never came. So the lost answer says to try again rather than to check first.
ErrorPtr signInError(const ErrorPtr& error)
{
    // Every other error passes through unchanged.
    if (!VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceUnansweredWriteError))
        return error;
    // Works on a copy of the details, in which only the failure reason is replaced.
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(
        QString::fromLatin1(ErrorFailureReasonKey),
        QCoreApplication::translate("VLServicesAccountFormController",
                                    "The server did not answer the sign-in. Add the account again: "
                                    "an authorization the server made meanwhile is found and renewed."));
    return VLServiceErrors::serviceErrorWithCode(VLServiceErrorCode::VLServiceUnansweredWriteError, userInfo);
}

} // namespace

VLServicesGitHubEnterpriseAccountController::VLServicesGitHubEnterpriseAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::GitHubEnterprise, std::move(account))
{
    // Comes first, so that the stored method of an edited account overrides this starting choice.
    startOnFirstAvailableMethod();
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesGitHubEnterpriseAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    // When no credentials can be loaded the method becomes None, and host, user name and password
    // are left as they were.
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    host = stored->serviceAPIURL.toString();
    username = stored->username;
    // A personal access token is edited in the password field.
    password = stored->authenticationMethod == Method::PrivateToken ? stored->accessToken : stored->password;
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesGitHubEnterpriseAccountController::authenticationMethods() const
{
    // AccessToken is the token got through an authorization record; PrivateToken is one the user
    // pastes into the password field.
    return {{serviceType(), Method::AccessToken},
            {serviceType(), Method::PrivateToken},
            {serviceType(), Method::BasicAuth}};
}

// Fingerprint of the values a token was obtained with. The null character keeps neighbouring
// fields apart: "ab" with "c" and "a" with "bc" would otherwise give the same key. The one-time
// code is left out, as it changes without making the token wrong.
QString VLServicesGitHubEnterpriseAccountController::authorizedFormKey() const
{
    return QStringList{normalizedAPIURL().toString(), sanitizedUsername(), password}.join(QChar(0));
}

// A token counts only for the server, user name and password it was obtained with; editing one of
// them asks for a new sign-in.
bool VLServicesGitHubEnterpriseAccountController::needsAuthorization() const
{
    return authenticationMethod() == qint64(Method::AccessToken) &&
           (accessToken.isEmpty() || m_authorizedFormKey != authorizedFormKey());
}

bool VLServicesGitHubEnterpriseAccountController::validate(ErrorPtr* error) const
{
    // The checks stop at the first that fails, so at most one error is reported, host before user
    // name. The last check covers each method, since the password field also holds a personal
    // access token.
    return validateStringNotEmpty(host) && validateHostFormat(error) && validateStringNotEmpty(username) &&
           validateUsernameFormat(QCoreApplication::translate("VLServicesAccountFormController",
                                                              "This GitHub username is not valid"),
                                  error) &&
           validateUniqueServiceHostUsername(error) && validateStringNotEmpty(password);
}

void VLServicesGitHubEnterpriseAccountController::authorize()
{
    // A password or a pasted token needs no authorization record, so the base form handles both.
    if (authenticationMethod() != qint64(Method::AccessToken)) {
        VLServicesAccountFormController::authorize();
        return;
    }
    if (m_apiController.isLoading())
        return;
    // Must be cleared before the request: authorizationDidFail reads a 422 or a demand for a code
    // as a step to continue from only while no record is held.
    m_authorization.reset();
    // From here needsAuthorization stays true until a token arrives.
    accessToken.clear();
    requestAuthorization(beginRequest());
}

// True when a record is known but its token is not, for instance after deleting the record failed
// because the code had expired.
bool VLServicesGitHubEnterpriseAccountController::needsReauthorization() const
{
    return authenticationMethod() == qint64(Method::AccessToken) && m_authorization && accessToken.isEmpty();
}

void VLServicesGitHubEnterpriseAccountController::reauthorize()
{
    if (!needsReauthorization() || m_apiController.isLoading())
        return;
    // The user's retry starts a request of its own; the private overload continues one already
    // begun.
    reauthorize(beginRequest());
}

// Built anew for each call, so a one-time code typed in the meantime goes out with the next step.
GitHubAPICredentials VLServicesGitHubEnterpriseAccountController::authorizationCredentials() const
{
    GitHubAPICredentials credentials;
    credentials.serverURL = normalizedAPIURL();
    credentials.isEnterpriseServer = true;
    credentials.username = sanitizedUsername();
    credentials.password = password;
    credentials.oneTimePassword = sanitized(authenticationCode);
    // The accepted certificate's cookie is handed over only while the user trusts the server.
    if (trustsServer)
        credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    return credentials;
}

void VLServicesGitHubEnterpriseAccountController::requestAuthorization(quint64 request)
{
    const VLServiceConfig& config = VLServiceConfig::sharedConfig();
    GitHubAPIAuthorizationRequest wanted;
    // fetchAllAuthorizations later searches for this same fingerprint to find the record again.
    wanted.fingerprint = config.gitHubAppFingerprint;
    wanted.note = config.gitHubAppNote;
    wanted.noteURL = config.gitHubAppNoteURL;
    wanted.scopes = config.gitHubAppScopes;
    m_apiController.createAuthorization(authorizationCredentials(), wanted,
                                        [this, request](const ErrorPtr& error) {
                                            if (error)
                                                authorizationDidFail(request, error);
                                            else
                                                controllerDidReceiveAuthorization(request);
                                        });
}

void VLServicesGitHubEnterpriseAccountController::controllerDidReceiveAuthorization(quint64 request)
{
    m_authorization = m_apiController.lastAuthorization();
    // Success without a record is passed on as a null error, which becomes an invalid response
    // error.
    if (!m_authorization) {
        authorizationDidFail(request, nullptr);
        return;
    }
    if (validateAuthorization(*m_authorization)) {
        // Set before the report, because serviceAccountCredentials leaves the token out until this
        // key matches the form.
        m_authorizedFormKey = authorizedFormKey();
        didAuthorize(request);
    } else {
        // The record exists but its token cannot be recovered here, so it is replaced by a new
        // one.
        reauthorize(request);
    }
}

// Reached after a 422 while no record is held, so m_authorization is empty until a listed record
// matches.
void VLServicesGitHubEnterpriseAccountController::fetchAllAuthorizations(quint64 request)
{
    m_apiController.fetchAllAuthorizations(authorizationCredentials(), [this,
                                                                        request](const ErrorPtr& error) {
        if (error) {
            authorizationDidFail(request, error);
            return;
        }
        const QString fingerprint = VLServiceConfig::sharedConfig().gitHubAppFingerprint;
        // The first match is taken. An empty fingerprint matches nothing, as it would otherwise
        // equal that of records which have none.
        for (const GitHubAPIAuthorization& listed : m_apiController.lastAuthorizations())
            if (!fingerprint.isEmpty() && listed.fingerprint == fingerprint) {
                m_authorization = listed;
                break;
            }
        if (!m_authorization) {
            // The server refused a new record, yet lists none of this installation's: nothing to
            // delete or reuse, so asking again would only be refused again.
            didFailWithError(
                request, VLServiceErrors::serviceErrorWithCode(
                             VLServiceErrorCode::VLServiceAuthenticationError,
                             {{QString::fromLatin1(ErrorDescriptionKey),
                               QCoreApplication::translate("VLServicesAccountFormController",
                                                           "The server refused a new authorization")},
                              {QString::fromLatin1(ErrorFailureReasonKey),
                               QCoreApplication::translate(
                                   "VLServicesAccountFormController",
                                   "The server already holds an authorization that Velto cannot find. Delete "
                                   "Velto's authorization in your account's settings on the server, or use a "
                                   "personal access token.")}}));
            return;
        }
        // A listed record may come without its token; then only a stored token with the same hash
        // saves deleting it.
        if (validateAuthorization(*m_authorization)) {
            m_authorizedFormKey = authorizedFormKey();
            didAuthorize(request);
        } else {
            reauthorize(request);
        }
    });
}

void VLServicesGitHubEnterpriseAccountController::reauthorize(quint64 request)
{
    if (!m_authorization)
        return;
    m_apiController.deleteAuthorization(*m_authorization, authorizationCredentials(),
                                        [this, request](const ErrorPtr& error) {
                                            if (error) {
                                                // A code that expired since the listing: the
                                                // record is still held, to delete with a new one.
                                                if (VLServicesGitHubAPIController::apiErrorCode(error) ==
                                                    GitHubAPITwoFactorRequiredErrorCode)
                                                    didNeedAuthenticationCode(request);
                                                else
                                                    didFailWithError(request, signInError(error));
                                                return;
                                            }
                                            // Dropped before asking again, so that a 422 or a
                                            // demand for a code on the new request is once more
                                            // handled as a step and not as the final failure.
                                            m_authorization.reset();
                                            requestAuthorization(request);
                                        });
}

void VLServicesGitHubEnterpriseAccountController::authorizationDidFail(quint64 request, const ErrorPtr& error)
{
    // While no record is held a conflict means this installation's record exists, and a 401 with
    // the one-time-password header asks for the code; later on, every failure is the failure.
    if (error && !m_authorization) {
        const int code = VLServicesGitHubAPIController::apiErrorCode(error);
        // Example: the first request gets 422 with no record held, so the list is fetched. If that
        // fetch fails with 422 as well, still no record is held and the list is fetched again.
        if (code == 422) {
            fetchAllAuthorizations(request);
            return;
        }
        if (code == GitHubAPITwoFactorRequiredErrorCode) {
            didNeedAuthenticationCode(request);
            return;
        }
    }
    // A null error means that the server answered without a record.
    didFailWithError(request, error ? signInError(error)
                                    : VLServiceErrors::serviceErrorWithCode(
                                          VLServiceErrorCode::VLServiceInvalidResponseError, {}));
}

// More than a check: on success it also sets accessToken, which the callers rely on before they
// report the sign-in.
bool VLServicesGitHubEnterpriseAccountController::validateAuthorization(
    const GitHubAPIAuthorization& authorization)
{
    if (!authorization.token.isEmpty()) {
        accessToken = authorization.token;
        return true;
    }
    // The record shows only a hash of its token, so the token stored for this server and user is
    // hashed and compared. A match lets the existing record be used again without deleting it.
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    ErrorPtr error;
    const auto stored = VLServiceAccountCredentialsStore().accessToken(credentials, &error);
    if (stored && GitHubAPIAuthorization::isTokenEqualToHashedToken(*stored, authorization.hashedToken)) {
        accessToken = *stored;
        return true;
    }
    return false;
}

// Each method fills only its own secret. The password field yields a password for BasicAuth and a
// token for PrivateToken; for AccessToken the token stays empty until the sign-in matches the
// current form.
VLServiceAccountCredentials VLServicesGitHubEnterpriseAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    credentials.trustsServer = trustsServer;
    credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    if (credentials.authenticationMethod == Method::BasicAuth)
        credentials.password = password;
    else if (credentials.authenticationMethod == Method::PrivateToken)
        credentials.accessToken = password;
    else if (credentials.authenticationMethod == Method::AccessToken && !needsAuthorization())
        credentials.accessToken = accessToken;
    return credentials;
}
