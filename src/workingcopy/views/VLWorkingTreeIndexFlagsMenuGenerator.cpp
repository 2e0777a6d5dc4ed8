/*
 * Adds the set and unset commands together, without looking at the entries' current flag.
 */
#include "VLWorkingTreeIndexFlagsMenuGenerator.h"

void VLWorkingTreeIndexFlagsMenuGenerator::makeMenuItems()
{
    addCommandWithTitle(tr("Set Assume Unchanged"), QStringLiteral("setAssumeUnchangedForItems:"));
    addCommandWithTitle(tr("Unset Assume Unchanged"), QStringLiteral("unsetAssumeUnchangedForItems:"));
}
