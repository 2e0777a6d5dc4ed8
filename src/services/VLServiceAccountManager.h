#pragma once

#include "Error.h"
#include "VLServiceAccountCredentials.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class ManagedObjectContext;
class VLService;
class VLServiceAccount;

// What a restore brought back and what it left out, for the user to read.
struct VLServiceAccountsRestoreResult {
    int restoredCount = 0;
    // "user on service" of each record that could not become an account, and the unreadable ones.
    QStringList skipped;
};

// The lifecycle of accounts on one context (the main one): created or updated from credentials,
// marked, deleted, their clone protocol and key, and the accounts backup. Local changes save at
// once and roll the context back on failure. Secrets go to the keychain and Git's helpers on a
// worker (git never runs on the main thread); the call waits for them.
class VLServiceAccountManager {
public:
    explicit VLServiceAccountManager(std::shared_ptr<ManagedObjectContext> context);

    // An account of the same account name, user name, type and API URL is updated instead.
    std::shared_ptr<VLServiceAccount>
    createServiceAccountFromServiceAccountCredentials(const VLServiceAccountCredentials& credentials,
                                                      ErrorPtr* error) const;
    bool updateServiceAccount(const std::shared_ptr<VLServiceAccount>& account,
                              const VLServiceAccountCredentials& credentials, ErrorPtr* error) const;
    // Gone from every account list from this save on; deleted later.
    bool markServiceAccountsForDeletion(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                                        ErrorPtr* error) const;
    // The records first, then (once they are saved) the keychain items and helper entries of
    // each configured account; a secret that stays is logged. A rebuilt store deletes no secret:
    // only this does.
    bool deleteServiceAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts,
                               ErrorPtr* error) const;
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
    std::shared_ptr<VLService> serviceForCredentials(const VLServiceAccountCredentials& credentials,
                                                     ErrorPtr* error) const;
    bool storeSecrets(const VLServiceAccount& account, const VLServiceAccountCredentials& given,
                      ErrorPtr* error) const;
    bool save(ErrorPtr* error) const;
    // Saves a change of one account's own attributes and announces it.
    bool saveUpdatedAccount(const VLServiceAccount& account, ErrorPtr* error) const;

    std::shared_ptr<ManagedObjectContext> m_context;
};
