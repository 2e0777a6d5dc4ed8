/*
 * Takes a repository action from request to follow-up. performAction locks undo if asked, fills in
 * missing delegates and hands the action to the shared action manager; when the action ends, the
 * caller's handler runs, then actionDidFinish starts the reload its flags ask for and unlocks
 * undo. The reload is itself an action sent along the same path. Questions and errors go to one
 * presenter shared by all controllers, while undo comes from the repository's active companion.
 * Callbacks hold the controller weakly, so it may go away while an action runs.
 */
#include "VLGitActionController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLActionManager.h"
#include "VLActiveRepositoryController.h"
#include "VLAppErrors.h"
#include "VLGitActionPresenting.h"
#include "VLGitErrors.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLLog.h"

#include <QDir>

namespace {

// Returns a reference so that setPresenter can replace the pointer in place. It is null until a
// presenter is installed, so callers check it before use.
std::shared_ptr<VLGitActionPresenting>& sharedPresenter()
{
    static std::shared_ptr<VLGitActionPresenting> presenter;
    return presenter;
}

// Turns the reference a delegate call receives back into shared ownership, from which the question
// handlers take their weak pointers. The action must be owned by a shared_ptr, or shared_from_this
// throws.
std::shared_ptr<VLGitWorkingCopyAction> sharedWorkingCopyAction(VLGitWorkingCopyAction& action)
{
    return std::static_pointer_cast<VLGitWorkingCopyAction>(action.shared_from_this());
}

} // namespace

VLGitActionController::VLGitActionController(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitController(repository)
{
}

VLGitActionController::~VLGitActionController() = default;

std::shared_ptr<VLGitActionController>
VLGitActionController::actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitActionController>(repository);
}

std::shared_ptr<VLGitActionController>
VLGitActionController::sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    // Goes through the registry so that callers for the same uuid get the same controller, whereas
    // actionControllerWithRepository makes a new one on every call.
    const auto activeRepository =
        VLActiveRepositoryController::sharedController().activeRepositoryForRepository(repository);
    return activeRepository ? activeRepository->actionController<VLGitActionController>() : nullptr;
}

void VLGitActionController::setPresenter(std::shared_ptr<VLGitActionPresenting> presenter)
{
    sharedPresenter() = std::move(presenter);
}

std::shared_ptr<VLGitActionPresenting> VLGitActionController::presenter()
{
    return sharedPresenter();
}

VLUndoController* VLGitActionController::undoController() const
{
    const auto repository = this->repository();
    if (!repository)
        return nullptr;
    // The pointer leads into the companion that the registry keeps alive. Fetch it anew for each
    // use, as it may dangle once removeActiveRepositoryForRepository has dropped the companion.
    return &VLActiveRepositoryController::sharedController()
                .activeRepositoryForRepository(repository)
                ->undoController();
}

void VLGitActionController::setUndoActionName(const QString& name) const
{
    if (auto* undo = undoController())
        undo->setUndoActionName(name);
}

void VLGitActionController::renameUndoAction(const std::shared_ptr<VLUndoAction>& undoAction,
                                            const QString& name) const
{
    if (auto* undo = undoController())
        undo->renameUndoAction(undoAction, name);
}

void VLGitActionController::invalidateUndoAction(const std::shared_ptr<VLUndoAction>& undoAction) const
{
    if (auto* undo = undoController())
        undo->invalidateUndoAction(undoAction);
}

void VLGitActionController::invalidateUndoActionOfFailedAction(const VLGitAction& action) const
{
    const auto& undoAction = action.undoAction();
    if (action.error() && undoAction && !undoAction->isRedoing())
        invalidateUndoAction(undoAction);
}

void VLGitActionController::retainDialogue(std::shared_ptr<QObject> dialogue)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(dialogue, "dialogue");
    if (dialogue)
        m_activeDialogues.push_back(std::move(dialogue));
}

void VLGitActionController::releaseDialogue(const QObject* dialogue)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(dialogue, "dialogue");
    // Matches by address alone and removes every entry for the dialogue, so one release undoes
    // repeated retains and an unknown pointer changes nothing. This may destroy the dialogue, so
    // the caller should not count on it afterwards.
    std::erase_if(m_activeDialogues, [dialogue](const auto& active) { return active.get() == dialogue; });
}

