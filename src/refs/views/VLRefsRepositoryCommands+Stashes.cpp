#include "VLRefsRepositoryCommands.h"

#include "VLGitUndoApplyStashAction.h"
#include "ZODivStashCommands.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLApplyStashViewController.h"
#include "VLDeleteStashesViewController.h"
#include "VLGitApplyStashAction.h"
#include "VLGitApplyStashActionValidator.h"
#include "VLGitApplyStashOperation.h"
#include "VLGitDeleteStashesAction.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitRestoreStashesAction.h"
#include "VLGitSaveStashAction.h"
#include "VLGitSaveStashActionValidator.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitStash.h"
#include "VLGitStashInfo.h"
#include "VLSaveStashViewController.h"
#include "VLUndoController.h"
#include "VLUndoLock.h"

namespace {

QString deleteStashesUndoName(qsizetype count)
{
    return count == 1 ? QStringLiteral("Delete Stash") : QStringLiteral("Delete Stashes");
}

} // namespace

void VLRefsRepositoryCommands::saveStash()
{
    // Quick actions and the toolbar's alternates come here with no menu item to have been off.
    if (ErrorPtr refusal; !VLGitSaveStashActionValidator(repository()).validateBefore(&refusal)) {
        presentError(refusal);
        return;
    }
    showSheet([this] { return std::make_unique<VLSaveStashViewController>(repository()); },
              [](VLRefsRepositoryCommands& self, VLSaveStashViewController& dialogue) {
                  self.saveStashWithMessage(dialogue.message(), dialogue.saveStashOptions());
              });
}

void VLRefsRepositoryCommands::saveStashWithMessage(const QString& message, unsigned options,
                                                    const QList<QByteArray>& paths)
{
    auto action = std::make_shared<VLGitSaveStashAction>(repository(), message, options, paths);
    // The stash to take back is known only once saved; until then the step does nothing.
    const auto created = std::make_shared<std::optional<VLGitStashInfo>>();
    action->setUndoAction(
        registerUndo([created, message, options, paths](VLRefsRepositoryCommands& commands) {
            if (*created)
                commands.undoSaveStash(**created, message, options, paths);
        }));
    setUndoActionName(QStringLiteral("Save Stash"));
    performUndoableAction(action, [action, created] { *created = action->createdStashInfo(); });
}

void VLRefsRepositoryCommands::undoSaveStash(const VLGitStashInfo& stashInfo, const QString& message,
                                             unsigned options, const QList<QByteArray>& paths)
{
    const auto redo = registerUndo([message, options, paths](VLRefsRepositoryCommands& commands) {
        commands.saveStashWithMessage(message, options, paths);
    });
    // Taking the stash back puts its changes where they were, staged ones staged, and keeps what
    // was staged since staged too.
    const auto action = std::make_shared<VLGitApplyStashAction>(
        repository(), stashInfo,
        VLGitApplyStashOptionRestoreIndex | VLGitApplyStashOptionDeleteStash |
            VLGitApplyStashOptionKeepStagedChanges |
            ((options & VLGitSaveStashOptionKeepIndex) ? VLGitApplyStashOptionSavedKeepingIndex : 0u));
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, redo, stashInfo, message, options, paths](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self || !error)
            return;
        // Nothing changed: a redo would stash whatever the files hold now.
        self->invalidateUndoAction(redo);
        if (error->domain() == QLatin1String(VLGitErrorDomain) &&
            error->code() == int(VLGitErrorCode::VLGitUnknownRevisionError)) {
            // Applied or deleted since: there is nothing left to bring back, now or later.
            self->presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Save Stash cannot be undone")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  QStringLiteral("The stash “%1” no longer exists: it was applied or deleted since it "
                                 "was saved, so there is nothing to bring back.")
                      .arg(stashInfo.storedMessage.isEmpty() ? stashInfo.message
                                                             : stashInfo.storedMessage)}}));
            return;
        }
        self->registerUndo([stashInfo, message, options, paths](VLRefsRepositoryCommands& commands) {
            commands.undoSaveStash(stashInfo, message, options, paths);
        });
        self->setUndoActionName(QStringLiteral("Save Stash"));
        self->presentError(VLGitErrors::undoRefusedByGitError(error, QStringLiteral("Save Stash")));
    });
}

