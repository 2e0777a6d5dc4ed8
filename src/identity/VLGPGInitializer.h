#pragma once

#include "NotificationCenter.h"
#include "VLApplicationInitializing.h"

#include <QString>
#include <functional>

// Start-up step for gpg, which runs no gpg: it sets the key backup's place and restores the key
// records from it when the store was rebuilt empty. Once something has asked for the default
// executable (VLGPGBinaryController::loadDefaultGPGBinaryIfNeeded) it keeps it and the key records
// current: a changed global configuration looks for the executable again, a changed default
// reloads the keys. Until then the key records are those of the last run.
class VLGPGInitializer : public VLApplicationInitializing {
public:
    // needsRestoreBackup answers whether the store was rebuilt empty at this start; the folder
    // holds the backup (empty: the application data folder).
    explicit VLGPGInitializer(std::function<bool()> needsRestoreBackup = {}, QString dataDirectory = {});

    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;

private:
    std::function<bool()> m_needsRestoreBackup;
    QString m_dataDirectory;
    ObserverToken m_globalConfigToken;
    ObserverToken m_defaultBinaryToken;
};
