/*
 * Adds, initializes and updates submodules, each command through a dialogue and then a method that
 * works without it. An add registers its undo before it runs and takes it back on failure; a Git
 * directory left from an earlier submodule leads to a question and a second attempt with the Force
 * option. An update first asks about commits it would leave behind, then runs with an undo that
 * checks out the earlier revision. Callbacks hold the controller weakly and do nothing once it is
 * gone.
 */
#include "VLSubmodulesRepositoryCommands.h"

#include "Error.h"
#include "FileTrash.h"
#include "KDSheet.h"
#include "VLAddSubmoduleViewController.h"
#include "VLAppErrors.h"
#include "VLCommitsLeftBehindAlert.h"
#include "VLDialogueViewController.h"
#include "VLGitAddSubmoduleAction.h"
#include "VLGitAddSubmoduleOperation.h"
#include "VLGitBranch.h"
#include "VLGitCheckoutSubmoduleRevisionAction.h"
#include "VLGitDeleteSubmodulesAction.h"
#include "VLGitDeleteSubmodulesOperation.h"
#include "VLGitErrors.h"
#include "VLGitInitSubmoduleAction.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleInfo.h"
#include "VLGitUpdateSubmoduleAction.h"
#include "VLGitUpdateSubmoduleActionValidator.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLUndoLock.h"
#include "VLUpdateSubmoduleViewController.h"

#include "ZODivSubmoduleHelper.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLSubmodulesRepositoryCommands", source);
}

} // namespace

void VLSubmodulesRepositoryCommands::addSubmodule()
{
    showSheet([&] { return std::make_unique<VLAddSubmoduleViewController>(repository()); },
              [](VLSubmodulesRepositoryCommands& self, VLAddSubmoduleViewController& dialogue) {
                  // Options 0 mean no Force, so a Git directory that already exists comes back as
                  // an error and can be asked about.
                  self.addSubmoduleWithConnection(dialogue.remoteConnection(), dialogue.submodulePath(), 0);
              });
}

void VLSubmodulesRepositoryCommands::addSubmoduleWithConnection(const VLGitRemoteConnectionPtr& connection,
                                                                const QString& path, qint64 options)
{
    if (!connection)
        return;
    auto action = std::make_shared<VLGitAddSubmoduleAction>(repository(), connection, path, options);
    // The undo is registered before the add runs, so that the action can carry it; the callback
    // below withdraws it if the add fails.
    action->setUndoAction(registerAddSubmoduleUndo(connection, path, options));
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    performAction(action, [controller, action, connection, path, options](const ErrorPtr& error) {
        const auto commands = lockCommands(controller);
        if (!commands || !error)
            return;
        // Without this the Undo command would offer to delete a submodule that was never added.
        commands->invalidateUndoActionOfFailedAction(*action);
        // The question is asked for a first attempt alone. The attempt that follows the answer
        // carries Force, so the same error is then presented and the user is not asked in a
        // circle.
        if (!(options & VLGitAddSubmoduleOptionForce) &&
            error->is(QString::fromLatin1(VLGitErrorDomain),
                      int(VLGitErrorCode::VLGitAddSubmoduleGitDirectoryExistsError)))
            commands->askToReuseGitDirectory(error, connection, path);
        else
            commands->presentError(error);
    });
}

// Used by the add itself and by an undo that failed and has to be offered again, so both steps
// carry the same title and do the same.
std::shared_ptr<VLUndoAction>
VLSubmodulesRepositoryCommands::registerAddSubmoduleUndo(const VLGitRemoteConnectionPtr& connection,
                                                         const QString& path, qint64 options)
{
    auto undoAction = registerUndo([connection, path, options](VLSubmodulesRepositoryCommands& commands) {
        commands.undoAddSubmoduleWithConnection(connection, path, options);
    });
    setUndoActionName(text("Add Submodule"));
    return undoAction;
}

