#include "VLWorkingTreeCompareMenuGenerator.h"

void VLWorkingTreeCompareMenuGenerator::makeMenuItems()
{
    addCommandWithTitle(tr("Working Tree to Index"), QStringLiteral("compareWorkingTreeToIndex:"));
    addCommandWithTitle(tr("Index to Base"), QStringLiteral("compareIndexToBase:"));
    addCommandWithTitle(tr("Working Tree to Base"), QStringLiteral("compareWorkingTreeToBase:"));
}
