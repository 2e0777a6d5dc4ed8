#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServiceAccountCredentials.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <mutex>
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
    // answers at once. A probe of the account under way, or one that ended after the count of
    // ended probes was `probesEndedBefore`, is not run again: the handler gets its end. The
    // actions of one reload (the profile, the groups) fail together and probe once.
    void probeServiceAPIVersion(const VLServiceAccount& account, quint64 probesEndedBefore,
                                CompletionHandler completionHandler) const;
    // How many probes have ended so far, of any account.
    quint64 endedProbeCount() const;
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

    struct Probe {
        // Its place among the probes' ends; 0 while it runs.
        quint64 endNumber = 0;
        ErrorPtr error;
        QList<CompletionHandler> waiting;
    };

    VLServiceAccountSyncManager() = default;
    void probeDidEnd(const ObjectID& accountID, const ErrorPtr& error) const;
    static void updateServiceAccount(const VLServiceAccount& account, bool forceUpdate,
                                     AccountUpdateHandler handler);
    // The lists ask with the credentials the profile's update read while the record still gives
    // them: a keychain read is a round trip to the keyring daemon while the server waits.
    static void reloadOrganizationsAndRepositories(const ObjectID& accountID, bool forceUpdate,
                                                   CompletionHandler completionHandler,
                                                   std::optional<VLServiceAccountCredentials> askedWith);

    mutable std::mutex m_probesMutex;
    // The latest probe of each account.
    mutable QHash<ObjectID, Probe> m_probes;
    mutable quint64 m_endedProbeCount = 0;
};
