/*
 * Fills a submenu with two groups of three fixed comparison commands: first among working tree,
 * index and base, then among the two conflict sides and their merge base. The entries neither
 * remove an item nor change its title.
 */
#include "VLWorkingTreeCompareMenuGenerator.h"

void VLWorkingTreeCompareMenuGenerator::makeMenuItems()
{
    addCommandWithTitle(tr("Working Tree to Index"), QStringLiteral("compareWorkingTreeToIndex:"));
    addCommandWithTitle(tr("Index to Base"), QStringLiteral("compareIndexToBase:"));
    addCommandWithTitle(tr("Working Tree to Base"), QStringLiteral("compareWorkingTreeToBase:"));
    addSeparatorMenuItem();
    addCommandWithTitle(tr("My Version to Their Version"), QStringLiteral("compareMineToTheirs:"));
    addCommandWithTitle(tr("My Version to Merge Base"), QStringLiteral("compareMineToMergeBase:"));
    addCommandWithTitle(tr("Their Version to Merge Base"), QStringLiteral("compareTheirsToMergeBase:"));
}
