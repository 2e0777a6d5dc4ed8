#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that tidies what earlier runs left behind before the first window or a clone
// of the command line can use it: clone activities of clones that no longer run become cancelled
// (a clone's destination is checked against the active ones); the copies taken before risky work
// go. The expired clone activities' clean-up and the service records' own wait for the first frame
// (VLExpiredCloneActivitiesCleanUpInitializer, VLServicesCleanUpInitializer), and so do the files a
// crashed run opened at a revision (VLApplication).
class VLCleanUpInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
