/*
 * Runs the repository's Git LFS commands: installing, uninstalling and updating, and adding or
 * removing tracked file patterns. The two pattern sheets only collect input and pass it to
 * trackPatterns() or removeTrackedFilePatterns(), which do the work. Commands that can be undone
 * share one shape: create the action, attach an undo step to it, name the step, perform. The undo
 * closures capture patterns by value and receive the commands object when they run, so they hold
 * no pointer to this one.
 */
#include "VLWorkingTreeRepositoryCommands.h"

#include "VLAddCustomLFSTrackedFilePatternViewController.h"
#include "VLGitLFSAddTrackedFilePatternsAction.h"
#include "VLGitLFSInstallAction.h"
#include "VLGitLFSRemoveTrackedFilePatternsAction.h"
#include "VLGitLFSUninstallAction.h"
#include "VLGitLFSUpdateAction.h"
#include "VLGitRepository.h"
#include "VLOpenFileController.h"
#include "VLRemoveLFSTrackedFilePatternViewController.h"

#include <QDir>

// Each undo registers its redo (the command again) and runs the inverse action, whose failure
// nothing presents.
void VLWorkingTreeRepositoryCommands::installGitLFS()
{
    auto action = std::make_shared<VLGitLFSInstallAction>(repository());
    // The outer step is attached to the action; the inner one, registered while the undo runs, is
    // the redo and is attached to nothing. The redo calls the whole command again and so registers
    // a new undo in its turn.
    action->setUndoAction(registerUndo([](VLWorkingTreeRepositoryCommands& self) {
        self.registerUndo([](VLWorkingTreeRepositoryCommands& again) { again.installGitLFS(); });
        self.performSilently(std::make_shared<VLGitLFSUninstallAction>(self.repository()));
    }));
    setUndoActionName(QStringLiteral("Install LFS"));
    performUndoableAction(action);
}

// The mirror image of installGitLFS(): here installing is the inverse.
void VLWorkingTreeRepositoryCommands::uninstallGitLFS()
{
    auto action = std::make_shared<VLGitLFSUninstallAction>(repository());
    action->setUndoAction(registerUndo([](VLWorkingTreeRepositoryCommands& self) {
        self.registerUndo([](VLWorkingTreeRepositoryCommands& again) { again.uninstallGitLFS(); });
        self.performSilently(std::make_shared<VLGitLFSInstallAction>(self.repository()));
    }));
    setUndoActionName(QStringLiteral("Uninstall LFS"));
    performUndoableAction(action);
}

// Registers no undo step, unlike the other commands here that change the repository.
void VLWorkingTreeRepositoryCommands::updateGitLFS()
{
    performActionWithDidPerform(std::make_shared<VLGitLFSUpdateAction>(repository()));
}

void VLWorkingTreeRepositoryCommands::createTrackedFilePattern()
{
    showSheet(
        [] { return std::make_unique<VLAddCustomLFSTrackedFilePatternViewController>(); },
        [](VLWorkingTreeRepositoryCommands& self, VLAddCustomLFSTrackedFilePatternViewController& dialogue) {
            // A sheet confirmed without a pattern changes nothing and leaves no undo step behind.
            if (!dialogue.pattern().isEmpty())
                self.trackPatterns({dialogue.pattern()});
        });
}

// With "*.psd" and "*.zip" given and "*.zip" already tracked, the undo removes "*.psd" alone. The
// redo passes both again, and its new action works out afresh which of them it added.
void VLWorkingTreeRepositoryCommands::trackPatterns(const QStringList& patterns)
{
    auto action = std::make_shared<VLGitLFSAddTrackedFilePatternsAction>(repository());
    action->setPatterns(patterns);
    // The undo takes away only the patterns this added: one that was there before stays. It reads
    // them when its removal runs, which may be taken before the addition has ended.
    const std::shared_ptr<const VLGitLFSAddedPatterns> added = action->addedPatterns();
    action->setUndoAction(registerUndo([patterns, added](VLWorkingTreeRepositoryCommands& self) {
        self.registerUndo(
            [patterns](VLWorkingTreeRepositoryCommands& again) { again.trackPatterns(patterns); });
        auto inverse = std::make_shared<VLGitLFSRemoveTrackedFilePatternsAction>(self.repository());
        // Hands over the shared record itself and not a copy of its present content, since the
        // addition may still be filling it.
        inverse->setAddedPatterns(added);
        self.performSilently(inverse);
    }));
    setUndoActionName(QStringLiteral("Add LFS Tracking"));
    performUndoableAction(action);
}

// Asks first and removes what the confirmed sheet reports, so the list is taken from the sheet and
// not from the argument.
void VLWorkingTreeRepositoryCommands::removeTrackedFilePattern(const QString& pattern)
{
    showSheet(
        [pattern] {
            return std::make_unique<VLRemoveLFSTrackedFilePatternViewController>(QStringList{pattern});
        },
        [](VLWorkingTreeRepositoryCommands& self, VLRemoveLFSTrackedFilePatternViewController& dialogue) {
            self.removeTrackedFilePatterns(dialogue.patterns());
        });
}

// Removes without asking. The undo adds the same list back, and the redo comes straight here, so
// the sheet is not shown a second time.
void VLWorkingTreeRepositoryCommands::removeTrackedFilePatterns(const QStringList& patterns)
{
    auto action = std::make_shared<VLGitLFSRemoveTrackedFilePatternsAction>(repository());
    action->setPatterns(patterns);
    action->setUndoAction(registerUndo([patterns](VLWorkingTreeRepositoryCommands& self) {
        self.registerUndo([patterns](VLWorkingTreeRepositoryCommands& again) {
            again.removeTrackedFilePatterns(patterns);
        });
        auto inverse = std::make_shared<VLGitLFSAddTrackedFilePatternsAction>(self.repository());
        inverse->setPatterns(patterns);
        self.performSilently(inverse);
    }));
    setUndoActionName(QStringLiteral("Remove LFS Tracking"));
    performUndoableAction(action);
}

// A bare repository has no working tree to hold the file, so the command does nothing there.
void VLWorkingTreeRepositoryCommands::openGitAttributesInEditor()
{
    if (!repository()->isBare())
        VLOpenFileController::sharedController().openFileInEditor(
            QUrl::fromLocalFile(QDir(repository()->workingTreeDirectoryURL().toLocalFile())
                                    .filePath(QStringLiteral(".gitattributes"))));
}
