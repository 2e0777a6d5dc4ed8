/*
 * Registers the git-flow parts with the window, toolbar, validation and command registries, so
 * that they are created on demand per window or repository. The command names are the link to the
 * menu: VLGitFlowMenuGenerator gives the same strings to its items as object names. A command
 * added here therefore needs the same spelling there to be reached from the menu.
 */
#include "VLGitFlowInitializer.h"

#include "VLGitFlowActionSenderValidator.h"
#include "VLGitFlowMenuController.h"
#include "VLGitFlowMenuGenerator.h"
#include "VLGitFlowRepositoryCommands.h"
#include "VLGitFlowStoppedFinishObserver.h"
#include "VLMenuItem.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryViewController.h"
#include "VLToolbarController.h"

#include <QAction>

namespace {

using Repository = std::shared_ptr<VLGitRepository>;

// Wraps a command so that its VLGitFlowRepositoryCommands is looked up when it is performed. One
// registration thus serves whichever repository the command is called for.
void addCommand(const char* action,
                std::function<void(VLGitFlowRepositoryCommands&, QObject* sender)> perform)
{
    VLRepositoryViewController::addRepositoryCommand(
        QString::fromLatin1(action),
        {[perform = std::move(perform)](const Repository& repository, QObject* sender) {
             perform(VLGitFlowRepositoryCommands::forRepository(repository), sender);
         },
         {}});
}

} // namespace

void VLGitFlowInitializer::install()
{
    VLGitFlowMenuController::installInMainWindows();
    VLGitFlowStoppedFinishObserver::installInMainWindows();
    VLToolbarController::setGitFlowMenuGeneratorFactory(
        [](const Repository& repository) { return std::make_unique<VLGitFlowMenuGenerator>(repository); });
    VLRepositoryActionSenderValidators::registerValidatorFactory(
        VLRepositoryActionSenderValidators::Group::GitFlow, [](const Repository& repository) {
            return std::make_unique<VLGitFlowActionSenderValidator>(repository);
        });
    addCommand("enableGitFlow:",
               [](VLGitFlowRepositoryCommands& commands, QObject*) { commands.enableGitFlow(); });
    addCommand("configureGitFlow:",
               [](VLGitFlowRepositoryCommands& commands, QObject*) { commands.editGitFlowConfiguration(); });
    addCommand("disableGitFlow:",
               [](VLGitFlowRepositoryCommands& commands, QObject*) { commands.disableGitFlow(); });
    // Pairs each kind with its two command names, so that start and finish are registered alike
    // for all three.
    const struct {
        VLGitFlowBranchKind kind;
        const char* create;
        const char* finish;
    } kinds[] = {
        {VLGitFlowBranchKind::Feature, "createGitFlowFeatureBranch:", "finishGitFlowFeatureBranch:"},
        {VLGitFlowBranchKind::Hotfix, "createGitFlowHotfixBranch:", "finishGitFlowHotfixBranch:"},
        {VLGitFlowBranchKind::Release, "createGitFlowReleaseBranch:", "finishGitFlowReleaseBranch:"},
    };
    for (const auto& entry : kinds) {
        // The kind is copied into the lambda because the table is local to install() and gone by
        // the time a command runs.
        addCommand(entry.create, [kind = entry.kind](VLGitFlowRepositoryCommands& commands, QObject*) {
            commands.startBranch(kind);
        });
        addCommand(entry.finish, [kind = entry.kind](VLGitFlowRepositoryCommands& commands, QObject* sender) {
            // Only finishing looks at the sender: a menu item can carry the branch to finish. A
            // sender that is not a QAction becomes null in the cast.
            commands.finishBranch(kind, VLMenuItem::branchValue(qobject_cast<QAction*>(sender)));
        });
    }
}
