#pragma once

#include "VLGitEnumerations.h"
#include "ZODivSubmodule.h"

#include <QString>

// Conversions between the Git layer's submodule numbers and the system's (the two differ in status
// and in the order of the last two ignore modes and update strategies), and the settings' texts.
// A number outside a table converts to 0. Pure; any thread.
class VLGitSubmoduleHelpers {
public:
    static VLGitSubmoduleStatus statusFromGitStatus(ZODivSubmoduleStatus status);
    static VLGitSubmoduleIgnoreMode ignoreModeFromGitIgnoreMode(ZODivSubmoduleIgnoreMode mode);
    static ZODivSubmoduleIgnoreMode gitIgnoreModeFromIgnoreMode(VLGitSubmoduleIgnoreMode mode);
    static VLGitSubmoduleUpdateStrategy
    updateStrategyFromGitUpdateStrategy(ZODivSubmoduleUpdateStrategy strategy);
    static ZODivSubmoduleUpdateStrategy
    gitUpdateStrategyFromUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy);
    static VLGitSubmoduleRecurseSubmodulesOption
    recurseSubmodulesOptionFromGitRecurseSubmodulesOption(ZODivSubmoduleRecurseSubmodulesOption option);
    static ZODivSubmoduleRecurseSubmodulesOption
    gitRecurseSubmodulesOptionFromRecurseSubmodulesOption(VLGitSubmoduleRecurseSubmodulesOption option);

    // ".gitmodules" for the shared file, ".git/config" for anything else.
    static QString stringValueForConfigType(VLGitSubmoduleConfigType type);
    // "<no value>" for 0, the setting's word otherwise; empty outside the table.
    static QString stringValueForUpdateStrategy(VLGitSubmoduleUpdateStrategy strategy);
    static QString stringValueForIgnoreMode(VLGitSubmoduleIgnoreMode mode);
    static QString stringValueForRecurseSubmodulesOption(VLGitSubmoduleRecurseSubmodulesOption option);
};
