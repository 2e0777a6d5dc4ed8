#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServiceAccountCredentials.h"

#include <functional>
#include <memory>
#include <optional>

class VLServiceAccount;

// The account commands that reach the service: reloading an account's profile and then its
// organisations and the repositories of each scope. Operations are made on the services'
// background context and run on the services queue; the notifications follow on the main thread.
// (The account manager's local commands lie below the API layer, so these are a class of their own.)
class VLServiceAccountSyncManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    static VLServiceAccountSyncManager& sharedManager();

    // Forced: always fetch; else only once the configured interval has passed since the last
    // update. The handler runs on a worker thread.
    void reloadServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                              CompletionHandler completionHandler) const;
    bool reloadServiceAccount(const VLServiceAccount& account, bool forceUpdate, ErrorPtr* error) const;
    // Finds and keeps the API version a self-hosted server speaks; a service of one version
    // answers at once.
    void probeServiceAPIVersion(const VLServiceAccount& account, CompletionHandler completionHandler) const;
    // The profile, the organisations, then the repositories of the account and of each of its
    // organisations and groups, one after the other; the handler gets the first error. A profile
    // that fails on a server of several API versions has the version probed, then is asked once more.
    void reloadAllOfServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                   CompletionHandler completionHandler) const;
    // Cancels the reloads (profile, organisations, repositories, version probe) that ask with these
    // accounts' credentials, as for accounts removed: their lists would go on asking the service
    // with a token the user took away. Writes are left to end, since one sent may have been done.
    static void cancelReloadsOfServiceAccounts(const QList<ObjectID>& accountIDs);

private:
    // With the credentials the update asked with, when it read any.
    using AccountUpdateHandler = std::function<void(
        const ErrorPtr& error, const std::optional<VLServiceAccountCredentials>& askedWith)>;

    VLServiceAccountSyncManager() = default;
    static void updateServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                     AccountUpdateHandler handler);
    // The lists ask with the credentials the profile's update read while the record still gives
    // them: a keychain read is a round trip to the keyring daemon while the server waits.
    static void reloadOrganizationsAndRepositories(const ObjectID& accountID, bool forceUpdate,
                                                   CompletionHandler completionHandler,
                                                   std::optional<VLServiceAccountCredentials> askedWith);
};
