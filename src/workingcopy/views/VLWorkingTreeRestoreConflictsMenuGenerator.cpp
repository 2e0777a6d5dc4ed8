#include "VLWorkingTreeRestoreConflictsMenuGenerator.h"

void VLWorkingTreeRestoreConflictsMenuGenerator::makeMenuItems()
{
    addCommandWithTitle(tr("Restore Conflicted Version"), QStringLiteral("restoreUnmergedVersionForItems:"));
    addSeparatorMenuItem();
    addCommandWithTitle(tr("Restore My Version"), QStringLiteral("restoreMyVersionForItems:"));
    addCommandWithTitle(tr("Restore Their Version"), QStringLiteral("restoreTheirVersionForItems:"));
    addCommandWithTitle(tr("Restore Common Ancestor Version"), QStringLiteral("restoreAncestorVersionForItems:"));
}
