#pragma once

#include "VLApplicationInitializing.h"
#include "VLGeneralDefaults.h"
#include "VLGitActionController.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryItemController.h"
#include "VLHistoryViewSettingsController.h"
#include "VLMainWindowDefaults.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLSidebarDefaults.h"
#include "VLSubmoduleDefaults.h"
#include "VLWorkingCopyDefaults.h"

inline constexpr char VLUserDefaultsGettingStartedPassed[] = "VLUserDefaultsGettingStartedPassed";

inline constexpr char VLUserDefaultsDiffToolCompareDirectory[] = "VLUserDefaultsDiffToolCompareDirectory";

inline constexpr char VLUserDefaultsAlwaysPruneObsoleteRemoteBranches[] =
    "VLUserDefaultsAlwaysPruneObsoleteRemoteBranches";
inline constexpr char VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode[] =
    "VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode";

// Not registered: they read false until the user sets them.
inline constexpr char VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit[] =
    "VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit";
inline constexpr char VLUserDefaultsDialogueOptionCherryPickUseFastForward[] =
    "VLUserDefaultsDialogueOptionCherryPickUseFastForward";

// Registers the application's defaults and applies the small settings migrations due at every start.
class VLUserDefaultsInitializer : public VLApplicationInitializing {
public:
    bool initialize(ErrorPtr* error) override;

    static void registerDefaults();
    static void registerTagsSortSettingsDefaults();
    // Fast-forward stored without "always generate a merge commit" came from an older dialogue;
    // both are cleared so that the dialogue starts from its defaults.
    static void migrateCherryPickDefaultsIfNeeded();
    // Says, once, that the settings file cannot be written, over the active window: a choice the
    // user makes would otherwise look kept and be gone at the next start.
    static void observeWriteFailures();
};
