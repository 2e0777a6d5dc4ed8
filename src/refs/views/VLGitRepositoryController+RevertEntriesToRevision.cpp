#include "VLGitRepositoryController.h"

#include "VLGitWorkingTreeEntry.h"
#include "VLResetEntriesToRevisionDialogueViewController.h"

void VLGitRepositoryController::revertEntriesToRevision(const QList<VLGitWorkingTreeEntry>& entries)
{
    QWidget* window = repositoryWindow();
    if (!window || entries.isEmpty())
        return;
    auto viewController = std::make_unique<VLResetEntriesToRevisionDialogueViewController>(repository());
    VLResetEntriesToRevisionDialogueViewController* dialogue = viewController.get();
    beginDialogueSheet(window, std::move(viewController), [dialogue, entries](VLGitRepositoryController& self) {
        self.revertEntries(entries, dialogue->selectedRevision());
    });
}
