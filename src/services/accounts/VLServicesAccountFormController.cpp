/*
 * Provides the common ground of the account forms: it picks the controller for a service type,
 * runs the browser sign-in, normalises typed values, looks for duplicate accounts and reports to
 * the delegate. Each check or sign-in takes a number from beginRequest, and the report methods
 * drop an answer whose number is no longer current. A new request or a cancel therefore silences
 * earlier ones. The normalised URL and the list of existing accounts are cached in the form, and
 * reports have to arrive on the main thread.
 */
#include "VLServicesAccountFormController.h"

#include "Assert.h"
#include "KDURLAdditions.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceErrors.h"
#include "VLServiceHostURLFormatValidator.h"
#include "VLServicesAccountController.h"
#include "VLServicesAccountFormControllerDelegate.h"
#include "VLServicesAuthorizationController.h"
#include "VLServicesAzureDevOpsAccountController.h"
#include "VLServicesAzureDevOpsServerAccountController.h"
#include "VLServicesBeanstalkAccountController.h"
#include "VLServicesBitbucketAccountController.h"
#include "VLServicesGitHubEnterpriseAccountController.h"
#include "VLServicesGitLabAccountController.h"
#include "VLServicesGitLabCEEEAccountController.h"
#include "VLServicesGitSwarmAccountController.h"
#include "VLServicesStashAccountController.h"

#include <QCoreApplication>

namespace {

// A free function, so that withServiceWords translates in the same context as the class's methods.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLServicesAccountFormController", text);
}

// A refused sign-in gives the service's own words after the reason, as the account's warning
// does: "Token was revoked…" tells the user what to do where the fixed reason cannot.
ErrorPtr withServiceWords(const ErrorPtr& error)
{
    // Other errors are returned as they came, without the service's words.
    if (!VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceAuthenticationError))
        return error;
    // One line: a service's message may join its parts with line breaks.
    const QString said = error->userInfo()
                             .value(QString::fromLatin1(VLServiceAPIResponseBodyErrorKey))
                             .toString()
                             .simplified();
    const QString reason = error->localizedFailureReason();
    // Nothing is added when the reason already quotes the message, which would otherwise appear
    // twice.
    if (said.isEmpty() || reason.contains(said))
        return error;
    // Works on a copy, so the error passed in keeps its reason. "Sign-in failed." and the message
    // "Token revoked" become: Sign-in failed. The service said: “Token revoked”.
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    reason + QLatin1Char(' ') + tr("The service said: “%1”").arg(said));
    return Error::make(error->domain(), error->code(), userInfo);
}

} // namespace

VLServicesAccountFormController::VLServicesAccountFormController(VLServiceType type,
                                                                 std::shared_ptr<VLServiceAccount> account)
    : m_serviceType(type)
    , m_serviceAccount(std::move(account))
{
}

VLServicesAccountFormController::~VLServicesAccountFormController() = default;

// The caller owns the result and has to expect null, since None and Custom have no form.
std::unique_ptr<VLServicesAccountFormController>
VLServicesAccountFormController::accountControllerWithServiceType(VLServiceType type,
                                                                  std::shared_ptr<VLServiceAccount> account)
{
    switch (type) {
    case VLServiceType::GitHub:
        return std::make_unique<VLServicesAccountController>(type, std::move(account));
    case VLServiceType::GitHubEnterprise:
        return std::make_unique<VLServicesGitHubEnterpriseAccountController>(std::move(account));
    case VLServiceType::Beanstalk:
        return std::make_unique<VLServicesBeanstalkAccountController>(std::move(account));
    case VLServiceType::Bitbucket:
        return std::make_unique<VLServicesBitbucketAccountController>(std::move(account));
    case VLServiceType::Stash:
        return std::make_unique<VLServicesStashAccountController>(std::move(account));
    case VLServiceType::GitLab:
        return std::make_unique<VLServicesGitLabAccountController>(std::move(account));
    case VLServiceType::GitLabCEEE:
        return std::make_unique<VLServicesGitLabCEEEAccountController>(std::move(account));
    case VLServiceType::GitSwarm:
        return std::make_unique<VLServicesGitSwarmAccountController>(std::move(account));
    case VLServiceType::AzureDevOps:
        return std::make_unique<VLServicesAzureDevOpsAccountController>(std::move(account));
    case VLServiceType::AzureDevOpsServer:
        return std::make_unique<VLServicesAzureDevOpsServerAccountController>(std::move(account));
    case VLServiceType::None:
    case VLServiceType::Custom:
        break;
    }
    return nullptr;
}

