/*
 * Stages all changes as one undoable step.
 */
#include "VLGitRepositoryController.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLGitRepository.h"
#include "VLGitStageAllEntriesAction.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>

void VLGitRepositoryController::stageAllEntries()
{
    auto action = std::make_shared<VLGitStageAllEntriesAction>(repository());
    // The undo covers the entries that are changed at this moment, read before the action runs.
    // The redo carries no list and reads the changed entries afresh.
    action->setUndoAction(VLWorkingTreeRepositoryCommands::forController(*this).registerIndexSnapshotUndo(
        repository()->workingTree().allChangedWorkingTreeEntries(),
        QCoreApplication::translate("VLGitRepositoryController", "Stage All"),
        [](VLGitRepositoryController& controller) { controller.stageAllEntries(); }));
    performUndoableAction(action);
}
