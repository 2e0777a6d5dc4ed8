/*
 * Repairs a submodule or synchronizes its remote URL after a confirmation. Each command is a pair
 * of methods: one shows the sheet, and its callback calls the other, which performs the action and
 * can also be called without the sheet. Neither command registers an undo here.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Assert.h"
#include "VLDialogueViewController.h"
#include "VLGitRestoreSubmoduleAction.h"
#include "VLGitSubmodule.h"
#include "VLGitSynchronizeSubmoduleAction.h"

#include <QApplication>

namespace {

// A free function has no tr(), so the class name is given as the translation context. Without a
// translation the source text comes back unchanged.
QString text(const char* source)
{
    return QApplication::translate("VLSubmodulesRepositoryCommands", source);
}

// Builds a plain dialogue without showing it; ownership passes to the caller, here the factory
// lambda given to showSheet.
std::unique_ptr<VLDialogueViewController> confirmation(const QString& title, const QString& message,
                                                       const QString& submitTitle)
{
    auto dialogue = std::make_unique<VLDialogueViewController>();
    dialogue->setMessageTitle(title);
    dialogue->setMessageText(message);
    dialogue->setSubmitButtonTitle(submitTitle);
    dialogue->setCancelButtonTitle(text("Cancel"));
    return dialogue;
}

} // namespace

void VLSubmodulesRepositoryCommands::showRestoreSubmoduleDialogueForSubmodule(
    const std::shared_ptr<VLGitSubmodule>& submodule)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    showSheet(
        [] {
            return confirmation(text("Repair Submodule"),
                                text("Attempts to restore the submodule to a valid state. This will recreate "
                                     "missing config files and the submodule's working tree."),
                                text("Repair"));
        },
        [submodule](VLSubmodulesRepositoryCommands& self, VLDialogueViewController&) {
            // The record is captured by value, so it stays alive for as long as the callback does,
            // even if the repository replaces it while the sheet is open.
            self.restoreSubmodule(submodule);
        });
}

void VLSubmodulesRepositoryCommands::restoreSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    // Asserted again for callers that come here without the dialogue.
    VL_PARAMETER_ASSERT(submodule, "submodule");
    performActionWithDidPerform(std::make_shared<VLGitRestoreSubmoduleAction>(repository(), submodule));
}

void VLSubmodulesRepositoryCommands::synchronizeSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    showSheet(
        [] {
            return confirmation(
                text("Synchronize Submodule"),
                text("Ensures that the submodule's remote URL is consistent – both in the local Git "
                     "config and the submodule's Git repository."),
                text("Synchronize"));
        },
        [submodule](VLSubmodulesRepositoryCommands& self, VLDialogueViewController&) {
            self.synchronizeSubmoduleWithoutDialogue(submodule);
        });
}

void VLSubmodulesRepositoryCommands::synchronizeSubmoduleWithoutDialogue(
    const std::shared_ptr<VLGitSubmodule>& submodule)
{
    VL_PARAMETER_ASSERT(submodule, "submodule");
    performActionWithDidPerform(std::make_shared<VLGitSynchronizeSubmoduleAction>(repository(), submodule));
}
