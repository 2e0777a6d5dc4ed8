/*
 * Makes a ready GitLab account with no sign-in step: the service for the server's address is
 * fetched or created in the given context, the account is made on it, and its method, ID and
 * validity are set by hand.
 */
#include "BenchGitLabAccount.h"

#include "Error.h"
#include "VLService.h"

std::shared_ptr<VLServiceAccount> makeBenchGitLabAccount(const QUrl& server,
                                                         VLServiceAccountAuthenticationMethod method,
                                                         ManagedObjectContext& context)
{
    ErrorPtr error;
    const auto service =
        VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE, server, context, &error);
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    account->setAuthenticationMethod(method);
    account->setAccountID(QStringLiteral("7"));
    account->setValid(true);
    return account;
}