// Signs in through the browser. Failures before the browser step starts leave through the queued
// report at the end; later results arrive in the completion handler.
void VLServicesAccountFormController::authorize()
{
    const quint64 request = beginRequest();
    ErrorPtr error;
    // Noted before the sign-in and captured by the handler, because storing client settings can
    // change what needsOAuthClientSettings answers.
    const bool givesClientSettings = needsOAuthClientSettings();
    // A method of 0 stands for no browser sign-in: settings and error both stay empty, which leads
    // to the message further down.
    auto settings =
        browserAuthorizationMethod() == 0
            ? std::nullopt
            : VLServiceOAuthSettings::settingsForServiceType(serviceType(), &error, sanitized(oauthClientID));
    // The typed secret applies only while the user supplies the client settings; otherwise the
    // settings keep what they were built with.
    if (settings && givesClientSettings)
        settings->clientSecret = sanitized(oauthClientSecret);
    if (settings) {
        // Assigning here destroys the controller of an earlier sign-in.
        m_authorizationController =
            std::make_unique<VLServicesAuthorizationController>(serviceType(), *settings);
        // The settings are captured by value, since the local ends with this method while the
        // handler runs later.
        m_authorizationController->setCompletionHandler(
            [this, request, givesClientSettings, settings = *settings](
                const std::optional<VLServiceOAuthAuthorization>& authorization, const ErrorPtr& failure) {
                if (authorization) {
                    // The application served: the type signs in with it from now on.
                    if (givesClientSettings)
                        settings.storeClientSettings(serviceType());
                    // The tokens enter the form before the report, so a delegate that reads the
                    // credentials in its callback finds them there.
                    storeAuthorization(*authorization);
                    didAuthorize(request);
                } else if (failure) {
                    didFailWithError(request, failure);
                }
            });
        // When the start fails, control falls through to the report below with the error written
        // here.
        if (m_authorizationController->authorize(&error))
            return;
    } else if (!error) {
        // An error from the settings lookup is kept, as it is more exact than this general one.
        error = VLServiceErrors::serviceErrorWithCode(
            VLServiceErrorCode::VLServiceGenericAPIError,
            {{ErrorFailureReasonKey, tr("This service has no browser sign-in.")}});
    }
    // Queued, so the delegate is not called from inside authorize. The lifetime token guards
    // against a form deleted meanwhile, and didFailWithError drops the report if the request was
    // cancelled.
    MainQueue::async([this, request, error, alive = lifetime()] {
        if (alive.lock())
            didFailWithError(request, error);
    });
}

void VLServicesAccountFormController::cancel()
{
    // Raised before the sign-in is stopped, so an answer given during the stop is already stale: a
    // request that began as 4 finds the counter at 5.
    ++m_request;
    if (m_authorizationController)
        m_authorizationController->cancel();
}

bool VLServicesAccountFormController::isAuthenticationMethodAvailable(qint64 method, QString* hint) const
{
    // Only the browser method depends on OAuth settings; method 0 and the others count as
    // available.
    if (method == 0 || method != browserAuthorizationMethod())
        return true;
    ErrorPtr error;
    if (VLServiceOAuthSettings::settingsForServiceType(serviceType(), &error, sanitized(oauthClientID))) {
        // A client ID alone is not enough for a type that also needs a secret from the user.
        if (!needsOAuthClientSecret() || !sanitized(oauthClientSecret).isEmpty())
            return true;
        if (hint)
            *hint = tr("Enter the OAuth application's client secret.");
        return false;
    }
    // The hint is written only when the answer is no, and becomes empty if the lookup left no
    // error.
    if (hint)
        *hint = error ? error->localizedFailureReason() : QString();
    return false;
}

// True when the type has a browser sign-in but no client ID is stored in the user defaults. An ID
// of spaces counts as missing.
bool VLServicesAccountFormController::needsOAuthClientSettings() const
{
    return browserAuthorizationMethod() != 0 && UserDefaults::standardUserDefaults()
                                                    .stringForKey(VLServiceOAuthSettings::userDefaultsKey(
                                                        serviceType(), QStringLiteral("clientID")))
                                                    .trimmed()
                                                    .isEmpty();
}

bool VLServicesAccountFormController::needsOAuthClientSecret() const
{
    return needsOAuthClientSettings() && VLServiceOAuthSettings::needsClientSecret(serviceType());
}

// Takes the first usable method in the order authenticationMethods lists them. If none is usable,
// the value stays as it was.
void VLServicesAccountFormController::startOnFirstAvailableMethod()
{
    for (const auto& info : authenticationMethods())
        if (isAuthenticationMethodAvailable(info.value())) {
            authenticationMethodValue = info.value();
            return;
        }
}

