#pragma once

#include "VLGPGKeyManager.h"

// The defaults of the settings the preference panes introduce.
class VLUserPreferencesDefaults {
public:
    static void registerDefaults();
};
