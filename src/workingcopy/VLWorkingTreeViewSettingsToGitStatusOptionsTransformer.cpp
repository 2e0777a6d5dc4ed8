/*
 * Builds a bit mask from 0 by adding one option for each setting that applies, so list mode with
 * no extra files yields 0.
 */
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include "VLWorkingTreeViewSettings.h"

VLGitStatusOptions VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
    const VLWorkingTreeViewSettings& settings)
{
    VLGitStatusOptions options = 0;
    if (settings.isTreeMode()) {
        options |= VLGitStatusOptionIncludeDirectories;
        // Nested in the tree branch because list mode ignores this setting: a list with it
        // switched on still gets 0 from it.
        if (settings.showsNonModifiedFiles)
            options |= VLGitStatusOptionIncludeNonModifiedFiles;
    }
    if (settings.showsAssumeUnchangedFiles)
        options |= VLGitStatusOptionIncludeAssumeUnchangedFiles;
    if (settings.showsIgnoredFiles)
        options |= VLGitStatusOptionIncludeIgnoredFiles;
    return options;
}
