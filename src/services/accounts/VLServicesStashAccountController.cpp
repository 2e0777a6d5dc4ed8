/*
 * Turns the form's host, username and password fields into Bitbucket Server credentials and loads
 * them back from a stored account. The password field holds either a password or a token, so the
 * authentication method decides which secret is read or written. Validation looks at the same
 * fields from which the credentials record is built.
 */
#include "VLServicesStashAccountController.h"

#include "VLServiceAPIClientFactory.h"
using Method = VLServiceAccountAuthenticationMethod;

VLServicesStashAccountController::VLServicesStashAccountController(std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::Stash, std::move(account))
{
    // The default for a new account; loading a stored account overwrites it.
    authenticationMethodValue = qint64(Method::BasicAuth);
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesStashAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    host = stored->serviceAPIURL.toString();
    username = stored->username;
    password = stored->authenticationMethod == Method::PrivateToken ? stored->accessToken : stored->password;
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesStashAccountController::authenticationMethods() const
{
    return {{serviceType(), Method::BasicAuth}, {serviceType(), Method::PrivateToken}};
}

bool VLServicesStashAccountController::validate(ErrorPtr* error) const
{
    // Stops at the first failure. The checks for empty text get no error to fill, so a missing
    // field fails without a reason.
    return validateStringNotEmpty(host) && validateHostFormat(error) && validateStringNotEmpty(username) &&
           validateUniqueServiceHostUsername(error) && validateStringNotEmpty(password);
}

VLServiceAccountCredentials VLServicesStashAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(normalizedAPIURL());
    // Under any other method neither secret is copied from the field.
    if (credentials.authenticationMethod == Method::BasicAuth)
        credentials.password = password;
    else if (credentials.authenticationMethod == Method::PrivateToken)
        credentials.accessToken = password;
    credentials.trustsServer = trustsServer;
    credentials.serverTrustExceptionCookie = serverTrustExceptionCookie;
    return credentials;
}