// Both tokens are replaced together, so an old refresh token does not remain beside a new access
// token.
void VLServicesAccountFormController::storeAuthorization(const VLServiceOAuthAuthorization& authorization)
{
    accessToken = authorization.accessToken;
    refreshToken = authorization.refreshToken;
}

QString VLServicesAccountFormController::sanitized(const QString& value)
{
    return value.trimmed();
}

QUrl VLServicesAccountFormController::normalizedAPIURL() const
{
    // The cache is keyed by the raw host and collection texts and rebuilt when either changes.
    // normalizedAPIURLForHost may therefore depend on no other field; a further input would have
    // to join this key.
    if (!m_normalizedAPIURL || m_normalizedAPIURL->host != host ||
        m_normalizedAPIURL->collectionName != collectionName) {
        const QString typed = sanitizedHost();
        // A blank host gives an empty URL, which VLServicesAccountController::service takes as not
        // known yet.
        m_normalizedAPIURL = {host, collectionName,
                              typed.isEmpty() ? QUrl() : normalizedAPIURLForHost(typed)};
    }
    return m_normalizedAPIURL->URL;
}

QUrl VLServicesAccountFormController::normalizedAPIURLForHost(const QString& typedHost) const
{
    return normalizedServiceHostURL(QUrl(typedHost));
}

std::optional<VLServiceAccountCredentials>
VLServicesAccountFormController::storedServiceAccountCredentials() const
{
    // Only valid while editing: the account is dereferenced right after.
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
    const auto service = m_serviceAccount->service();
    if (!service)
        return std::nullopt;
    // A secret the keychain lost comes back empty: the user types that one again.
    ErrorPtr error;
    return VLServiceAccountCredentialsManager(*service).serviceAccountCredentialsForServiceAccount(
        *m_serviceAccount, &error);
}

// Fills in what the forms have in common and no secret; the caller adds the password or token for
// the method.
VLServiceAccountCredentials
VLServicesAccountFormController::newServiceAccountCredentials(const QUrl& serviceAPIURL) const
{
    VLServiceAccountCredentials credentials(m_serviceType);
    credentials.serviceAPIURL = serviceAPIURL;
    credentials.authenticationMethod = VLServiceAccountAuthenticationMethod(authenticationMethod());
    credentials.username = sanitizedUsername();
    return credentials;
}

bool VLServicesAccountFormController::validateStringNotEmpty(const QString& value)
{
    // Text made of spaces alone counts as empty. No error is made, so a caller returning this
    // result gives a refusal without a message.
    return !sanitized(value).isEmpty();
}

bool VLServicesAccountFormController::validateHostFormat(ErrorPtr* error) const
{
    // An empty host passes, as this judges format and not presence. StrictMode makes QUrl reject
    // malformed text that its default mode would repair.
    if (sanitizedHost().isEmpty() || VLServiceHostURLFormatValidator::validateServiceHostURLFormat(
                                         QUrl(sanitizedHost(), QUrl::StrictMode), nullptr))
        return true;
    setError(error, makeValidationErrorWithMessage(tr("Host is not valid")));
    return false;
}

// The caller supplies the message; it is used only when the name contains "@".
bool VLServicesAccountFormController::validateUsernameFormat(const QString& message, ErrorPtr* error) const
{
    if (!sanitizedUsername().contains(QLatin1Char('@')))
        return true;
    setError(error, makeValidationErrorWithMessage(message));
    return false;
}

// The name alone is the identity here: a second "jdoe" of this service type is refused.
bool VLServicesAccountFormController::validateUniqueServiceUsername(ErrorPtr* error) const
{
    const QString name = sanitizedUsername();
    return name.isEmpty() ||
           validateUnique([&](const VLServiceAccount& account) { return account.username() == name; }, error);
}

// Host and name together are the identity: "jdoe" may exist on two servers, but not twice on one.
bool VLServicesAccountFormController::validateUniqueServiceHostUsername(ErrorPtr* error) const
{
    const QString name = sanitizedUsername();
    // Addresses are compared as text, so a stored URL matches only if it was normalised to the
    // same spelling.
    const QString apiURL = normalizedAPIURL().toString();
    return name.isEmpty() ||
           validateUnique(
               [&](const VLServiceAccount& account) {
                   const auto service = account.service();
                   // An account whose service is gone cannot match, and the null test has to
                   // precede the call on it.
                   return service && service->apiURL().toString() == apiURL && account.username() == name;
               },
               error);
}

