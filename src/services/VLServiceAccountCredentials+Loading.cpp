#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"

std::optional<VLServiceAccountCredentials>
VLServiceAccountCredentials::serviceAccountCredentialsForServiceAccountWithID(const ObjectID& accountID,
                                                                              ManagedObjectContext& context,
                                                                              ErrorPtr* error)
{
    std::optional<VLServiceAccountCredentials> credentials;
    std::optional<VLServiceAccountCredentialsManager> manager;
    ErrorPtr failure;
    context.performAndWait([&] {
        auto account =
            std::dynamic_pointer_cast<VLServiceAccount>(context.existingObjectWithID(accountID, &failure));
        if (account && account->isOrganizationAccountType())
            account = account->parentUserAccount();
        const auto service = account ? account->service() : nullptr;
        if (!service || !account->isConfigured())
            return;
        manager.emplace(*service);
        credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
    });
    // The keychain is read after the context is let go: the other operations of a sync share it.
    if (credentials)
        manager->readSecretsIntoServiceAccountCredentials(*credentials, &failure);
    // A secret the keychain could not give is no half credential to send.
    if (failure) {
        setError(error, failure);
        return std::nullopt;
    }
    return credentials;
}
