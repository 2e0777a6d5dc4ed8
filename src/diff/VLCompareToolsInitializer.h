#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that reads the external tools' definitions from their folders.
class VLCompareToolsInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