void VLSubmodulesRepositoryCommands::undoAddSubmoduleWithConnection(
    const VLGitRemoteConnectionPtr& connection, const QString& path, qint64 options)
{
    // Registered while the undo runs, which makes it the redo, and kept in a variable because the
    // result of the deletion is known only in the callback, which may have to withdraw it.
    const auto redo = registerUndo([connection, path, options](VLSubmodulesRepositoryCommands& commands) {
        commands.addSubmoduleWithConnection(connection, path, options);
    });
    // The clone goes with its Git directory, so that the redo clones it anew. A submodule changed
    // since (files, commits of its own) is refused, naming it, and the step stays.
    auto action = std::make_shared<VLGitDeleteSubmodulesAction>(
        repository(), QStringList{path}, VLGitDeleteSubmoduleOptionRemoveGitDirectory, nullptr);
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    performAction(action, [controller, connection, path, options, redo](const ErrorPtr& error) {
        const auto commands = lockCommands(controller);
        if (!commands || !error)
            return;
        // A refused deletion leaves the submodule in place, so the stacks are put back as they
        // were: the redo goes and the undo is registered again. With a changed file in the
        // submodule, the user sees the error and can still choose to undo the add later.
        commands->invalidateUndoAction(redo);
        commands->registerAddSubmoduleUndo(connection, path, options);
        commands->presentError(error);
    });
}

void VLSubmodulesRepositoryCommands::askToReuseGitDirectory(const ErrorPtr& error,
                                                            const VLGitRemoteConnectionPtr& connection,
                                                            const QString& path)
{
    QWidget* window = repositoryWindow();
    // The question needs a window to hang on; without one the error is presented as any other.
    if (!window) {
        presentError(error);
        return;
    }
    auto* alert = new QMessageBox(QMessageBox::Warning, error->localizedDescription(),
                                  error->localizedFailureReason(), QMessageBox::NoButton, window);
    alert->setObjectName(QStringLiteral("reuseGitDirectoryAlert"));
    alert->setInformativeText(text("Reuse it for the new submodule? Its history stays as it is. Overwrite "
                                   "moves it to the Trash and clones the submodule anew."));
    QPushButton* reuse = alert->addButton(text("Reuse Git Directory"), QMessageBox::AcceptRole);
    QPushButton* overwrite = alert->addButton(text("Overwrite"), QMessageBox::DestructiveRole);
    alert->addButton(QMessageBox::Cancel);
    // The alert deletes itself when closed. It is shown as a sheet and this method returns at
    // once, so the callback captures what it needs by value.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    // The name is taken from the error and not from the path, since a submodule's Git directory is
    // stored under its name, which may differ from its path.
    const QString name = VLGitErrors::gitSubmoduleName(*error).value_or(QString());
    QObject::connect(
        alert, &QMessageBox::finished, alert, [alert, reuse, overwrite, controller, connection, path, name] {
            const auto commands = lockCommands(controller);
            // Cancel, or closing the alert in another way, leaves everything as it is.
            if (!commands || (alert->clickedButton() != reuse && alert->clickedButton() != overwrite))
                return;
            // Only Overwrite moves the directory away. If that fails, the error has already been
            // presented, and the add must not go on, or it would reuse the directory the user
            // wanted replaced.
            if (alert->clickedButton() == overwrite && !commands->trashSubmoduleGitDirectory(name))
                return;
            // Both answers add with Force: after Reuse the old directory is still there, after
            // Overwrite it is gone and the submodule is cloned.
            commands->addSubmoduleWithConnection(connection, path, VLGitAddSubmoduleOptionForce);
        });
    KDBeginSheet(alert, window, nullptr);
}

