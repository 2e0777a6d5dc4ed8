/*
 * Builds four commands that put a conflict version back into the files, with only the first title
 * following the selection.
 */
#include "VLWorkingTreeRestoreConflictsMenuGenerator.h"

void VLWorkingTreeRestoreConflictsMenuGenerator::makeMenuItems()
{
    // Every chosen entry counts here, unmerged or not: one gives its file name, five give “Restore
    // Unmerged Version of 5 Items”.
    const qsizetype count = workingTreeEntries().size();
    // Without entries the title keeps its trailing space, where the name or count would go.
    const QString unmergedTitle = count == 1 ? tr("Restore Unmerged Version of “%1”").arg(firstFileName())
                                  : count >= 2 ? tr("Restore Unmerged Version of %1 Items").arg(count)
                                               : tr("Restore Unmerged Version ");
    addCommandWithTitle(unmergedTitle, QStringLiteral("restoreUnmergedVersionForItems:"));
    addCommandWithTitle(tr("Restore My Version"), QStringLiteral("restoreMyVersionForItems:"));
    addCommandWithTitle(tr("Restore Their Version"), QStringLiteral("restoreTheirVersionForItems:"));
    addCommandWithTitle(tr("Restore Ancestor Version"), QStringLiteral("restoreAncestorVersionForItems:"));
}
