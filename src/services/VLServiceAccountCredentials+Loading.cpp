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
    ErrorPtr failure;
    context.performAndWait([&] {
        auto account =
            std::dynamic_pointer_cast<VLServiceAccount>(context.existingObjectWithID(accountID, &failure));
        if (account && account->isOrganizationAccountType())
            account = account->parentUserAccount();
        const auto service = account ? account->service() : nullptr;
        if (!service)
            return;
        credentials = VLServiceAccountCredentialsManager(*service).serviceAccountCredentialsForServiceAccount(
            *account, &failure);
    });
    // A secret the keychain could not give is no half credential to send.
    if (failure) {
        setError(error, failure);
        return std::nullopt;
    }
    return credentials;
}
