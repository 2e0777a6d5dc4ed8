#pragma once

#include "VLGitEnumerations.h"

#include <QString>

// The titles the submodule settings pages show for a submodule's state and modes; empty for a
// value outside the tables.
class VLSubmoduleSettingsViewHelpers {
public:
    static QString displayNameForSubmoduleStatus(VLGitSubmoduleStatus status);
    static QString displayNameForSubmoduleUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy);
    static QString displayNameForSubmoduleIgnoreMode(VLGitSubmoduleIgnoreMode mode);
    static QString
    displayNameForSubmoduleRecurseSubmodulesOption(VLGitSubmoduleRecurseSubmodulesOption option);
};
