#include "VLWorkingTreeResolveConflictsMenuGenerator.h"

void VLWorkingTreeResolveConflictsMenuGenerator::makeMenuItems()
{
    const qsizetype count = workingTreeEntries().size();
    const QString markTitle = count == 1   ? tr("Mark “%1” as Resolved").arg(firstFileName())
                              : count >= 2 ? tr("Mark %1 Items as Resolved").arg(count)
                                           : tr("Mark as Resolved");
    addCommandWithTitle(markTitle, QStringLiteral("markItemsAsResolved:"));
    addCommandWithTitle(tr("Resolve Using Mine"), QStringLiteral("resolveItemsUsingMyVersion:"));
    addCommandWithTitle(tr("Resolve Using Theirs"), QStringLiteral("resolveItemsUsingTheirVersion:"));
}
