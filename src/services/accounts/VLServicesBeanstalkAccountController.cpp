#include "VLServicesBeanstalkAccountController.h"

#include "VLServiceAPIClientFactory.h"
#include "VLServiceDefaults.h"

#include <QCoreApplication>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesBeanstalkAccountController::VLServicesBeanstalkAccountController(
    std::shared_ptr<VLServiceAccount> account)
    : VLServicesAPIAccountFormController(VLServiceType::Beanstalk, std::move(account))
{
    authenticationMethodValue = qint64(Method::BasicAuth);
    if (serviceAccount())
        initOriginalServiceAccountCredentialsWithServiceAccount();
}

void VLServicesBeanstalkAccountController::initOriginalServiceAccountCredentialsWithServiceAccount()
{
    const auto stored = storedServiceAccountCredentials();
    authenticationMethodValue = qint64(stored ? stored->authenticationMethod : Method::None);
    if (!stored)
        return;
    accountName = stored->accountName;
    username = stored->username;
    password = stored->password;
    privateToken = stored->accessToken;
}

QList<VLServiceAccountAuthenticationMethodInfo>
VLServicesBeanstalkAccountController::authenticationMethods() const
{
    return {{serviceType(), Method::BasicAuth}, {serviceType(), Method::PrivateToken}};
}

bool VLServicesBeanstalkAccountController::validate(ErrorPtr* error) const
{
    return validateStringNotEmpty(accountName) && validateStringNotEmpty(username) &&
           validateUsernameFormat(QCoreApplication::translate("VLServicesAccountFormController",
                                                              "This Beanstalk username is not valid"),
                                  error) &&
           validateUniqueServiceAccountNameUsername(error) && validateStringNotEmpty(password) &&
           (authenticationMethod() != qint64(Method::PrivateToken) || validateStringNotEmpty(privateToken));
}

VLServiceAccountCredentials VLServicesBeanstalkAccountController::serviceAccountCredentials() const
{
    // The account's own API address, as its client reads it.
    const QUrl apiURL(QStringLiteral("https://%1.%2/api/")
                          .arg(QString::fromLatin1(QUrl::toAce(sanitizedAccountName())),
                               VLServiceDefaults::beanstalkAccountDomain()));
    auto credentials = newServiceAccountCredentials(apiURL);
    credentials.accountName = sanitizedAccountName();
    credentials.password = password;
    credentials.accessToken = privateToken;
    return credentials;
}
