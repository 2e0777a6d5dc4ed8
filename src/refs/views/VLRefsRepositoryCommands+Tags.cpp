/*
 * Creates, deletes and restores tags, each as an undoable step, and opens the signature popover. A
 * sheet collects the input and its submit handler passes plain values to the method that runs the
 * git action. Undo and redo handlers call one another through the VLGitTagInfo they captured, so
 * the recorded infos link a deletion to its restoration. Results known only once an action has
 * ended travel through shared pointers, which the handler registered beforehand reads when it
 * runs.
 */
#include "VLRefsRepositoryCommands.h"

#include "Assert.h"
#include "VLCreateTagViewController.h"
#include "VLDeleteTagsViewController.h"
#include "VLGitCreateTagAction.h"
#include "VLGitDeleteTagsAction.h"
#include "VLGitRestoreTagsAction.h"
#include "VLGitTag.h"
#include "VLGitTagInfo.h"
#include "VLUndoLock.h"
#include "VLTagSignaturePopoverPresenter.h"

#include <QWidget>

namespace {

// One tag gives "Delete Tag", three give "Delete 3 Tags". The refusal message in undoDeleteTags
// uses it too, so both name the step alike.
QString deleteTagsUndoName(qsizetype count)
{
    return count == 1 ? QStringLiteral("Delete Tag") : QStringLiteral("Delete %1 Tags").arg(count);
}

} // namespace

void VLRefsRepositoryCommands::createNewTagFromRevision(const QString& revision)
{
    // Empty values leave the sheet blank: showCreateTagSheet skips an empty revision or
    // fingerprint, so the dialogue's own defaults stand.
    showCreateTagSheet(revision, {}, {}, {});
}

void VLRefsRepositoryCommands::showCreateTagSheet(const QString& revision, const QString& name,
                                                  const QString& message, const QString& gpgKeyFingerprint)
{
    // The first lambda captures the parameters by reference, so it may run only before this method
    // returns. The second captures nothing and reads everything from the dialogue.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCreateTagViewController>(repository());
            if (!revision.isEmpty())
                dialogue->setStartingRevision(revision);
            dialogue->setRefName(name);
            dialogue->setMessage(message);
            if (!gpgKeyFingerprint.isEmpty())
                dialogue->setGPGKeyFingerprint(gpgKeyFingerprint);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLCreateTagViewController& dialogue) {
            // Read into locals so that giveBack can hold copies and needs no dialogue when it
            // runs, which may be after a slow signing.
            const QString name = dialogue.refName();
            const QString revision = dialogue.startingRevision();
            const QString message = dialogue.message();
            const QString fingerprint = dialogue.gpgKeyFingerprint();
            // gpg refusing to sign, or git the name, should not cost the user what they typed.
            const auto giveBack = [weak = self.weakController(), name, revision, message, fingerprint] {
                // The weak controller is locked only when the failure arrives; if it is gone by
                // then, no sheet is shown.
                if (const auto commands = lockCommands(weak))
                    commands->showAfterError([=](VLRefsRepositoryCommands& again) {
                        // The reopened sheet submits through the same handler, so another failure
                        // gives the input back again.
                        again.showCreateTagSheet(revision, name, message, fingerprint);
                    });
            };
            self.createTagWithName(name, revision, message, dialogue.signsTag(), fingerprint, giveBack);
        });
}

void VLRefsRepositoryCommands::createTagWithName(const QString& name, const QString& startingRevision,
                                                 const QString& message, bool signsTag,
                                                 const QString& gpgKeyFingerprint, std::function<void()> onFailed)
{
    auto action = std::make_shared<VLGitCreateTagAction>(repository(), name, startingRevision, message,
                                                         signsTag, gpgKeyFingerprint);
    // The tag to take back is known only once made (signing may take its time): Undo stays off
    // until then.
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    // Shared by the undo handler, registered before the tag exists, and the completion, which
    // fills it. While it is empty the undo handler does nothing.
    const auto created = std::make_shared<std::optional<VLGitTagInfo>>();
    action->setUndoAction(registerUndo([created](VLRefsRepositoryCommands& commands) {
        if (*created)
            commands.undoCreateTag(**created);
    }));
    setUndoActionName(QStringLiteral("Create Tag"));
    performUndoableAction(
        action,
        [action, created, undoLock] {
            *created = action->createdTagInfo();
            // Released only after the info is stored, so an undo that this lets through finds the
            // tag to take back.
            undoLock->release();
        },
        [undoLock, onFailed = std::move(onFailed)] {
            // Failure has to release the lock as well, and does so before onFailed, which may open
            // the sheet again.
            undoLock->release();
            if (onFailed)
                onFailed();
        });
}

