#pragma once

#include "VLApplicationInitializing.h"

// Registers the release channel ("stable") and the check interval (an hour), and starts the
// automatic checks.
class VLUpdatesInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
    void uninitialize() override;
};
