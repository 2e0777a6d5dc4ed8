#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that tidies what earlier runs left behind: clone activities of clones that no
// longer run become cancelled, and expired ones go. The files a crashed run opened at a revision go
// once the first window has painted (VLApplication).
class VLCleanUpInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
