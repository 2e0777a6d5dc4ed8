/*
 * Asks in a sheet for a revision and hands it, with the given entries, to the working copy's
 * commands to revert.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLGitWorkingTreeEntry.h"
#include "VLResetEntriesToRevisionDialogueViewController.h"
#include "VLWorkingCopyRepositoryCommands.h"

void VLRefsRepositoryCommands::revertEntriesToRevision(const QList<VLGitWorkingTreeEntry>& entries)
{
    if (entries.isEmpty())
        return;
    showSheet(
        [&] { return std::make_unique<VLResetEntriesToRevisionDialogueViewController>(repository()); },
        [entries](VLRefsRepositoryCommands& self, VLResetEntriesToRevisionDialogueViewController& dialogue) {
            // The entries were captured by copy, so this callback doesn't depend on the caller's
            // list.
            VLWorkingCopyRepositoryCommands::forController(self.controller())
                .revertEntries(entries, dialogue.selectedRevision());
        });
}
