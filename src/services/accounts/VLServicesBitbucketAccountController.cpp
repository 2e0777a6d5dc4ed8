#include "VLServicesBitbucketAccountController.h"

#include "VLService.h"
#include "VLServiceAPIClientFactory.h"

using Method = VLServiceAccountAuthenticationMethod;

VLServicesBitbucketAccountController::VLServicesBitbucketAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::Bitbucket, std::move(account))
{
    startOnFirstAvailableMethod();
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesBitbucketAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    username = stored->username;
    password = stored->password;
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesBitbucketAccountController::authenticationMethods() const
{
    return {{serviceType(), Method::AccessToken}, {serviceType(), Method::BasicAuth}};
}

bool VLServicesBitbucketAccountController::needsAuthorization() const
{
    return authenticationMethod() != qint64(Method::BasicAuth) && accessToken.isEmpty();
}

bool VLServicesBitbucketAccountController::validate(ErrorPtr* error) const
{
    return validateStringNotEmpty(username) && validateUniqueServiceUsername(error) &&
           (authenticationMethod() != qint64(Method::BasicAuth) || validateStringNotEmpty(password));
}

VLServiceAccountCredentials VLServicesBitbucketAccountController::serviceAccountCredentials() const
{
    auto credentials = newServiceAccountCredentials(VLService::APIURLForPublicServiceType(serviceType()));
    if (credentials.authenticationMethod == Method::BasicAuth) {
        credentials.password = password;
    } else {
        credentials.accessToken = accessToken;
        credentials.refreshToken = refreshToken;
    }
    return credentials;
}