void VLGitActionController::performAction(const std::shared_ptr<VLGitAction>& action,
                                          VLAction::CompletionHandler completionHandler,
                                          VLAction::CompletionHandler reloadCompletionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(action, "action");
    if (!action)
        return;
    // The lock is taken under the action's identifier before the action is handed over, and
    // actionDidFinish releases it with the same identifier.
    if (action->needsLockUndo())
        if (auto* undo = undoController())
            undo->lock(action->identifier());
    // A delegate set by the caller is kept; otherwise this controller answers the action's stash
    // and submodule questions.
    if (const auto workingCopyAction = std::dynamic_pointer_cast<VLGitWorkingCopyAction>(action);
        workingCopyAction && !workingCopyAction->delegate())
        workingCopyAction->setDelegate(
            std::static_pointer_cast<VLGitWorkingCopyActionDelegate>(shared_from_this()));
    // A controller that takes user notifications takes those of every action it performs.
    if (!action->notificationDelegate())
        if (const auto delegate = std::dynamic_pointer_cast<VLActionNotificationDelegate>(shared_from_this()))
            action->setNotificationDelegate(delegate);
    // The handler holds the action strongly, because its flags are read after it ends, but the
    // controller only weakly. If the controller is gone by then, the caller's handler still runs
    // but no reload starts.
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    VLActionManager::sharedManager().performAction(
        action, [weakSelf, action, completionHandler = std::move(completionHandler),
                 reloadCompletionHandler = std::move(reloadCompletionHandler)](const ErrorPtr& error) {
            // Runs before the reload flags are read, so the caller's handler can still change what
            // gets reloaded.
            if (completionHandler)
                completionHandler(error);
            if (const auto self = weakSelf.lock())
                self->actionDidFinish(action, reloadCompletionHandler);
        });
}

void VLGitActionController::actionDidFinish(const std::shared_ptr<VLGitAction>& action,
                                            VLAction::CompletionHandler reloadCompletionHandler)
{
    const qint64 options = action->reloadOptions();
    // An action that needs branches and working tree status gives 2 | 64 = 66 and one reload for
    // both. Unlocking below does not wait for the reload's handler.
    if (options != 0)
        performReloadActionWithOptions(options, std::move(reloadCompletionHandler));
    if (action->needsLockUndo())
        if (auto* undo = undoController())
            undo->unlock(action->identifier());
}

void VLGitActionController::performReloadActionWithOptions(
    qint64 options, VLAction::CompletionHandler reloadCompletionHandler)
{
    // The reload comes back through actionDidFinish when it ends, so its own needs-reload flags
    // must stay clear; a set one would start another reload.
    const auto reloadAction = std::make_shared<VLGitReloadRepositoryAction>(repository());
    reloadAction->setOptions(options);
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    // The lock below succeeds while the handler runs, because the handler in performAction holds
    // the reload action strongly.
    const std::weak_ptr<VLGitReloadRepositoryAction> weakReload = reloadAction;
    performAction(reloadAction, [weakSelf, weakReload, reloadCompletionHandler](const ErrorPtr& error) {
        if (reloadCompletionHandler)
            reloadCompletionHandler(error);
        const auto self = weakSelf.lock();
        const auto reload = weakReload.lock();
        if (self && reload)
            self->controllerDidPerformReloadRepositoryAction(*reload);
    });
}

void VLGitActionController::controllerDidPerformReloadRepositoryAction(
    const VLGitReloadRepositoryAction& reloadAction)
{
    VL_ASSERT_MAIN_THREAD();
    // The caller's reload handler has already received this error; here it is also shown to the
    // user, unless isErrorShown filters it out.
    if (reloadAction.error())
        presentError(reloadAction.error());
}

bool VLGitActionController::isErrorShown(const Error& error)
{
    if (error.is(QString::fromLatin1(VLApplicationErrorDomain),
                 int(VLApplicationErrorCode::VLApplicationCancellationError)))
        return false;
    return !VLGitErrors::isGitParseError(error) && !VLGitErrors::isGitInvalidRepositoryError(error);
}

void VLGitActionController::presentError(const ErrorPtr& error) const
{
    // The filter comes before the presenter check, so an error that is not to be shown is not
    // logged here either.
    if (!error || !isErrorShown(*error))
        return;
    const auto presenter = sharedPresenter();
    if (!presenter) {
        VLLog::write(VLLog::Category::Default, error->debugDescription());
        return;
    }
    if (VLGitErrors::isGitErrorDomain(*error))
        presenter->presentGitError(repository(), error);
    else
        presenter->presentError(repository(), error);
}

