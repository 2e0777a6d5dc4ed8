#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that removes the clone activities expired since the last run (the clean-up
// controller's timer removes them from then on). Their list opens from the toolbar; the first
// frame shows none of them.
class VLExpiredCloneActivitiesCleanUpInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
