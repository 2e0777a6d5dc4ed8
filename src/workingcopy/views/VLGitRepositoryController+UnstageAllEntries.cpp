/*
 * Unstages everything as one undoable step.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitRepository.h"
#include "VLGitUnstageAllEntriesAction.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

void VLGitRepositoryController::unstageAllEntries()
{
    auto action = std::make_shared<VLGitUnstageAllEntriesAction>(repository());
    // The changed entries have to be read before the action alters the index. A redo starts over
    // and reads them again, so its list can differ from the first one.
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerIndexSnapshotUndo(
        repository()->workingTree().allChangedWorkingTreeEntries(),
        QCoreApplication::translate("VLGitRepositoryController", "Unstage All"),
        [](VLGitRepositoryController& controller) { controller.unstageAllEntries(); }));
    performUndoableAction(action);
}
