#pragma once

#include "VLAction.h"

// Reloads the global identity and signing records through the global-config manager.
class VLGitReloadGlobalConfigAction : public VLAction {
protected:
    void main() override;
};
