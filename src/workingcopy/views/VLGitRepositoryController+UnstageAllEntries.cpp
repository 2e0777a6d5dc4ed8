#include "VLGitRepositoryController.h"

#include "VLGitRepository.h"
#include "VLGitUnstageAllEntriesAction.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

void VLGitRepositoryController::unstageAllEntries()
{
    auto action = std::make_shared<VLGitUnstageAllEntriesAction>(repository());
    action->setUndoAction(registerIndexSnapshotUndo(
        repository()->workingTree().allChangedWorkingTreeEntries(),
        QCoreApplication::translate("VLGitRepositoryController", "Unstage All"),
        [](VLGitRepositoryController& controller) { controller.unstageAllEntries(); }));
    performUndoableAction(action);
}
