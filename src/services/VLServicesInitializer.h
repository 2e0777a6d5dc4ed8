#pragma once

#include "VLApplicationInitializing.h"
#include "VLServiceAccountManager.h"

#include <QString>
#include <functional>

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

    // What the last restore brought back; empty when none ran.
    const VLServiceAccountsRestoreResult& restoreResult() const { return m_restoreResult; }

private:
    void configureBackupFileURL() const;

    std::function<bool()> m_storeWasRebuilt;
    QString m_dataDirectory;
    std::function<void()> m_startTokenRefresh;
    VLServiceAccountsRestoreResult m_restoreResult;
};
