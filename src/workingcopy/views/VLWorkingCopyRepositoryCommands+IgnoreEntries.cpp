/*
 * Turns chosen working tree entries into git ignore patterns, and adds, removes or opens the
 * patterns themselves. Chosen entries go through an action, after a question when a tracked one is
 * among them; a pattern the user edits in a sheet goes through the ignores manager for the mode.
 * The mode is handed on unchanged along each path, so that dialogue, action and manager work on
 * the same set of patterns. Pattern edits reload the status once the manager has succeeded.
 */
#include "VLWorkingCopyRepositoryCommands.h"

#include "Assert.h"
#include "VLAddCustomExcludePatternViewController.h"
#include "VLDialogueWindowController.h"
#include "VLGitIgnoreEntriesAction.h"
#include "VLGitIgnoresManager.h"
#include "VLGitRepository.h"
#include "VLIgnoreTrackedFilesDialogueViewController.h"
#include "VLOpenFileController.h"
#include "VLWorkingTreeRepositoryCommands.h"
#include "ZODivIgnores.h"

#include <QUrl>

void VLWorkingCopyRepositoryCommands::addIgnorePatternsForEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                                  VLGitIgnoreEntriesMode mode,
                                                                  bool allWithName)
{
    VL_PARAMETER_ASSERT(!entries.isEmpty(), "entries");
    QWidget* window = repositoryWindow();
    // Without the check for an empty list, the search for tracked entries below would find none
    // and an ignore action would run with no entries.
    if (!window || entries.isEmpty())
        return;
    // The options are bit flags: the untrack flag may be added to this value once the user has
    // answered, which leaves the flag for the name in place.
    const unsigned options = allWithName ? unsigned(VLGitIgnoreEntriesOptionAllWithName) : 0u;
    const bool anyTracked = std::any_of(entries.begin(), entries.end(),
                                        [](const VLGitWorkingTreeEntry& entry) { return entry.isTracked(); });
    if (!anyTracked) {
        ignoreEntries(entries, mode, options);
        return;
    }
    // Git ignores no tracked file: the user chooses whether those are untracked first.
    controller().beginDialogueSheet(
        window, std::make_unique<VLIgnoreTrackedFilesDialogueViewController>(repository(), mode),
        [entries, mode, options](VLGitRepositoryController& controller, int response) {
            // Three answers are told apart: Cancelled ignores nothing, Submitted also untracks,
            // and any other response adds the patterns while the tracked files stay tracked.
            if (response == VLDialogueWindowController::Cancelled)
                return;
            forController(controller)
                .ignoreEntries(entries, mode,
                               response == VLDialogueWindowController::Submitted
                                   ? options | VLGitIgnoreEntriesOptionUntrack
                                   : options);
        });
}

void VLWorkingCopyRepositoryCommands::ignoreEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                    VLGitIgnoreEntriesMode mode, unsigned options)
{
    auto action = std::make_shared<VLGitIgnoreEntriesAction>(repository());
    action->setWorkingTreeEntries(entries);
    action->setMode(mode);
    action->setOptions(options);
    // No undo step is registered, also when the options include untracking, unlike in
    // untrackEntries.
    performActionWithoutUndo(action);
}

void VLWorkingCopyRepositoryCommands::createIgnorePatternFromEntry(const VLGitWorkingTreeEntry& entry,
                                                                   VLGitIgnoreEntriesMode mode)
{
    showSheet(
        [&] {
            // Held as the base type, so that both modes give the sheet one dialogue type and share
            // the handler below.
            std::unique_ptr<VLAddCustomIgnorePatternViewController> dialogue;
            if (mode == VLGitIgnoreEntriesMode::Exclude)
                dialogue = std::make_unique<VLAddCustomExcludePatternViewController>();
            else
                dialogue = std::make_unique<VLAddCustomIgnorePatternViewController>();
            // Escaped so that the name matches literally: unescaped, a file named a[1].txt would
            // be read as a character class and match a1.txt instead. The user can still edit the
            // result before it is added.
            dialogue->setPattern(ZODivIgnores::stringByEscapingReservedGitPatternCharacters(entry.path()));
            return dialogue;
        },
        [mode](VLWorkingCopyRepositoryCommands& self, VLAddCustomIgnorePatternViewController& dialogue) {
            ErrorPtr error;
            // An emptied pattern closes the sheet with nothing added and no error shown.
            if (!dialogue.pattern().isEmpty() && !self.addPatterns({dialogue.pattern()}, mode, &error))
                self.presentError(error);
        });
}

bool VLWorkingCopyRepositoryCommands::addPatterns(const QStringList& patterns, VLGitIgnoreEntriesMode mode,
                                                  ErrorPtr* error)
{
    const auto manager = VLGitIgnoresManager::managerForRepository(*repository(), mode, error);
    // A missing manager counts as a failure, as does a refused change; in both cases the status is
    // not reloaded and the caller is left to present the error.
    if (!manager || !manager->addPatterns(patterns, error))
        return false;
    // The patterns decide which untracked files the status lists, so a status read before the
    // change no longer holds.
    workingTree().reloadStatus();
    return true;
}

bool VLWorkingCopyRepositoryCommands::removePatterns(const QStringList& patterns, VLGitIgnoreEntriesMode mode,
                                                     ErrorPtr* error)
{
    const auto manager = VLGitIgnoresManager::managerForRepository(*repository(), mode, error);
    if (!manager || !manager->removePatterns(patterns, error))
        return false;
    workingTree().reloadStatus();
    return true;
}

void VLWorkingCopyRepositoryCommands::openPatternsInEditor(VLGitIgnoreEntriesMode mode)
{
    ErrorPtr error;
    const auto manager = VLGitIgnoresManager::managerForRepository(*repository(), mode, &error);
    if (!manager) {
        presentError(error);
        return;
    }
    VLOpenFileController::sharedController().openFileInEditor(
        QUrl::fromLocalFile(manager->gitIgnores().filePath()));
}
