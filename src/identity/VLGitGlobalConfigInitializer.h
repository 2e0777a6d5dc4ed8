#pragma once

#include "VLApplicationInitializing.h"

// Start-up step after the Git executable is chosen: points VLGitUser::globalUser and
// VLGitGPGConfig::globalConfig at the main context's global records; it reads the global Git
// configuration into them first only where a start needs it (a first run makes the records, the
// first profile is made from the identity). Answers true in every case.
class VLGitGlobalConfigInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
    // The records go with the store they belong to.
    void uninitialize() override;
};