bool VLServicesAccountFormController::validateUniqueServiceHostCollectionUsername(ErrorPtr* error) const
{
    const QString name = sanitizedUsername();
    const QString apiURL = normalizedAPIURL().toString();
    // Taken from the credentials and not from the raw field, so the comparison uses the collection
    // name the sign-in would use.
    const QString collection = serviceAccountCredentials().accountName;
    return name.isEmpty() || validateUnique(
                                 [&](const VLServiceAccount& account) {
                                     const auto service = account.service();
                                     return service && service->apiURL().toString() == apiURL &&
                                            account.accountName() == collection && account.username() == name;
                                 },
                                 error);
}

bool VLServicesAccountFormController::validateUniqueServiceAccountNameUsername(ErrorPtr* error) const
{
    const QString name = sanitizedUsername();
    const QString owner = sanitizedAccountName();
    // Until both owner and name are filled in there is no identity to compare, so the check
    // passes.
    return name.isEmpty() || owner.isEmpty() ||
           validateUnique(
               [&](const VLServiceAccount& account) {
                   return account.accountName() == owner && account.username() == name;
               },
               error);
}

// The shared search behind the uniqueness checks; the predicate decides what makes two accounts
// the same.
bool VLServicesAccountFormController::validateUnique(
    const std::function<bool(const VLServiceAccount&)>& matches, ErrorPtr* error) const
{
    // The edited account keeps its own identity.
    if (m_serviceAccount && matches(*m_serviceAccount))
        return true;
    // The list can include the edited account too. Had its identity been unchanged, the method
    // would have returned above, so a match here is a different account.
    for (const auto& account : existingAccounts())
        if (matches(*account)) {
            setError(error,
                     makeValidationErrorWithMessage(tr("An account with this username already exists")));
            return false;
        }
    return true;
}

ErrorPtr VLServicesAccountFormController::makeValidationErrorWithMessage(const QString& message)
{
    return VLAppErrors::appValidationErrorWithMessage(message);
}

const QList<std::shared_ptr<VLServiceAccount>>& VLServicesAccountFormController::existingAccounts() const
{
    // Fetched on first use and kept for the life of the form, so repeated validation does not
    // query again. A missing context or a failed fetch is kept as an empty list.
    if (!m_existingAccounts) {
        ErrorPtr error;
        const auto context = ManagedObjectContext::mainContext();
        auto accounts = context ? VLServiceAccount::fetchAllConfiguredUserServiceAccountsWithServiceType(
                                      m_serviceType, *context, &error)
                                : std::nullopt;
        m_existingAccounts = accounts.value_or(QList<std::shared_ptr<VLServiceAccount>>());
    }
    return *m_existingAccounts;
}

quint64 VLServicesAccountFormController::beginRequest()
{
    // Taking a number also retires the one before it, so at most one request can still report.
    return ++m_request;
}

void VLServicesAccountFormController::didValidateCredentials(quint64 request)
{
    VL_ASSERT_MAIN_THREAD();
    // A stale number or an absent delegate ends the report silently.
    if (isCurrentRequest(request) && m_delegate)
        m_delegate->accountControllerDidValidateCredentials(*this);
}

void VLServicesAccountFormController::didAuthorize(quint64 request)
{
    VL_ASSERT_MAIN_THREAD();
    if (isCurrentRequest(request) && m_delegate)
        m_delegate->accountControllerDidAuthorize(*this);
}

void VLServicesAccountFormController::didFailWithError(quint64 request, const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // The error is first worded for the secret in use, then the service's message is appended to
    // that reason. The method is read from the form as it stands at this moment.
    if (isCurrentRequest(request) && m_delegate)
        m_delegate->accountControllerDidFailWithError(
            *this, withServiceWords(VLServiceErrors::authenticationErrorNamingSecret(
                       error, serviceAccountCredentials().authenticationMethod)));
}

void VLServicesAccountFormController::didNeedAuthenticationCode(quint64 request)
{
    VL_ASSERT_MAIN_THREAD();
    // Does not end the request: the number stays current, so a later result under it can still be
    // reported.
    if (isCurrentRequest(request) && m_delegate)
        m_delegate->accountControllerNeedsAuthenticationCode(*this);
}

void VLServicesAccountFormController::finishCheck(quint64 request, const ErrorPtr& error)
{
    // A null error means success. The request number is tested inside the two methods called, so
    // callers need not test it first.
    if (error)
        didFailWithError(request, error);
    else
        didValidateCredentials(request);
}
