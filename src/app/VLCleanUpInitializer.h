#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that tidies what earlier runs left behind before the first window shows it:
// clone activities of clones that no longer run become cancelled, and expired ones go (the
// toolbar's clone item and its list show them); the copies taken before risky work go. The service
// records' own clean-up waits for the first frame (VLServicesCleanUpInitializer), and so do the
// files a crashed run opened at a revision (VLApplication).
class VLCleanUpInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
