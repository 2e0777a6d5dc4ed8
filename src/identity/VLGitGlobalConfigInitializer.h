#pragma once

#include "VLApplicationInitializing.h"

// Start-up step after the Git executable is chosen: points VLGitUser::globalUser and
// VLGitGPGConfig::globalConfig at the main context's global records, reading the global Git
// configuration into them first (which makes them on a first run). Answers true in every case.
class VLGitGlobalConfigInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
    // The records go with the store they belong to.
    void uninitialize() override;
};
