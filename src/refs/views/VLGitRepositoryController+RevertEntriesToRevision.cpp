/*
 * Asks in a sheet for a revision, then hands the entries and that revision to the working copy
 * commands. The entries are copied into the accept callback, so it does not depend on the caller's
 * list; an empty list shows no sheet.
 */
#include "VLGitRepositoryController.h"

#include "VLGitWorkingTreeEntry.h"
#include "VLResetEntriesToRevisionDialogueViewController.h"
#include "VLWorkingCopyRepositoryCommands.h"

void VLGitRepositoryController::revertEntriesToRevision(const QList<VLGitWorkingTreeEntry>& entries)
{
    if (entries.isEmpty())
        return;
    showSheet(
        [&] { return std::make_unique<VLResetEntriesToRevisionDialogueViewController>(repository()); },
        [entries](VLGitRepositoryController& self, VLResetEntriesToRevisionDialogueViewController& dialogue) {
            VLWorkingCopyRepositoryCommands::forController(self).revertEntries(entries,
                                                                               dialogue.selectedRevision());
        });
}
