#pragma once

#include "VLApplicationInitializing.h"
#include "VLServiceAccountManager.h"

#include <QString>
#include <functional>
#include <optional>

// The hosting-services start-up step: the backup file (older names copied forward), the public
// services and their defaults, accounts whose deletion a quit interrupted, private services no
// account uses, and, only after the model store had to be rebuilt, the accounts from their
// backup. Unchanged records write and post nothing. Main thread, main context.
class VLServicesInitializer : public VLApplicationInitializing {
public:
    // The data folder is the application's unless given; `storeWasRebuilt` tells a fail-over;
    // `startTokenRefresh` starts the OAuth token refresh once the accounts are in shape.
    explicit VLServicesInitializer(std::function<bool()> storeWasRebuilt, QString dataDirectory = {},
                                   std::function<void()> startTokenRefresh = {});
    bool initialize(ErrorPtr* error) override;

    // What the restore of this start brought back and left out; none when none ran or there was no
    // backup to restore from (no account was ever added).
    const std::optional<VLServiceAccountsRestoreResult>& restoreResult() const { return m_restoreResult; }
    // Why a backup that was there could not be read; every account it held is lost.
    ErrorPtr restoreError() const { return m_restoreError; }

private:
    void configureBackupFileURL() const;

    std::function<bool()> m_storeWasRebuilt;
    QString m_dataDirectory;
    std::function<void()> m_startTokenRefresh;
    std::optional<VLServiceAccountsRestoreResult> m_restoreResult;
    ErrorPtr m_restoreError;
};
