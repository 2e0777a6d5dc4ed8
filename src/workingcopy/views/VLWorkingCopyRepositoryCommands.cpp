/*
 * Moves working tree entries into and out of the git index, each time as an undoable action. The
 * methods that do so share one order: build the action, register an undo from an index snapshot
 * through workingTree(), then perform it. The callback given with the snapshot calls the same
 * method again, with any entries it needs captured by value. Rows that stand for folders are
 * resolved to the changed files below them before unstaging, and also for discarding.
 */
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
#include <QSet>

VLWorkingTreeRepositoryCommands& VLWorkingCopyRepositoryCommands::workingTree() const
{
    return VLWorkingTreeRepositoryCommands::forController(controller());
}

// Gives the files behind the rows, in the order they are met. Only files found below a folder are
// put to isTaken; a row that is itself a file is kept without asking. The result is empty when no
// folder holds a file that is taken and no row is a file.
QList<VLGitWorkingTreeEntry> VLWorkingCopyRepositoryCommands::fileEntriesOfRows(
    const QList<VLGitWorkingTreeEntry>& entries,
    const std::function<bool(const VLGitWorkingTreeEntry&)>& isTaken) const
{
    QList<VLGitWorkingTreeEntry> files;
    QSet<QByteArray> paths;
    const auto add = [&](const VLGitWorkingTreeEntry& entry) {
        if (!paths.contains(entry.filePath())) {
            paths.insert(entry.filePath());
            files.append(entry);
        }
    };
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (!entry.isDirectory()) {
            add(entry);
            continue;
        }
        // The slash keeps siblings out: src becomes src/, which src/a.cpp starts with and
        // src2/a.cpp does not.
        const QByteArray folder = entry.filePath() + '/';
        for (const VLGitWorkingTreeEntry& changed :
             repository()->workingTree().allChangedWorkingTreeEntries())
            if (!changed.isDirectory() && changed.filePath().startsWith(folder) && isTaken(changed))
                add(changed);
    }
    return files;
}

void VLWorkingCopyRepositoryCommands::stageEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                   std::function<void()> onFailed)
{
    auto action = std::make_shared<VLGitStageEntriesAction>(repository());
    action->setEntries(entries);
    // Registered before the action is performed. The repeat passes no onFailed, which serves the
    // first call only.
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Stage Entries"),
        onCommands(
            [entries](VLWorkingCopyRepositoryCommands& commands) { commands.stageEntries(entries); })));
    performUndoableAction(action, {}, std::move(onFailed));
}

void VLWorkingCopyRepositoryCommands::unstageEntries(const QList<VLGitWorkingTreeEntry>& rows,
                                                     std::function<void()> onFailed)
{
    // Both names of each rename leave the index, also of those below a folder.
    const QList<VLGitWorkingTreeEntry> entries =
        fileEntriesOfRows(rows, [](const VLGitWorkingTreeEntry& entry) { return entry.canBeUnstaged(); });
    auto action = std::make_shared<VLGitUnstageEntriesAction>(repository());
    action->setEntries(entries);
    // The repeat gets the resolved files, not the rows, so a file changed below the folder since
    // is not swept in. Resolving them again changes nothing, as none is a directory.
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Unstage Entries"),
        onCommands(
            [entries](VLWorkingCopyRepositoryCommands& commands) { commands.unstageEntries(entries); })));
    performUndoableAction(action, {}, std::move(onFailed));
}

void VLWorkingCopyRepositoryCommands::stageAllEntries()
{
    // Staging a conflicted file marks it resolved, markers and all: during a merge conflicts are
    // resolved one by one, and Stage All takes every other change.
    const VLGitWorkingTree& tree = repository()->workingTree();
    // With a.txt in conflict and b.txt modified, only b.txt is handed to stageEntries, and the
    // undo step carries that method's name, Stage Entries.
    if (tree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged)) {
        QList<VLGitWorkingTreeEntry> entries;
        for (const VLGitWorkingTreeEntry& entry : tree.allChangedWorkingTreeEntries())
            if (!tree.workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged, entry.filePath()))
                entries.append(entry);
        // When every change is a conflict, no action runs and no empty undo step is left behind.
        if (!entries.isEmpty())
            stageEntries(entries);
        return;
    }
    // The action is given no entries, so the snapshot is told which ones to cover. A repeat starts
    // from the top and takes the changes, and the conflict check, as they are by then.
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
    // The changed entries are listed for the snapshot alone; the action is given none.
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
    // Unlike in unstageEntries, the entries are used as given, for both action and snapshot:
    // folder rows are not resolved here.
    action->setUndoAction(workingTree().registerIndexSnapshotUndo(
        entries, QCoreApplication::translate("VLGitRepositoryController", "Untrack Working Tree Entry"),
        onCommands(
            [entries](VLWorkingCopyRepositoryCommands& commands) { commands.untrackEntries(entries); })));
    performUndoableAction(action);
}
