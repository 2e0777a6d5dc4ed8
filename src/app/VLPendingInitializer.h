#pragma once

#include "VLApplicationInitializing.h"

// Holds the place of a start-up step whose area is not part of the application yet.
class VLPendingInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr*) override { return true; }
};