bool VLSubmodulesRepositoryCommands::trashSubmoduleGitDirectory(const QString& name)
{
    // The folder comes from the name git printed, which must stay inside the modules folder; the
    // Git directory is the record's (asking git would block the main thread).
    const QString modules = repository()->gitDirectoryURL().toLocalFile() + QStringLiteral("/modules");
    // cleanPath resolves ".." in the text alone, without touching the disk, so the comparison
    // below sees where the name really leads: "../x" becomes a folder x next to modules.
    const QFileInfo folder(QDir::cleanPath(modules + QLatin1Char('/') + name));
    // The conditions run from left to right, so the move happens only when all checks before it
    // have passed. The slash at the end of the prefix keeps out modules itself and neighbours such
    // as "modules-old". The link test is needed because isDir follows links. A refused name and a
    // failed move give the same error.
    if (!ZODivSubmoduleHelper::isAcceptableSubmoduleName(name) ||
        !folder.absoluteFilePath().startsWith(QDir::cleanPath(modules) + QLatin1Char('/')) ||
        !folder.isDir() || folder.isSymLink() ||
        !FileTrash::moveToTrash(QFile::encodeName(folder.absoluteFilePath()))) {
        presentError(VLAppErrors::appValidationErrorWithTitle(
            text("Can't Remove Submodule “%1”").arg(name),
            text("The Git directory of the submodule “%1” could not be moved to the Trash.").arg(name)));
        return false;
    }
    return true;
}

void VLSubmodulesRepositoryCommands::initSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet(
        [] {
            auto dialogue = std::make_unique<VLDialogueViewController>();
            dialogue->setMessageTitle(text("Initialize Submodule"));
            dialogue->setMessageText(
                text("Initializes the submodule by copying necessary values from .gitmodules to .git/config. "
                     "Additionally, you might also want to perform an “update” afterwards."));
            dialogue->setSubmitButtonTitle(text("Initialize"));
            return dialogue;
        },
        [submodule](VLSubmodulesRepositoryCommands& self, VLDialogueViewController&) {
            self.initSubmoduleWithoutDialogue(submodule);
        });
}

void VLSubmodulesRepositoryCommands::initSubmoduleWithoutDialogue(
    const std::shared_ptr<VLGitSubmodule>& submodule)
{
    // Performed without an undo, unlike adding and updating.
    performActionWithDidPerform(std::make_shared<VLGitInitSubmoduleAction>(repository(), submodule));
}

void VLSubmodulesRepositoryCommands::updateSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    showSheet([&] { return std::make_unique<VLUpdateSubmoduleViewController>(repository(), submodule); },
              [](VLSubmodulesRepositoryCommands& self, VLUpdateSubmoduleViewController& dialogue) {
                  // All submodules win over a chosen one; with neither, nothing is updated.
                  if (dialogue.updatesAllSubmodules())
                      self.updateAllSubmodulesWithOptions(dialogue.updateSubmoduleOptions());
                  else if (dialogue.submodule())
                      self.updateSubmoduleWithOptions(dialogue.submodule(),
                                                      dialogue.updateSubmoduleOptions());
              });
}

void VLSubmodulesRepositoryCommands::updateSubmodulesWithOptions(
    const QList<std::shared_ptr<VLGitSubmodule>>& submodules, quint64 options)
{
    // A clean submodule would only be refused, each with an error of its own.
    VLGitUpdateSubmoduleActionValidator validator(repository());
    for (const auto& submodule : submodules) {
        // Each submodule that validates goes through the single update, so each has an action of
        // its own and, where it is checked out, its own question about commits left behind.
        validator.submodule = submodule;
        if (validator.validateBefore(nullptr))
            updateSubmoduleWithOptions(submodule, options);
    }
}

void VLSubmodulesRepositoryCommands::updateAllSubmodulesWithOptions(quint64 options)
{
    updateSubmodulesWithOptions(repository()->allSubmodulesSortedByName(), options);
}

quint64 VLSubmodulesRepositoryCommands::userDefaultSubmoduleOptions()
{
    // Takes the recursive setting from the update dialogue, so that callers without the dialogue
    // can follow the same choice.
    return VLUpdateSubmoduleViewController::updatesRecursively() ? VLGitUpdateSubmoduleOptionRecursive : 0;
}