// Undo and redo form a cycle: this deletes the tag, the redo restores it from the same info, and
// undoing that redo comes back here.
void VLRefsRepositoryCommands::undoCreateTag(const VLGitTagInfo& tagInfo)
{
    const auto action = std::make_shared<VLGitDeleteTagsAction>(repository(), QList<VLGitTagInfo>{tagInfo});
    // The redo brings back the very tag object, so a signed tag comes back signed.
    action->setUndoAction(registerUndo([tagInfo](VLRefsRepositoryCommands& commands) {
        const auto restore =
            std::make_shared<VLGitRestoreTagsAction>(commands.repository(), QList<VLGitTagInfo>{tagInfo});
        // Registered from inside the redo, on the commands object handed to it, so that the
        // restored tag can be undone in turn.
        restore->setUndoAction(commands.registerUndo(
            [tagInfo](VLRefsRepositoryCommands& undo) { undo.undoCreateTag(tagInfo); }));
        commands.performUndoableAction(restore);
    }));
    // Only while the tag still names what was created: a tag made anew under that name stays.
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::deleteTags(const QList<std::shared_ptr<VLGitTag>>& tags)
{
    // An empty selection ends here, as deleteTagsWithInfos asserts that it gets at least one info.
    if (tags.isEmpty())
        return;
    QList<VLGitTagInfo> infos;
    QStringList names;
    // The infos are taken before the sheet opens, so the deletion works from the tags as they were
    // when the user was asked. Each pointer is dereferenced, so the list must hold no null.
    for (const auto& tag : tags) {
        infos.append(VLGitTagInfo::tagInfoWithTag(*tag));
        names.append(tag->refName());
    }
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLDeleteTagsViewController>();
            dialogue->setTagNames(names);
            dialogue->askRemotes(repository());
            return dialogue;
        },
        [infos](VLRefsRepositoryCommands& self, VLDeleteTagsViewController&) {
            self.deleteTagsWithInfos(infos);
        });
}

void VLRefsRepositoryCommands::deleteTagsWithInfos(const QList<VLGitTagInfo>& tagInfos)
{
    // The redo in undoDeleteTags arrives here too, without a sheet, and its list must not be empty
    // either.
    VL_PARAMETER_ASSERT(!tagInfos.isEmpty(), "tagInfos");
    const auto action = std::make_shared<VLGitDeleteTagsAction>(repository(), tagInfos);
    action->setUndoAction(
        registerUndo([tagInfos](VLRefsRepositoryCommands& commands) { commands.undoDeleteTags(tagInfos); }));
    setUndoActionName(deleteTagsUndoName(tagInfos.size()));
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::undoDeleteTags(const QList<VLGitTagInfo>& tagInfos)
{
    // The redo deletes what came back, never a tag of the same name the user made meanwhile.
    const auto restored = std::make_shared<QList<VLGitTagInfo>>(tagInfos);
    // Registered before the restoration has ended, so the handler reads the shared list when it
    // runs and sees what the completion below removed from it.
    registerUndo([restored](VLRefsRepositoryCommands& commands) { commands.deleteTagsWithInfos(*restored); });
    // A tag that cannot come back (one of its name was made meanwhile) is reported; when none came
    // back, the step stays.
    const auto action = std::make_shared<VLGitRestoreTagsAction>(repository(), tagInfos);
    performAction(action, [weakSelf = weakController(), action, restored](const ErrorPtr& error) {
        // Success needs no further work: self stays null and the redo list remains whole. Only an
        // error leads on to the checks below.
        const auto self = error ? lockCommands(weakSelf) : nullptr;
        if (!self)
            return;
        // Tested before the list is trimmed, so the step's name still counts every tag that was
        // asked for.
        if (action->restoredTagNames().isEmpty()) {
            self->controller().presentUndoStepRefusedByGit(error, deleteTagsUndoName(restored->size()));
            return;
        }
        // Partial success: of v1, v2 and v3 with v2 refused, the list keeps v1 and v3, and the
        // redo deletes just those two.
        restored->removeIf(
            [&](const VLGitTagInfo& info) { return !action->restoredTagNames().contains(info.name); });
        self->presentError(error);
    });
}

void VLRefsRepositoryCommands::verifyTag(const std::shared_ptr<VLGitTag>& tag)
{
    QWidget* window = repositoryWindow();
    if (!window || !tag)
        return;
    // Asked from the window's menu, which names no row: the popover hangs from the top of the window.
    auto* presenter =
        window->findChild<VLTagSignaturePopoverPresenter*>(QString(), Qt::FindDirectChildrenOnly);
    // The presenter becomes a child of the window, so the next call finds and reuses it and it
    // goes when the window does.
    if (!presenter)
        presenter = new VLTagSignaturePopoverPresenter(window);
    // The anchor is a single pixel in the middle of the top edge: a window 1000 wide gives x =
    // 500, y = 0.
    presenter->showSignatureOfTag(repository(), tag->refName(), QRect(window->width() / 2, 0, 1, 1), *window);
}
