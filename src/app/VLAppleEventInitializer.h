#pragma once

#include "VLApplicationInitializing.h"

// Registers the URL handlers of the application's schemes and the actions of the shell; the
// handlers and actions of other areas are added by their own set-up.
class VLAppleEventInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