void VLRefsRepositoryCommands::applyStash(const std::shared_ptr<VLGitStash>& stash)
{
    // Quick actions and a dropped stash come here with no menu item to have been off.
    if (ErrorPtr refusal; !VLGitApplyStashActionValidator(repository()).validateBefore(&refusal)) {
        presentError(refusal);
        return;
    }
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLApplyStashViewController>(repository());
            dialogue->setSelectedStash(stash);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLApplyStashViewController& dialogue) {
            if (const auto selected = dialogue.selectedStash())
                self.applyStashWithInfo(VLGitStashInfo::stashInfoWithStash(*selected),
                                        dialogue.applyStashOptions());
        });
}

// The undo step "Apply Stash" takes back exactly what the apply changed, as it recorded it. A
// conflicting apply keeps its step too: its undo waits until the conflicts are resolved.
void VLRefsRepositoryCommands::applyStashWithInfo(const VLGitStashInfo& stashInfo, unsigned options)
{
    const auto action = std::make_shared<VLGitApplyStashAction>(repository(), stashInfo, options);
    // What the apply changed is known once it ended: Undo stays off until then.
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    action->setUndoAction(registerUndo([stashInfo, options, action](VLRefsRepositoryCommands& commands) {
        if (action->appliedRecord())
            commands.undoApplyStash(stashInfo, options, *action->appliedRecord());
    }));
    setUndoActionName(QStringLiteral("Apply Stash"));
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, action, undoLock, stashInfo, options](const ErrorPtr& error) {
        undoLock->release();
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        // A failed apply changed nothing: it leaves no Undo that would do nothing.
        if (!action->appliedRecord() && action->undoAction())
            self->invalidateUndoAction(action->undoAction());
        const QString stash = stashInfo.storedMessage.isEmpty() ? stashInfo.message : stashInfo.storedMessage;
        // Dropped after it was chosen (in a terminal, say): no git spoke, and the stash's hash
        // alone said nothing of what happened.
        if (error && error->domain() == QLatin1String(VLGitErrorDomain) &&
            error->code() == int(VLGitErrorCode::VLGitUnknownRevisionError))
            self->presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Apply Stash changed nothing")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  QStringLiteral("The stash “%1” no longer exists: it was applied or deleted after it was "
                                 "chosen.")
                      .arg(stash)}}));
        else if (error)
            self->presentError(error);
        // The stop is no failure, but the working copy's badge alone does not say that the apply
        // stopped, where, or that the stash stays; asked to delete it, the user would take it for gone.
        else if (action->hasConflicts()) {
            QStringList files;
            if (action->appliedRecord())
                for (const QByteArray& path : action->appliedRecord()->conflictedFilePaths)
                    files.append(QString::fromUtf8(path));
            const QString where =
                files.isEmpty() ? QString()
                                : QStringLiteral(" Conflicting: %1.").arg(files.join(QStringLiteral(", ")));
            const bool deleting = options & VLGitApplyStashOptionDeleteStash;
            self->presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  deleting ? QStringLiteral("The stash was kept")
                           : QStringLiteral("Apply Stash stopped on conflicts")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  (deleting
                       ? QStringLiteral(
                             "The stash “%1” was applied with conflicts, so it was not deleted: it "
                             "still holds its changes.%2 Resolve the conflicts, then delete the "
                             "stash yourself.")
                       : QStringLiteral("The stash “%1” was applied with conflicts.%2 Resolve them in the "
                                        "working copy; the stash was kept."))
                      .arg(stash, where)}}));
        }
    });
}