void VLGitActionController::presentAbandonedAutoStashes()
{
    VL_ASSERT_MAIN_THREAD();
    const VLUndoController* undo = undoController();
    if (!repository() || (undo && undo->isLocked()))
        return;
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    VLGitAutoStashController::takeAbandonedAutoStashes(
        repository(), [weakSelf](const QList<VLGitStashInfo>& stashes, const ErrorPtr&) {
            const auto self = weakSelf.lock();
            // The lookup's error is ignored: only the list decides, and an empty one shows
            // nothing.
            if (!self || stashes.isEmpty())
                return;
            QStringList names;
            // A stash with message “Fix” and refName stash@{0} is listed as “Fix” (stash@{0}).
            // Both values go into one arg call, so a %2 inside a stash message stays plain text.
            for (const VLGitStashInfo& stash : stashes)
                names.append(QStringLiteral("“%1” (%2)").arg(stash.message, stash.refName));
            self->presentError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  QStringLiteral("Your local changes are still on the stash.")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  QStringLiteral("Velto saved them in the stash %1 and did not get to put them back. Apply it "
                                 "from the list of stashes once the working copy is ready.")
                      .arg(names.join(QStringLiteral(", ")))}}));
        });
}

void VLGitActionController::actionNeedsAutoStashChanges(VLGitWorkingCopyAction& action)
{
    const auto presenter = sharedPresenter();
    // Checked before the user default, so without a window the action is cancelled even if the
    // user always skips the auto-stash.
    if (!presenter || !presenter->hasRepositoryWindow(repository())) {
        action.cancel();
        return;
    }
    if (UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsAlwaysSkipAutoStash))) {
        action.skipAutoStash();
        return;
    }
    const bool canReapplyChanges = (action.actionOptions() & VLGitWorkingCopyActionOptionApplyAutoStash) != 0;
    // The open question does not keep the action alive, and an answer that arrives after the
    // action is gone is ignored.
    const std::weak_ptr<VLGitWorkingCopyAction> weakAction = sharedWorkingCopyAction(action);
    presenter->askToStashChanges(
        repository(), canReapplyChanges,
        [weakAction](int response, const QString& stashMessage, bool reappliesChanges) {
            const auto action = weakAction.lock();
            if (!action)
                return;
            // Submitted saves the stash and Cancelled cancels the whole action; Alternate, like
            // any other code, leaves the changes unstashed.
            if (response == VLGitActionPresenting::Submitted)
                action->saveAutoStashWithMessage(stashMessage, reappliesChanges);
            else if (response == VLGitActionPresenting::Cancelled)
                action->cancel();
            else
                action->skipAutoStash();
        });
}

void VLGitActionController::actionNeedsAutoUpdateSubmodules(VLGitWorkingCopyAction& action)
{
    const auto presenter = sharedPresenter();
    if (!presenter || !presenter->hasRepositoryWindow(repository())) {
        action.cancel();
        return;
    }
    if (UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsAlwaysAutoUpdateSubmodules))) {
        action.autoUpdateAllSubmodules();
        return;
    }
    // The question says what Update does: which submodules it checks out, which folders go to the
    // Trash (those of removed submodules that hold nothing of the user's).
    QStringList updatedPaths;
    QStringList trashedPaths;
    // Without a submodules controller both lists stay empty and the question is still asked.
    if (const VLGitAutoUpdateSubmodulesControlling* submodules = action.autoUpdateSubmodulesController()) {
        updatedPaths = submodules->updateableSubmodulePaths();
        const QDir workingTree(repository()->fileURL().toLocalFile());
        // Paths are shown relative to the working tree: with the tree at /work/app, a removed
        // submodule at /work/app/libs/zip is listed as libs/zip. One that holds local work is left
        // out of the list.
        for (const VLGitSubmoduleState& removed : submodules->deleteableSubmodules())
            if (!removed.holdsLocalWork())
                trashedPaths.append(workingTree.relativeFilePath(removed.absoluteFileURL.toLocalFile()));
    }
    const std::weak_ptr<VLGitWorkingCopyAction> weakAction = sharedWorkingCopyAction(action);
    presenter->askToUpdateSubmodules(repository(), updatedPaths, trashedPaths, [weakAction](int response) {
        const auto action = weakAction.lock();
        if (!action)
            return;
        // Unlike in the stash question, Cancelled here skips only the submodule update and does
        // not cancel the action.
        if (response != VLGitActionPresenting::Submitted) {
            action->skipAutoUpdateSubmodules();
            return;
        }
        action->autoUpdateAllSubmodules();
    });
}

// Only reports the error; it neither cancels the action nor gives it an answer.
void VLGitActionController::actionDidFailToUpdateSubmodules(VLGitWorkingCopyAction&, const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    presentError(error);
}
