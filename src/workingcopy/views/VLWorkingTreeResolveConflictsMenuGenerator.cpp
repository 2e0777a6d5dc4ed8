/*
 * Builds three commands for ending merge conflicts, the first with a title that follows the
 * unmerged part of the selection, each command known by its selector-like name.
 */
#include "VLWorkingTreeResolveConflictsMenuGenerator.h"

void VLWorkingTreeResolveConflictsMenuGenerator::makeMenuItems()
{
    // Only the conflicted files among those chosen are marked: the title counts and names those.
    QList<VLGitWorkingTreeEntry> marked;
    for (const VLGitWorkingTreeEntry& entry : workingTreeEntries())
        if (entry.isUnmerged())
            marked.append(entry);
    // With no unmerged entry the title falls back to the whole selection; if that is empty too, it
    // gets neither a name nor a count.
    if (marked.isEmpty())
        marked = workingTreeEntries();
    const qsizetype count = marked.size();
    const QString markTitle = count == 1   ? tr("Mark “%1” as Resolved").arg(marked.first().fileName())
                              : count >= 2 ? tr("Mark %1 Items as Resolved").arg(count)
                                           : tr("Mark as Resolved");
    addCommandWithTitle(markTitle, QStringLiteral("markItemsAsResolved:"));
    addCommandWithTitle(tr("Resolve Using Mine"), QStringLiteral("resolveItemsUsingMyVersion:"));
    addCommandWithTitle(tr("Resolve Using Theirs"), QStringLiteral("resolveItemsUsingTheirVersion:"));
}
