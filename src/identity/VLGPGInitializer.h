#pragma once

#include "NotificationCenter.h"
#include "VLApplicationInitializing.h"

// Start-up step for gpg: finds the default executable (in the background) and from then on keeps
// it and the key records current: a changed global configuration looks for the executable again,
// a changed default executable reloads the keys.
class VLGPGInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;

private:
    ObserverToken m_globalConfigToken;
    ObserverToken m_defaultBinaryToken;
};
