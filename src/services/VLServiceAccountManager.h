#pragma once

#include "Error.h"
#include "KDOperation.h"
#include "VLServiceAccountCredentials.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class ManagedObjectContext;
class VLService;
class VLServiceAccount;
class VLServiceAccountCredentialsManager;

// What a restore brought back and what it left out, for the user to read.
struct VLServiceAccountsRestoreResult {
    int restoredCount = 0;
    // "user on service" of each record that could not become an account, and the unreadable ones.
    QStringList skipped;
};

// The lifecycle of accounts on one context (the main one): created or updated from credentials,
// marked, deleted, their clone protocol and key, and the accounts backup. Local changes save at
// once and roll the context back on failure. Secrets go to the keychain and Git's helpers on a
// worker (git never runs on the main thread), one at a time. The synchronous calls wait for them;
// the main thread, where a keyring's prompt may keep them for minutes, takes the asynchronous ones.
class VLServiceAccountManager {
public:
    using AccountCompletionHandler =
        std::function<void(const std::shared_ptr<VLServiceAccount>& account, const ErrorPtr& error)>;

    explicit VLServiceAccountManager(std::shared_ptr<ManagedObjectContext> context);

    // An account of the same account name, user name, type and API URL is updated instead.
    std::shared_ptr<VLServiceAccount>
    createServiceAccountFromServiceAccountCredentials(const VLServiceAccountCredentials& credentials,
                                                      ErrorPtr* error) const;
    // On the main thread; the handler runs there once the secrets are filed (or not: no account).
    void createServiceAccountFromServiceAccountCredentials(const VLServiceAccountCredentials& credentials,
                                                           AccountCompletionHandler completionHandler) const;
    bool updateServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                              const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    // On the main thread; the records are saved at once, the handler runs there once the secrets are filed.
    void updateServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                              const VLServiceAccountCredentials& credentials,
                              std::function<void(const ErrorPtr& error)> completionHandler) const;
    // Gone from every account list from this save on; deleted later.
    bool markServiceAccountsForDeletion(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                        ErrorPtr* error) const;
    // The records first, then (once they are saved) the keychain items and helper entries of
    // each configured account; a secret that stays is logged. A rebuilt store deletes no secret:
    // only this does.
    bool deleteServiceAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                               ErrorPtr* error) const;
    // On the main thread; the handler runs there once the keychain items are removed too.
    void deleteServiceAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                               std::function<void(const ErrorPtr& error)> completionHandler) const;
    bool deleteServiceAccountsMarkedForDeletion(ErrorPtr* error) const;
    bool setDefaultCloneProtocol(VLServiceCloneProtocol protocol,
                                 const std::shared_ptr<VLServiceAccount>& account, ErrorPtr* error) const;
    bool setPrivateSSHKey(const QUrl& keyFileURL, const std::shared_ptr<VLServiceAccount>& account,
                          ErrorPtr* error) const;

    // Every configured user account, written whole or not at all; a failure names file and reason.
    bool createBackupAtFileURL(const QUrl& fileURL, int format, ErrorPtr* error) const;
    // Each record becomes an account (or updates its own); one that fails is skipped and named.
    bool restoreBackupFromFileAtURL(const QUrl& fileURL, VLServiceAccountsRestoreResult* result,
                                    ErrorPtr* error) const;

    // A backup is a few KiB; anything this large is not one.
    static constexpr qint64 MaximumBackupSize = 4 * 1024 * 1024;

private:
    using FiledSecret =
        std::pair<std::shared_ptr<VLServiceAccountCredentialsManager>, VLServiceAccountCredentials>;
    // Secrets to be filed before the records that name them are saved.
    struct PendingSecrets {
        std::function<bool(ErrorPtr*)> filing;
        // The names they are filed under.
        FiledSecret names;
    };
    // What an update of the records changed.
    struct PendingUpdate {
        // Where the secrets were filed before a change of host, account name or user name.
        std::optional<FiledSecret> previousSecrets;
        VLUpdateChangeset changeset;
    };

    std::shared_ptr<VLService> serviceForCredentials(const VLServiceAccountCredentials& credentials,
                                                     ErrorPtr* error) const;
    std::shared_ptr<VLServiceAccount>
    existingServiceAccount(const VLServiceAccountCredentials& credentials) const;
    // The new account's records, checked and in the context, not saved.
    std::shared_ptr<VLServiceAccount> makeServiceAccount(const VLServiceAccountCredentials& credentials,
                                                         ErrorPtr* error) const;
    // The filing of a new account's secrets under the names its records will have; the records
    // are not kept.
    std::optional<PendingSecrets> plannedCreation(const VLServiceAccountCredentials& credentials,
                                                  ErrorPtr* error) const;
    // Saves and announces the account once its secrets are filed; none when they were not.
    std::shared_ptr<VLServiceAccount> finishCreation(const PendingSecrets& creation,
                                                     const VLServiceAccountCredentials& credentials,
                                                     const ErrorPtr& filingError, ErrorPtr* error) const;
    // The filing of an account's secrets under the names its changed records will have, then the
    // removal of what the old names held; the records are not changed.
    std::optional<PendingSecrets> plannedUpdate(const std::shared_ptr<VLServiceAccount>& account,
                                                const VLServiceAccountCredentials& credentials,
                                                ErrorPtr* error) const;
    // Saves and announces the changed records once the secrets are filed; the filing's error else.
    ErrorPtr finishUpdate(const std::shared_ptr<VLServiceAccount>& account,
                          const VLServiceAccountCredentials& credentials, const PendingSecrets& secrets,
                          const ErrorPtr& filingError) const;
    // The account's records changed as the credentials say, saved.
    bool updateRecords(const std::shared_ptr<VLServiceAccount>& account,
                       const VLServiceAccountCredentials& credentials, PendingUpdate* update,
                       ErrorPtr* error) const;
    // The same, not saved.
    bool applyRecords(const std::shared_ptr<VLServiceAccount>& account,
                      const VLServiceAccountCredentials& credentials, PendingUpdate* update,
                      ErrorPtr* error) const;
    static void announceUpdate(const PendingUpdate& update);
    // The records deleted and announced, then the removal of their secrets, after which `then` runs
    // on the main queue; none when the records could not be deleted.
    KDOperationPtr deleteRecordsThenSecrets(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                            std::function<void()> then, ErrorPtr* error) const;
    // The other accounts of the removed ones' services whose git helper entries the removal takes
    // too (those of one token user), while the records still exist.
    static QList<FiledSecret>
    secretsSharingHelperNames(const QList<std::shared_ptr<VLServiceAccount>>& removed);
    // Files the given secrets under the names of the saved account, those filed under `previous`
    // when none are given, then removes what `previous` names; usable on any thread.
    static std::function<bool(ErrorPtr*)> secretsFiling(const VLServiceAccount& account,
                                                        const VLServiceAccountCredentials& given,
                                                        const std::optional<FiledSecret>& previous = {});
    bool save(ErrorPtr* error) const;
    // Saves a change of one account's own attributes and announces it.
    bool saveUpdatedAccount(const VLServiceAccount& account, ErrorPtr* error) const;

    std::shared_ptr<ManagedObjectContext> m_context;
};