void VLRefsRepositoryCommands::undoApplyStash(const VLGitStashInfo& stashInfo, unsigned options,
                                              const ZODivStashApplyRecord& record)
{
    const auto redo = registerUndo([stashInfo, options](VLRefsRepositoryCommands& commands) {
        // git applies no stash over unresolved conflicts: the redo waits, as it is, until they are gone.
        if (ErrorPtr refusal; !VLGitApplyStashActionValidator(commands.repository())
                                   .validateWorkingCopyHasNoUnresolvedConflicts(&refusal)) {
            if (VLUndoController* undo = commands.controller().undoController())
                undo->refuseRunningUndoAction();
            commands.presentError(refusal);
            return;
        }
        commands.applyStashWithInfo(stashInfo, options);
    });
    // A pop that stopped on conflicts left the stash where it was.
    const bool droppedStash =
        (options & VLGitApplyStashOptionDeleteStash) && record.conflictedFilePaths.isEmpty();
    const auto action =
        std::make_shared<VLGitUndoApplyStashAction>(repository(), record, stashInfo, droppedStash);
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, redo, stashInfo, options, record](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self || !error)
            return;
        // Refused (a file changed since, or conflicts are left): nothing changed, so the step stays
        // to be undone later.
        self->invalidateUndoAction(redo);
        self->registerUndo([stashInfo, options, record](VLRefsRepositoryCommands& commands) {
            commands.undoApplyStash(stashInfo, options, record);
        });
        self->setUndoActionName(QStringLiteral("Apply Stash"));
        self->presentError(error);
    });
}

void VLRefsRepositoryCommands::deleteStashes(const QList<std::shared_ptr<VLGitStash>>& stashes)
{
    if (stashes.isEmpty())
        return;
    QList<VLGitStashInfo> infos;
    for (const auto& stash : stashes)
        infos.append(VLGitStashInfo::stashInfoWithStash(*stash));
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLDeleteStashesViewController>();
            dialogue->setStashes(stashes);
            return dialogue;
        },
        [infos](VLRefsRepositoryCommands& self, VLDeleteStashesViewController&) {
            self.deleteStashesWithInfos(infos);
        });
}

void VLRefsRepositoryCommands::deleteStashesWithInfos(const QList<VLGitStashInfo>& stashInfos)
{
    auto action = std::make_shared<VLGitDeleteStashesAction>(repository(), stashInfos);
    // What the undo stores back: the stashes that were dropped, also when a later one failed.
    const auto deleted = std::make_shared<QList<VLGitStashInfo>>();
    action->setUndoAction(registerUndo(
        [deleted](VLRefsRepositoryCommands& commands) { commands.undoDeleteStashes(*deleted); }));
    setUndoActionName(deleteStashesUndoName(stashInfos.size()));
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, action, deleted](const ErrorPtr& error) {
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        *deleted = action->deletedStashInfos();
        if (deleted->isEmpty())
            self->invalidateUndoActionOfFailedAction(*action);
        if (error)
            self->presentError(error);
    });
}

void VLRefsRepositoryCommands::undoDeleteStashes(const QList<VLGitStashInfo>& stashInfos)
{
    // The redo deletes what came back; when nothing did, the step stays and offers no redo.
    const auto restored = std::make_shared<QList<VLGitStashInfo>>(stashInfos);
    registerUndo(
        [restored](VLRefsRepositoryCommands& commands) { commands.deleteStashesWithInfos(*restored); });
    const auto action = std::make_shared<VLGitRestoreStashesAction>(repository(), stashInfos);
    performAction(action, [weakSelf = weakController(), action, restored](const ErrorPtr& error) {
        const auto self = error ? lockCommands(weakSelf) : nullptr;
        if (!self)
            return;
        if (action->restoredStashInfos().isEmpty()) {
            self->controller().presentUndoStepRefusedByGit(error, deleteStashesUndoName(restored->size()));
            return;
        }
        *restored = action->restoredStashInfos();
        self->presentError(error);
    });
}
