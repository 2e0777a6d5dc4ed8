#pragma once

#include "NotificationCenter.h"
#include "VLApplicationInitializing.h"

// Start-up step for gpg, which runs no gpg: once something has asked for the default executable
// (VLGPGBinaryController::loadDefaultGPGBinaryIfNeeded) it keeps it and the key records current: a
// changed global configuration looks for the executable again, a changed default reloads the keys.
// Until then the key records are those of the last run.
class VLGPGInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;

private:
    ObserverToken m_globalConfigToken;
    ObserverToken m_defaultBinaryToken;
};
