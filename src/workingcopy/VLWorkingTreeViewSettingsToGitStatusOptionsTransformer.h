#pragma once

#include "VLGitEnumerations.h"

struct VLWorkingTreeViewSettings;

// The status-load options that list what the view settings show: folders (and, when asked,
// unchanged files) in tree mode only, ignored and assume-unchanged files in both modes.
class VLWorkingTreeViewSettingsToGitStatusOptionsTransformer {
public:
    static VLGitStatusOptions transformedValue(const VLWorkingTreeViewSettings& viewSettings);
};
