#pragma once

#include "VLApplicationInitializing.h"

// The start-up step that tidies what earlier runs left behind: files opened at a revision by a run
// that crashed, clone activities of clones that no longer run become cancelled, and expired ones go.
class VLCleanUpInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;
};
