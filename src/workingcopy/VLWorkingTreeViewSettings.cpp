/*
 * Reads the settings through a temporary controller on the standard user defaults.
 */
#include "VLWorkingTreeViewSettings.h"

#include "VLWorkingTreeViewSettingsController.h"

VLWorkingTreeViewSettings VLWorkingTreeViewSettings::currentViewSettings()
{
    return VLWorkingTreeViewSettingsController().currentViewSettings();
}
