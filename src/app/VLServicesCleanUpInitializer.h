#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that tidies the hosting-service records earlier runs left behind: accounts,
// repositories and pull requests that no longer belong anywhere. Runs after the services' own step.
class VLServicesCleanUpInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
