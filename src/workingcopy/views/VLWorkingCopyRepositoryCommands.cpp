#include "VLWorkingCopyRepositoryCommands.h"

#include "VLGitRepository.h"
#include "VLGitStageAllEntriesAction.h"
#include "VLGitStageEntriesAction.h"
#include "VLGitUnstageAllEntriesAction.h"
#include "VLGitUnstageEntriesAction.h"
#include "VLGitUntrackEntriesAction.h"
#include "VLGitWorkingTree.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>

VLWorkingTreeRepositoryCommands& VLWorkingCopyRepositoryCommands::workingTree() const
{
    return VLWorkingTreeRepositoryCommands::forController(controller());
}

void VLWorkingCopyRepositoryCommands::stageEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitStageEntriesAction>(repository());
    action->setEntries(entries);
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Stage Entries"),
        onCommands(
            [entries](VLWorkingCopyRepositoryCommands& commands) { commands.stageEntries(entries); })));
    performUndoableAction(action);
}

void VLWorkingCopyRepositoryCommands::unstageEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitUnstageEntriesAction>(repository());
    action->setEntries(entries);
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Unstage Entries"),
        onCommands(
            [entries](VLWorkingCopyRepositoryCommands& commands) { commands.unstageEntries(entries); })));
    performUndoableAction(action);
}

void VLWorkingCopyRepositoryCommands::stageAllEntries()
{
    auto action = std::make_shared<VLGitStageAllEntriesAction>(repository());
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        repository()->workingTree().allChangedWorkingTreeEntries(),
        QCoreApplication::translate("VLGitRepositoryController", "Stage All"),
        onCommands([](VLWorkingCopyRepositoryCommands& commands) { commands.stageAllEntries(); })));
    performUndoableAction(action);
}

void VLWorkingCopyRepositoryCommands::unstageAllEntries()
{
    auto action = std::make_shared<VLGitUnstageAllEntriesAction>(repository());
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        repository()->workingTree().allChangedWorkingTreeEntries(),
        QCoreApplication::translate("VLGitRepositoryController", "Unstage All"),
        onCommands([](VLWorkingCopyRepositoryCommands& commands) { commands.unstageAllEntries(); })));
    performUndoableAction(action);
}

void VLWorkingCopyRepositoryCommands::untrackEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    auto action = std::make_shared<VLGitUntrackEntriesAction>(repository());
    action->setEntries(entries);
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Untrack Working Tree Entry"),
        onCommands(
            [entries](VLWorkingCopyRepositoryCommands& commands) { commands.untrackEntries(entries); })));
    performUndoableAction(action);
}
