#include "VLWorkingTreeResolveConflictsMenuGenerator.h"

void VLWorkingTreeResolveConflictsMenuGenerator::makeMenuItems()
{
    addCommandWithTitle(tr("Mark as Resolved"), QStringLiteral("markItemsAsResolved:"));
    addSeparatorMenuItem();
    addCommandWithTitle(tr("Resolve Using Mine"), QStringLiteral("resolveItemsUsingMyVersion:"));
    addCommandWithTitle(tr("Resolve Using Theirs"), QStringLiteral("resolveItemsUsingTheirVersion:"));
}
