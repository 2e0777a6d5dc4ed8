/*
 * Fills an account form from stored credentials, validates its fields and has the resulting
 * credentials checked by an asynchronous operation. The fields flow through
 * serviceAccountCredentials into that operation, whose answer returns to the main queue and from
 * there to the base class's report methods. The held operation marks a check as running, while the
 * base class's request number tells a current answer from a stale one.
 */
#include "VLServicesAccountController.h"

#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAuthenticationMethodValidator.h"
#include "VLServiceDefaults.h"
#include "VLServiceDefaultsManager.h"
#include "VLServiceUniqueUsernameValidator.h"
#include "VLServiceUsernameFormatValidator.h"
#include "VLServiceValidateAccountCredentialsOperation.h"
#include "VLStringNotEmptyInputValidator.h"

using Method = VLServiceAccountAuthenticationMethod;

VLServicesAccountController::VLServicesAccountController(VLServiceType type,
                                                         std::shared_ptr<VLServiceAccount> account)
    : VLServicesAccountFormController(type, std::move(account))
{
    // Must come before the stored values, which overwrite this default. The virtual calls it makes
    // resolve to this class during construction, not to a subclass.
    startOnFirstAvailableMethod();
    if (!serviceAccount())
        return;
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    username = stored->username;
    // One field serves both kinds of secret: for a PrivateToken account the stored token replaces
    // this value below. For an AccessToken account the token is not copied into the form, so
    // needsAuthorization asks for a new sign-in.
    password = stored->password;
    // A personal access token is edited in the password field; a browser sign-in is asked again.
    if (!stored->accessToken.isEmpty() && stored->authenticationMethod != Method::AccessToken)
        password = stored->accessToken;
}

// An edited account answers with its own service. While adding, a private type is looked up by its
// API URL and yields null until a host is typed; lookup errors are not passed on.
std::shared_ptr<VLService> VLServicesAccountController::service() const
{
    if (serviceAccount())
        return serviceAccount()->service();
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return nullptr;
    ErrorPtr error;
    if (VLService::isPrivateServiceType(serviceType())) {
        const QUrl apiURL = normalizedAPIURL();
        return apiURL.isEmpty()
                   ? nullptr
                   : VLService::fetchPrivateServiceWithType(serviceType(), apiURL, *context, &error);
    }
    return VLService::fetchPublicServiceWithType(serviceType(), *context, &error);
}

QList<VLServiceAccountAuthenticationMethod>
VLServicesAccountController::supportedAuthenticationMethods() const
{
    if (const auto known = service())
        return known->supportedAuthenticationMethods();
    // The first account of a type comes before its service record.
    const auto* defaults =
        VLServiceDefaultsManager::defaultManager().serviceDefaultsForServiceType(serviceType());
    return defaults ? defaults->supportedAuthenticationMethods
                    : QList<VLServiceAccountAuthenticationMethod>();
}

QList<VLServiceAccountAuthenticationMethodInfo> VLServicesAccountController::authenticationMethods() const
{
    QList<VLServiceAccountAuthenticationMethodInfo> infos;
    for (const auto method : supportedAuthenticationMethods())
        infos.append({serviceType(), method});
    return infos;
}

bool VLServicesAccountController::needsAuthorization() const
{
    return authenticationMethod() == qint64(Method::AccessToken) && accessToken.isEmpty();
}

bool VLServicesAccountController::needsPassword() const
{
    return authenticationMethod() == qint64(Method::BasicAuth);
}

bool VLServicesAccountController::needsToken() const
{
    return authenticationMethod() == qint64(Method::PrivateToken);
}

QList<std::shared_ptr<VLUserInputValidation>> VLServicesAccountController::makeUserInputValidators() const
{
    // Looked up once, so the validators below judge against the same service, which may be null.
    const auto known = service();
    auto present = VLStringNotEmptyInputValidator::validatorWithValue(username);
    present->setSkipsValidationError(true);
    return {present,
            std::make_shared<VLServiceUniqueUsernameValidator>(known, serviceAccount(), sanitizedUsername()),
            std::make_shared<VLServiceUsernameFormatValidator>(known, sanitizedUsername()),
            std::make_shared<VLServiceAuthenticationMethodValidator>(known, Method(authenticationMethod()))};
}

bool VLServicesAccountController::validate(ErrorPtr* error) const
{
    // The first failure ends the loop, so the order of the list decides which error the caller
    // gets.
    for (const auto& validator : makeUserInputValidators())
        if (!validator->validate(error))
            return false;
    // A password or token left empty would only be refused by the service.
    return !(needsPassword() || needsToken()) || validateStringNotEmpty(password);
}

void VLServicesAccountController::validateCredentials()
{
    // A second call during a check is ignored before it takes a request number; taking one would
    // make the running check's answer stale.
    if (m_serviceAccountValidator)
        return;
    const quint64 request = beginRequest();
    m_serviceAccountValidator = VLServiceValidateAccountCredentialsOperation::validateCredentials(
        serviceAccountCredentials(), [this, request, alive = lifetime()](bool valid, const ErrorPtr& error) {
            // The answer moves to the main queue before this object is touched. There the lifetime
            // token is tested first, since the form may be gone, and the request number second.
            MainQueue::async([this, request, alive, valid, error] {
                if (!alive.lock() || !isCurrentRequest(request))
                    return;
                // Released before the report, so that a delegate can start the next check from its
                // callback.
                m_serviceAccountValidator.reset();
                if (valid)
                    didValidateCredentials(request);
                else
                    didFailWithError(request, error);
            });
        });
}

void VLServicesAccountController::cancel()
{
    VLServicesAccountFormController::cancel();
    // The member has to be emptied here: a cancelled check's answer returns early as stale and
    // never reaches its own reset, and validateCredentials would then ignore later calls.
    if (const auto validator = std::exchange(m_serviceAccountValidator, nullptr))
        validator->cancel();
}

VLServiceAccountCredentials VLServicesAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(sanitizedHost().isEmpty()
                                                        ? VLService::APIURLForPublicServiceType(serviceType())
                                                        : normalizedAPIURL());
    // With BasicAuth the typed text is a password; with another method it is a token.
    if (credentials.authenticationMethod == Method::BasicAuth)
        credentials.password = password;
    else
        credentials.accessToken = password;
    // Comes last so that a browser sign-in wins: with "abc" typed and "xyz" from the browser, the
    // access token becomes "xyz" and its refresh token goes with it.
    if (!accessToken.isEmpty()) {
        credentials.accessToken = accessToken;
        credentials.refreshToken = refreshToken;
    }
    return credentials;
}
