#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that syncs every configured hosting-service account with its service, after the
// services' own steps: an account restored from the backup syncs, one marked for deletion is gone,
// and each service has its current defaults.
class VLServiceAccountsSyncInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
