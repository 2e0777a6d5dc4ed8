#include "VLWorkingTreeRepositoryCommands.h"

#include "Assert.h"
#include "VLApplyPatchToWorkingCopyDialogueViewController.h"
#include "VLGitApplyPatchAction.h"

#include <QFile>

void VLWorkingTreeRepositoryCommands::applyPatch()
{
    showSheet(
        [] { return std::make_unique<VLApplyPatchToWorkingCopyDialogueViewController>(); },
        [](VLWorkingTreeRepositoryCommands& self, VLApplyPatchToWorkingCopyDialogueViewController& dialogue) {
            // A file that cannot be read is not applied; the dialogue has closed, so nothing is said.
            QFile file(dialogue.selectedFileURL().toLocalFile());
            if (file.open(QIODevice::ReadOnly))
                self.applyPatch(file.readAll(), 0);
        });
}

void VLWorkingTreeRepositoryCommands::applyPatch(const QByteArray& patchData, unsigned options)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!patchData.isEmpty(), "patchData");
    auto action = std::make_shared<VLGitApplyPatchAction>(repository());
    action->setPatchData(patchData);
    action->setOptions(options);
    action->setUndoAction(registerUndo([patchData, options](VLWorkingTreeRepositoryCommands& commands) {
        commands.undoApplyPatch(patchData, options);
    }));
    setUndoActionName(QStringLiteral("Apply Patch"));
    performUndoableAction(action);
}

void VLWorkingTreeRepositoryCommands::undoApplyPatch(const QByteArray& patchData, unsigned options)
{
    VL_ASSERT_MAIN_THREAD();
    auto action = std::make_shared<VLGitApplyPatchAction>(repository());
    action->setPatchData(patchData);
    action->setOptions(options ^ 4);
    // git applies a patch whole or not at all: when taking it back fails, nothing changed and
    // its redo is withdrawn with the error shown.
    action->setUndoAction(registerUndo([patchData, options](VLWorkingTreeRepositoryCommands& commands) {
        commands.applyPatch(patchData, options);
    }));
    setUndoActionName(QStringLiteral("Apply Patch"));
    performUndoableAction(action);
}