void VLSubmodulesRepositoryCommands::updateSubmoduleWithOptions(
    const std::shared_ptr<VLGitSubmodule>& submodule, quint64 options)
{
    // The submodule must not be null, as it is used at once; the dialogue's callback tests it
    // before calling.
    const auto own = submodule->submoduleRepository();
    if (!own) {
        presentError(VLAppErrors::appValidationErrorWithTitle(
            text("Can't Update Submodule “%1”").arg(submodule->name()),
            text("The submodule “%1” is not loaded yet.").arg(submodule->name())));
        return;
    }
    // The snapshot is taken before the question, since the answer may come after a reload has
    // replaced the record.
    const VLGitSubmoduleInfo info = VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule);
    const QString recorded = submodule->indexCommitHash();
    // Not checked out yet: nothing to leave behind and nothing to go back to.
    if (recorded.isEmpty() || submodule->commitHash().isEmpty()) {
        // The empty revision tells performUpdateSubmodule to run without an undo.
        performUpdateSubmodule(info, options, {}, {});
        return;
    }
    const auto head = own->headBranch();
    // The branch is noted now, before the update can detach HEAD. An empty name stands for a
    // detached or unknown HEAD, and the callback then uses the commit hash it is given.
    const QString branchName = head && !head->isDetached() ? head->refName() : QString();
    const std::weak_ptr<VLGitRepository> weakOwn = own;
    const auto weakSelf = weakController();
    // Leaving is judged against the recorded commit, the one in the index that the update goes to.
    // The update runs only from the first callback, while the second just presents an error.
    VLCommitsLeftBehindAlert::askBeforeLeaving(
        repositoryWindow(), own, recorded, {text("Updating “%1”").arg(submodule->name()), text("Update")},
        std::make_shared<VLUndoLock>(repository()),
        [weakSelf, info, options, weakOwn, branchName](const QString& headCommitHash) {
            // What the undo checks out again: the branch, or the commit of a detached HEAD.
            if (const auto self = lockCommands(weakSelf))
                self->performUpdateSubmodule(info, options, weakOwn,
                                             branchName.isEmpty() ? headCommitHash : branchName);
        },
        [weakSelf](const ErrorPtr& error) {
            if (const auto self = lockCommands(weakSelf))
                self->presentError(error);
        });
}

void VLSubmodulesRepositoryCommands::performUpdateSubmodule(
    const VLGitSubmoduleInfo& info, quint64 options,
    const std::weak_ptr<VLGitRepository>& submoduleRepository, const QString& previousRevision)
{
    // Init is added whatever the caller chose, so a submodule that was never initialized can be
    // updated too; if the flag is already set, the OR changes nothing.
    auto action = std::make_shared<VLGitUpdateSubmoduleAction>(repository(), info,
                                                               options | VLGitUpdateSubmoduleOptionInit);
    if (previousRevision.isEmpty()) {
        performActionWithDidPerform(action);
        return;
    }
    // The undo checks the submodule's own repository out where it was; its redo updates again.
    action->setUndoAction(registerUndo([info, options, submoduleRepository,
                                        previousRevision](VLSubmodulesRepositoryCommands& self) {
        // If the submodule's repository is gone, there is nothing to check out, and no redo is
        // registered either.
        const auto own = submoduleRepository.lock();
        if (!own)
            return;
        // The redo comes straight here and not through updateSubmoduleWithOptions, so the question
        // is not asked again. It hands on the same earlier revision: from branch A to recorded
        // commit C, the undo returns to A, and the redo goes to C and can be undone to A once
        // more.
        self.registerUndo(
            [info, options, submoduleRepository, previousRevision](VLSubmodulesRepositoryCommands& again) {
                again.performUpdateSubmodule(info, options, submoduleRepository, previousRevision);
            });
        self.performSilently(
            std::make_shared<VLGitCheckoutSubmoduleRevisionAction>(self.repository(), own, previousRevision));
    }));
    setUndoActionName(QStringLiteral("Update Submodule"));
    performUndoableAction(action);
}
