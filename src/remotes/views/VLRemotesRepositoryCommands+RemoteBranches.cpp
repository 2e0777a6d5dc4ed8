/*
 * Deletes and renames branches on their remotes. Deletion asks once for the whole selection and
 * then runs one action per branch, with no undo step. A rename is undone by a second rename in the
 * other direction, which depends on the remote as well and can fail. For that reason
 * undoRenameRemoteBranch first checks that the renamed branch still exists, and after a failure it
 * puts the undo step back.
 */
#include "VLRemotesRepositoryCommands.h"

#include "Error.h"
#include "VLAppErrors.h"
#include "VLConfirmationAlert.h"
#include "VLGitDeleteRemoteBranchAction.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRenameRemoteBranchAction.h"
#include "VLGitRepository.h"
#include "VLRenameRemoteBranchViewController.h"

#include <QCoreApplication>

namespace {

// The anonymous namespace keeps this helper local to the file, so another source file of the class
// can define its own text().
QString text(const char* source)
{
    return QCoreApplication::translate("VLRemotesRepositoryCommands", source);
}

} // namespace

void VLRemotesRepositoryCommands::deleteRemoteBranches(
    const QList<std::shared_ptr<VLGitRemoteBranch>>& remoteBranches)
{
    QWidget* window = repositoryWindow();
    if (remoteBranches.isEmpty() || !window)
        return;
    // Snapshots as the user saw the branches; one without a remote cannot be pushed away.
    QList<VLGitRemoteBranchInfo> infos;
    for (const auto& branch : remoteBranches) {
        // The snapshot is optional: a branch that yields none is skipped without a message.
        if (auto info = VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*branch))
            infos.append(std::move(*info));
    }
    if (infos.isEmpty())
        return;
    // Counts what is left after skipping, so the alert matches what will be deleted. With two
    // branches selected and one of them skipped, the user sees the singular wording with the
    // branch and remote names.
    const bool one = infos.size() == 1;
    const QString informativeText =
        one ? text("Deletes the branch “%1” from the remote repository “%2”.")
                  .arg(infos.first().localRefName(), infos.first().remoteInfo.name)
            : text("Deletes %1 branches from their remote repositories.").arg(infos.size());
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLConfirmationAlert::present(window, one ? text("Delete Remote Branch") : text("Delete Remote Branches"),
                                 informativeText, one ? text("Delete Branch") : text("Delete Branches"),
                                 [controller, infos](bool confirmed) {
                                     const auto commands = lockCommands(controller);
                                     if (!confirmed || !commands)
                                         return;
                                     // Each branch gets an action of its own, so a selection
                                     // across several remotes needs no grouping.
                                     for (const VLGitRemoteBranchInfo& info : infos)
                                         commands->performDeleteRemoteBranch(info);
                                 });
}

void VLRemotesRepositoryCommands::performDeleteRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo)
{
    performActionWithDidPerform(
        std::make_shared<VLGitDeleteRemoteBranchAction>(repository(), remoteBranchInfo));
}

void VLRemotesRepositoryCommands::renameRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
{
    if (!remoteBranch)
        return;
    showSheet(
        [&] { return std::make_unique<VLRenameRemoteBranchViewController>(repository(), remoteBranch); },
        [](VLRemotesRepositoryCommands& self, VLRenameRemoteBranchViewController& dialogue) {
            // The snapshot is made on submit, from the branch the dialogue holds. If the branch
            // yields none, nothing is renamed.
            if (const auto info =
                    VLGitRemoteBranchInfo::remoteBranchInfoWithRemoteBranch(*dialogue.remoteBranch()))
                self.performRenameRemoteBranch(*info, dialogue.theNewName());
        });
}

void VLRemotesRepositoryCommands::performRenameRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                                                            const QString& theNewRefName)
{
    auto action =
        std::make_shared<VLGitRenameRemoteBranchAction>(repository(), remoteBranchInfo, theNewRefName);
    // The undo goes through its own method, not a plain reversed action, because it has to check
    // the branch and recover from a failed push. It needs both the old snapshot and the new name.
    action->setUndoAction(
        registerUndo([remoteBranchInfo, theNewRefName](VLRemotesRepositoryCommands& commands) {
            commands.undoRenameRemoteBranch(remoteBranchInfo, theNewRefName);
        }));
    setUndoActionName(QStringLiteral("Rename Remote Branch"));
    performUndoableAction(action);
}

void VLRemotesRepositoryCommands::undoRenameRemoteBranch(const VLGitRemoteBranchInfo& remoteBranchInfo,
                                                         const QString& theNewRefName)
{
    // The branch under its new name, at the commit the rename gave it.
    VLGitRemoteBranchInfo renamed = remoteBranchInfo;
    // Branch names here start with the remote's name, while theNewRefName does not: "origin" and
    // "topic" give "origin/topic". The rest of the snapshot stays as it was before the rename.
    renamed.name = remoteBranchInfo.remoteInfo.name + u'/' + theNewRefName;
    if (!repository()->remoteBranchForRefName(renamed.name)) {
        // Deleted or renamed again since: a push would ask for the remote's credentials to fail.
        presentError(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), text("Rename Remote Branch cannot be undone")},
             {QString::fromLatin1(ErrorFailureReasonKey),
              text("The remote branch “%1” no longer exists, so it cannot get back its name “%2”.")
                  .arg(renamed.name, remoteBranchInfo.name)}}));
        // Leaves before a redo is registered, so this refused undo offers none.
        return;
    }
    // The redo is registered before the result of the rename is known. Its handle is kept so that
    // the failure handler below can withdraw it.
    const auto redo = registerUndo([remoteBranchInfo, theNewRefName](VLRemotesRepositoryCommands& commands) {
        commands.performRenameRemoteBranch(remoteBranchInfo, theNewRefName);
    });
    // The target is the old name without the remote's name, the same form that
    // performRenameRemoteBranch takes.
    const auto action = std::make_shared<VLGitRenameRemoteBranchAction>(repository(), renamed,
                                                                        remoteBranchInfo.localRefName());
    performAction(
        action, [weakSelf = weakController(), redo, remoteBranchInfo, theNewRefName](const ErrorPtr& error) {
            const auto self = lockCommands(weakSelf);
            if (!self || !error)
                return;
            // Nothing was renamed: the step stays, to be undone once the remote allows it.
            self->invalidateUndoAction(redo);
            // Replaces the withdrawn redo with the same undo as before. Trying again goes through
            // the whole method, including the check that the branch exists.
            self->registerUndo([remoteBranchInfo, theNewRefName](VLRemotesRepositoryCommands& commands) {
                commands.undoRenameRemoteBranch(remoteBranchInfo, theNewRefName);
            });
            self->setUndoActionName(QStringLiteral("Rename Remote Branch"));
            self->presentError(error);
        });
}
