/*
 * Sets or clears the assume-unchanged flag on a list of entries as one undoable step. Both entry
 * methods go through one worker, which picks the action, registers the undo and then runs it. Undo
 * calls the worker again with the flag reversed and registration off, while redo returns through
 * the entry methods and so registers a fresh undo.
 */
#include "VLWorkingCopyRepositoryCommands.h"

#include "VLGitSetAssumeUnchangedEntriesAction.h"
#include "VLGitUnsetAssumeUnchangedEntriesAction.h"

#include <QCoreApplication>

void VLWorkingCopyRepositoryCommands::setAssumeUnchangedBitForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    performAssumeUnchangedAction(entries, true, true);
}

void VLWorkingCopyRepositoryCommands::performAssumeUnchangedAction(
    const QList<VLGitWorkingTreeEntry>& entries, bool setsFlag, bool registersUndo)
{
    std::shared_ptr<VLGitWorkingTreeEntriesAction> action;
    if (setsFlag)
        action = std::make_shared<VLGitSetAssumeUnchangedEntriesAction>(repository());
    else
        action = std::make_shared<VLGitUnsetAssumeUnchangedEntriesAction>(repository());
    action->setEntries(entries);
    if (!registersUndo) {
        performSilently(action);
        return;
    }
    // The undo changes back only the entries whose flag this changes: one flagged before stays so.
    QList<VLGitWorkingTreeEntry> changed;
    // With A already flagged and B not, setting both keeps only B here, so undo clears B and
    // leaves A flagged.
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (entry.canBeMarkedAssumeUnchanged() && entry.isAssumeUnchanged() != setsFlag)
            changed.append(entry);
    }
    action->setUndoAction(
        registerUndo([entries, changed, setsFlag](VLWorkingCopyRepositoryCommands& commands) {
            // The redo is registered here because the worker call below passes false and registers
            // nothing; it takes the whole list again, not just the changed entries.
            commands.registerUndo([entries, setsFlag](VLWorkingCopyRepositoryCommands& again) {
                if (setsFlag)
                    again.setAssumeUnchangedBitForEntries(entries);
                else
                    again.unsetAssumeUnchangedBitForEntries(entries);
            });
            commands.performAssumeUnchangedAction(changed, !setsFlag, false);
        }));
    setUndoActionName(
        setsFlag ? QCoreApplication::translate("VLGitRepositoryController", "Set Assume-Unchanged")
                 : QCoreApplication::translate("VLGitRepositoryController", "Unset Assume-Unchanged"));
    performUndoableAction(action);
}

void VLWorkingCopyRepositoryCommands::unsetAssumeUnchangedBitForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    performAssumeUnchangedAction(entries, false, true);
}
