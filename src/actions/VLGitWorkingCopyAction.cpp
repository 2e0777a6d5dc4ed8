/*
 * Runs a working-copy change as a sequence of named steps around the subclass's main, each of
 * which hands control back through performNextAction. Steps may wait for git, for the user or for
 * a controller, so results that come back late are checked against the finished and aborted states
 * before they count. A failure of the main step can first put the stash back and only then abort
 * with the original error. Endings after a successful start meet in finalizeAction, which closes
 * the activity, notifies observers and calls the completion handler.
 */
#include "VLGitWorkingCopyAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLAppErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitPendingAutoStashes.h"
#include "VLGitRepository.h"
#include "VLGitWorkingCopyActivityManager.h"

#include <utility>

namespace {

// One factory shared by all actions, empty until one is installed. As a function-local static it
// is built on first use, whatever the start order of other globals.
VLGitWorkingCopyAction::SubmodulesControllerFactory& submodulesControllerFactory()
{
    static VLGitWorkingCopyAction::SubmodulesControllerFactory factory;
    return factory;
}

} // namespace

// The cast gives null for an action of another kind, so the answer for those is false.
bool VLGitWorkingCopyAction::hasPerformedMainAction(const VLGitAction& action)
{
    const auto* workingCopyAction = dynamic_cast<const VLGitWorkingCopyAction*>(&action);
    return workingCopyAction && workingCopyAction->hasPerformedMainAction();
}

// An action that has already created its controller keeps it; the new factory serves later
// requests.
void VLGitWorkingCopyAction::setAutoUpdateSubmodulesControllerFactory(SubmodulesControllerFactory factory)
{
    submodulesControllerFactory() = std::move(factory);
}

VLGitWorkingCopyAction::VLGitWorkingCopyAction(const std::shared_ptr<VLGitRepository>& repository)
    : VLGitAction(repository)
{
}

VLGitWorkingCopyAction::~VLGitWorkingCopyAction() = default;

// Created on first use with this action as its delegate. Code that only wants to know whether a
// stash was involved tests m_autoStashController instead, so that asking does not create one.
VLGitAutoStashController& VLGitWorkingCopyAction::autoStashController()
{
    if (!m_autoStashController) {
        m_autoStashController = std::make_shared<VLGitAutoStashController>(repository());
        m_autoStashController->setDelegate(this);
    }
    return *m_autoStashController;
}

// Kept after the first creation, so the step that records the submodules' state and the step that
// compares it later talk to the same controller. Without a factory the result is null, and the
// next call tries again.
VLGitAutoUpdateSubmodulesControlling* VLGitWorkingCopyAction::autoUpdateSubmodulesController()
{
    if (!m_autoUpdateSubmodulesController && submodulesControllerFactory())
        m_autoUpdateSubmodulesController = submodulesControllerFactory()(repository());
    return m_autoUpdateSubmodulesController.get();
}

void VLGitWorkingCopyAction::performActionWithCompletionHandler(CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    setCompletionHandler(std::move(completionHandler));
    // Refused before anything starts: no auto-stash question, no activity, nothing to finish. A
    // redo comes here with no menu item to have been off.
    if (ErrorPtr refusal; autovalidates() && !validate(&refusal)) {
        // A validation that refuses without giving a reason still ends with an error, so the
        // caller cannot take the refusal for a success.
        setError(refusal ? refusal : VLAppErrors::appValidationErrorWithMessage(std::nullopt));
        callCompletionHandler();
        markFinished();
        return;
    }
    // Must come before the progress is read below: it fills the sequence and rewinds it, so a
    // repeated run starts from the first step.
    actionWillStart();

    m_activityInfo.identifier = identifier();
    m_activityInfo.repositoryID = repository()->objectID();
    m_activityInfo.updateAction = m_updateAction;
    m_activityInfo.userInfo = m_userInfo;
    m_progressValue = m_actionSequencer.currentProgressValue();
    m_activityInfo.progress = std::make_shared<VLProgress>();
    m_activityInfo.progress->setMinValue(minProgressValue());
    m_activityInfo.progress->setMaxValue(maxProgressValue());
    m_activityInfo.progress->setValue(m_progressValue);

    ErrorPtr error;
    if (!VLGitWorkingCopyActivityManager::sharedManager()
             .createOrUpdateWorkingCopyActivityWithWorkingCopyActivityInfo(m_activityInfo, &error)) {
        // No activity, so nothing to finish: the action ends here with the refusal.
        setError(error);
        callCompletionHandler();
        markFinished();
        return;
    }
    // Lets publishProgress through from now on; messages set earlier were only stored. A failure
    // past this point leaves an activity to close, so it takes the failure hook and not the short
    // ending above.
    m_activityRegistered = true;
    if (const auto& objectContext = context(); objectContext && !objectContext->save(&error)) {
        actionDidFailWithError(error);
        return;
    }
    actionDidStart();
    performNextAction();
}

// Builds the steps only when the sequence is empty, so steps already there are kept. Their order
// matters: state is saved before main, and the stash goes back on after the submodules are
// updated. The default options, 1 | 4 = 5, give saveAutoStash, saveAutoUpdateSubmodules, main and
// applyAutoUpdateSubmodules; adding 2 makes 7 and appends applyAutoStash.
void VLGitWorkingCopyAction::actionWillStart()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_actionSequencer.actions().isEmpty()) {
        // The steps hold a plain pointer to the action, which is enough because the sequencer is
        // its member. The call through the method pointer is still virtual, so "main" runs the
        // subclass's main.
        const auto step = [this](void (VLGitWorkingCopyAction::*method)()) {
            return [this, method] { (this->*method)(); };
        };
        if (m_actionOptions & VLGitWorkingCopyActionOptionSaveAutoStash)
            m_actionSequencer.addActionWithName(QStringLiteral("saveAutoStash"),
                                                step(&VLGitWorkingCopyAction::saveAutoStash));
        if (m_actionOptions & VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
            m_actionSequencer.addActionWithName(QStringLiteral("saveAutoUpdateSubmodules"),
                                                step(&VLGitWorkingCopyAction::saveAutoUpdateSubmodules));
        m_actionSequencer.addActionWithName(QStringLiteral("main"), step(&VLGitWorkingCopyAction::main));
        if (m_actionOptions & VLGitWorkingCopyActionOptionAutoUpdateSubmodules)
            m_actionSequencer.addActionWithName(QStringLiteral("applyAutoUpdateSubmodules"),
                                                step(&VLGitWorkingCopyAction::applyAutoUpdateSubmodules));
        if (m_actionOptions & VLGitWorkingCopyActionOptionApplyAutoStash)
            m_actionSequencer.addActionWithName(QStringLiteral("applyAutoStash"),
                                                step(&VLGitWorkingCopyAction::applyAutoStash));
    }
    m_actionSequencer.rewind();
}

void VLGitWorkingCopyAction::actionDidStart()
{
    VL_ASSERT_MAIN_THREAD();
    m_executing = true;
    // Replaces the map used for registering the activity; performNextAction copies the new one
    // into the activity info.
    m_userInfo = {{QString::fromLatin1(VLGitUpdateStatusUserInfoActionKey), m_updateAction}};
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryWillUpdateWorkingCopyNotification),
                             m_userInfo);
}

// The hub between steps: publishes the progress reached so far, then starts the next step or, with
// none left, finishes. A step that never leads back here, or to a failure, leaves the action
// hanging with its activity open.
void VLGitWorkingCopyAction::performNextAction()
{
    VL_ASSERT_MAIN_THREAD();
    // Work that reports after a cancel finds the action ended.
    if (isFinished() || m_aborted)
        return;
    m_progressValue = m_actionSequencer.currentProgressValue();
    m_activityInfo.userInfo = m_userInfo;
    publishProgress();
    if (m_actionSequencer.isFinished())
        actionDidFinish();
    else
        m_actionSequencer.performNextAction();
}

void VLGitWorkingCopyAction::publishProgress()
{
    if (!m_activityRegistered)
        return;
    // A new object each time: the registry keeps the one last given, and output only grows.
    auto progress = std::make_shared<VLProgress>();
    progress->setMinValue(minProgressValue());
    progress->setMaxValue(maxProgressValue());
    progress->setValue(m_progressValue);
    if (!m_progressMessage.isEmpty())
        progress->appendOutputString(m_progressMessage);
    m_activityInfo.progress = progress;
    VLGitWorkingCopyActivityManager::sharedManager().updateProgress(progress, m_activityInfo.identifier);
}

// The message is stored even once the action has finished, but then no longer published, as its
// activity is closed by that time.
void VLGitWorkingCopyAction::setProgressMessage(const QString& message)
{
    m_progressMessage = message;
    if (!isFinished())
        publishProgress();
}

void VLGitWorkingCopyAction::cancel()
{
    if (!isCancellable())
        return;
    // An abort alone leaves the main step's git at work: a pull went on into the working copy
    // while the local changes stayed on the stash. Stopped, it fails as a main step does, and the
    // stash comes back before the action ends.
    if (!isFinished() && !m_aborted && cancelMainAction())
        return;
    // Reached when there was no main work to stop, for example while a question is open. For an
    // action that has already ended, abortWithError ignores the call.
    abortWithError(VLAppErrors::appCancellationError());
}

// The first abort wins: a later error, such as one from work still running after a cancel, does
// not replace it.
void VLGitWorkingCopyAction::abortWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    if (isFinished() || m_aborted)
        return;
    actionDidAbortWithError(error);
}

// Clears the flag through the reference, so a second answer to the same question returns false and
// cannot advance the sequence twice.
bool VLGitWorkingCopyAction::takeAnswer(bool& awaiting) const
{
    if (!awaiting || isFinished() || m_aborted)
        return false;
    awaiting = false;
    return true;
}

void VLGitWorkingCopyAction::saveAutoStash()
{
    // A weak pointer, so that a check still running does not keep the action alive.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    autoStashController().checkNeedsAutoStash([weakSelf](bool needsAutoStash, const ErrorPtr& error) {
        const auto self = std::static_pointer_cast<VLGitWorkingCopyAction>(weakSelf.lock());
        // An action cancelled during the check has already ended; going on would ask a question
        // nobody awaits.
        if (!self || self->isFinished() || self->m_aborted)
            return;
        if (error)
            self->abortWithError(error);
        else if (needsAutoStash)
            self->actionNeedsAutoStash();
        else
            self->performNextAction();
    });
}

void VLGitWorkingCopyAction::actionNeedsAutoStash()
{
    // Set before any answer, preset ones included, because both answer methods do nothing unless
    // the question is awaited.
    m_awaitingAutoStashAnswer = true;
    if (m_autoStashAnswer) {
        if (m_autoStashAnswer->savesStash)
            saveAutoStashWithMessage(m_autoStashAnswer->message, m_autoStashAnswer->reappliesChanges);
        else
            skipAutoStash();
        return;
    }
    // With nobody to ask, local changes are left where they are and the main step runs on top of
    // them.
    if (const auto delegate = m_delegate.lock())
        delegate->actionNeedsAutoStashChanges(*this);
    else
        skipAutoStash();
}

void VLGitWorkingCopyAction::saveAutoStashWithMessage(const QString& message, bool applyAfterMainAction)
{
    VL_ASSERT_MAIN_THREAD();
    if (!takeAnswer(m_awaitingAutoStashAnswer))
        return;
    // For a preset answer, message refers into m_autoStashAnswer itself. The new value is built
    // from a copy before it is assigned, so the reference still reads the same text below.
    m_autoStashAnswer = VLGitAutoStashAnswer{true, message, applyAfterMainAction};
    actionWillSaveAutoStash();
    // Must be set before the save starts, as autoStashControllerDidSaveStash reads it to decide
    // whether the stash is recorded for re-applying.
    m_appliesAutoStash = applyAfterMainAction;
    autoStashController().saveAutoStashWithUserMessage(message);
}

void VLGitWorkingCopyAction::skipAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    if (!takeAnswer(m_awaitingAutoStashAnswer))
        return;
    // Records that the question was answered, so autoStashAnswer() no longer comes back empty.
    m_autoStashAnswer = VLGitAutoStashAnswer{};
    performNextAction();
}

void VLGitWorkingCopyAction::saveAutoUpdateSubmodules()
{
    actionWillSaveAutoUpdateSubmodules();
    // The state has to be recorded before main changes the working copy, or the later step would
    // have nothing to compare with. The hook below follows at once and moves the sequence on.
    if (auto* controller = autoUpdateSubmodulesController())
        controller->beginAutoUpdateSubmodules();
    actionDidSaveAutoUpdateSubmodules();
}

void VLGitWorkingCopyAction::applyAutoUpdateSubmodules()
{
    auto* controller = autoUpdateSubmodulesController();
    if (!controller) {
        performNextAction();
        return;
    }
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    controller->endAutoUpdateSubmodules([weakSelf](const ErrorPtr& error) {
        const auto self = std::static_pointer_cast<VLGitWorkingCopyAction>(weakSelf.lock());
        if (!self || self->isFinished() || self->m_aborted)
            return;
        if (error) {
            // Failing to find out what changed fails the action, unlike a failed update of the
            // submodules, which is kept for finalizeAction to report.
            self->actionDidFailWithError(error);
            return;
        }
        // The rest runs from the main queue, and the action may end before its turn comes, so the
        // weak pointer and both states are checked again.
        MainQueue::async([weakSelf] {
            const auto self = std::static_pointer_cast<VLGitWorkingCopyAction>(weakSelf.lock());
            if (!self || self->isFinished() || self->m_aborted)
                return;
            if (self->autoUpdateSubmodulesController()->needsAutoUpdateSubmodules())
                self->actionNeedsAutoUpdateSubmodules();
            else
                self->performNextAction();
        });
    });
}

// Unlike the stash question, this one defaults to acting: without a delegate all changed
// submodules are updated.
void VLGitWorkingCopyAction::actionNeedsAutoUpdateSubmodules()
{
    m_awaitingAutoUpdateSubmodulesAnswer = true;
    if (const auto delegate = m_delegate.lock())
        delegate->actionNeedsAutoUpdateSubmodules(*this);
    else
        autoUpdateAllSubmodules();
}

void VLGitWorkingCopyAction::autoUpdateAllSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    if (!takeAnswer(m_awaitingAutoUpdateSubmodulesAnswer))
        return;
    actionWillApplyAutoUpdateSubmodules();
    // The action passes itself as the delegate; the sequence resumes from
    // autoUpdateSubmodulesControllerDidFinishUpdatingSubmodules.
    autoUpdateSubmodulesController()->autoUpdateSubmodules(*this);
}

void VLGitWorkingCopyAction::skipAutoUpdateSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    if (takeAnswer(m_awaitingAutoUpdateSubmodulesAnswer))
        performNextAction();
}

// Goes by the repository's list of pending stashes and not by m_appliesAutoStash, so this step can
// act even when this run saved no stash.
void VLGitWorkingCopyAction::applyAutoStash()
{
    // Also the stashes an earlier command left waiting for the process that this one ends.
    if (!VLGitPendingAutoStashes::commitHashes(*repository()).isEmpty()) {
        actionWillApplyAutoStash();
        autoStashController().applyAutoStash();
    } else {
        performNextAction();
    }
}

// Returns the error unchanged when it is null, when no stash controller was ever created or when
// no stash is left behind. Otherwise the copy keeps domain and code, so callers that recognise an
// error by them, as with a cancellation, still do.
ErrorPtr VLGitWorkingCopyAction::errorKeepingChangesInStash(const ErrorPtr& error, const ErrorPtr& applyError)
{
    if (!error || !m_autoStashController)
        return error;
    const std::optional<VLGitStashInfo> stash = m_autoStashController->stashLeftBehind();
    if (!stash)
        return error;
    // A stash without a message of its own is named by the last auto-stash message.
    const QString message =
        stash->message.isEmpty() ? m_autoStashController->lastAutoStashMessage() : stash->message;
    // The insert below overwrites a recovery suggestion the error already had. A conflicted stash
    // takes precedence over applyError, which takes precedence over the plain text. The
    // multi-argument arg() fills all places in one pass, so a "%2" inside the user's stash message
    // stays as typed.
    QVariantMap userInfo = error->userInfo();
    // Applied with conflicts, the stash is only a copy: applying it again would conflict once more.
    userInfo.insert(
        QString::fromLatin1(ErrorRecoverySuggestionKey),
        m_autoStashController->isStashLeftBehindAppliedWithConflicts()
            ? QStringLiteral("A copy of your local changes is kept in the stash “%1” (%2): drop it "
                             "once the conflicts are resolved.")
                  .arg(message, stash->refName)
        : applyError
            ? QStringLiteral("Your local changes could not be put back: %3\n\nThey are kept in the stash "
                             "“%1” (%2). Apply it from the list of stashes once the working copy is ready.")
                  .arg(message, stash->refName, applyError->localizedFailureReason())
            : QStringLiteral("Your local changes are kept in the stash “%1” (%2). Apply it from the "
                             "list of stashes once the working copy is ready.")
                  .arg(message, stash->refName));
    return Error::make(error->domain(), error->code(), userInfo);
}

std::function<void(const ErrorPtr&)> VLGitWorkingCopyAction::mainActionCompletionHandler()
{
    // Needs an action owned by a shared_ptr: shared_from_this throws otherwise, so this cannot be
    // called from a constructor.
    const std::weak_ptr<VLGitWorkingCopyAction> weakSelf =
        std::static_pointer_cast<VLGitWorkingCopyAction>(shared_from_this());
    return [weakSelf](const ErrorPtr& error) {
        // Moves to the main queue because the hooks assert the main thread, while the handler may
        // be called from elsewhere. The action is locked only there, and one gone by then is
        // skipped.
        MainQueue::async([weakSelf, error] {
            const auto action = weakSelf.lock();
            if (!action)
                return;
            if (error)
                action->actionDidFailToPerformMainActionWithError(error);
            else
                action->actionDidPerformMainAction();
        });
    };
}

void VLGitWorkingCopyAction::actionDidPerformMainAction()
{
    VL_ASSERT_MAIN_THREAD();
    // Set before the sequence moves on, so that an error from a later step can be told from a
    // failure of main itself.
    m_hasPerformedMainAction = true;
    performNextAction();
}

// Ends the sequence without performNextAction, so the remaining steps do not run. If the stash was
// to be re-applied and is still held, its apply is started here and the abort waits for the
// result; otherwise the abort comes at once, naming a stash left behind.
void VLGitWorkingCopyAction::actionDidFailToPerformMainActionWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // What the user asked to get back comes back also when the main step failed; at a stop it
    // waits for the process to end.
    if (m_appliesAutoStash && m_autoStashController && m_autoStashController->isAutoStashing() && error) {
        // Stored before the apply starts, because the controller's callbacks take it from here to
        // tell this case from the normal applyAutoStash step.
        m_mainActionError = error;
        actionWillApplyAutoStash();
        m_autoStashController->applyAutoStash();
        return;
    }
    abortWithError(errorKeepingChangesInStash(error));
}

void VLGitWorkingCopyAction::actionWillSaveAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Saving stash with changes…"));
}

// An override has to call this version or performNextAction itself, or the action stops after the
// stash is saved. The same holds for the other hooks that end a step.
void VLGitWorkingCopyAction::actionDidSaveAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Saved stash"));
    performNextAction();
}

void VLGitWorkingCopyAction::actionWillApplyAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Applying stashed changes…"));
}

void VLGitWorkingCopyAction::actionDidApplyAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    // The controller can report success without having applied anything, when a merge is still
    // open; the message then says that the stash is kept.
    setProgressMessage(autoStashController().isWaitingForProcessToEnd()
                           ? QStringLiteral("Kept stash until the merge ends")
                           : QStringLiteral("Applied stash"));
    performNextAction();
}

void VLGitWorkingCopyAction::actionWillSaveAutoUpdateSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Saving submodules state…"));
}

void VLGitWorkingCopyAction::actionDidSaveAutoUpdateSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Saved submodules state"));
    performNextAction();
}

void VLGitWorkingCopyAction::actionWillApplyAutoUpdateSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Auto-updating submodules…"));
}

void VLGitWorkingCopyAction::actionDidApplyAutoUpdateSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    setProgressMessage(QStringLiteral("Auto-updated submodules"));
    performNextAction();
}

void VLGitWorkingCopyAction::actionDidFailToApplyAutoUpdateSubmodulesWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // Kept instead of aborting, so the following steps still run, the re-applying of the stash
    // among them. finalizeAction hands it to the delegate.
    m_autoUpdateSubmodulesError = error;
    performNextAction();
}

void VLGitWorkingCopyAction::actionDidAbortWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    setError(error);
    setProgressMessage(QStringLiteral("Aborted"));
    // Set before the base class ends the action, as finalizeAction reads it to leave out a
    // submodule error. From here on late step results are dropped too.
    m_aborted = true;
    VLGitAction::actionDidAbortWithError(error);
}

void VLGitWorkingCopyAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    // Published before the base class takes over, since a message set on a finished action no
    // longer reaches the activity.
    setProgressMessage(QStringLiteral("Finished"));
    VLGitAction::actionDidFinish();
}

// Runs its body once, as markFinished at the end makes a repeated call return early. The last
// progress has to go out before the activity is closed, and the reload flags are set before the
// completion handler runs. The stored submodule error is cleared in any case but reported only if
// the action was not aborted and a delegate is still there.
void VLGitWorkingCopyAction::finalizeAction()
{
    VL_ASSERT_MAIN_THREAD();
    if (isFinished())
        return;
    // Cleared before the notification, so an observer asking isExecuting() gets false.
    m_executing = false;
    m_progressValue = m_actionSequencer.currentProgressValue();
    publishProgress();
    VLGitWorkingCopyActivityManager::sharedManager().finishWorkingCopyActivityWithWorkingCopyActivityInfo(
        m_activityInfo);
    postNotificationWithName(QString::fromLatin1(VLGitRepositoryDidUpdateWorkingCopyNotification));
    setNeedsReloadStashes(true);
    setNeedsReloadSubmodules(true);
    setNeedsReloadWorkingTreeStatus(true);
    // An abort's own error is the one the user reads.
    if (const ErrorPtr submodulesError = std::exchange(m_autoUpdateSubmodulesError, nullptr);
        submodulesError && !m_aborted)
        if (const auto delegate = this->delegate())
            delegate->actionDidFailToUpdateSubmodules(*this, submodulesError);
    callCompletionHandler();
    markFinished();
}

void VLGitWorkingCopyAction::autoStashControllerDidSaveStash(VLGitAutoStashController& controller)
{
    // A stash that is not to be re-applied, or a save that produced none, needs no entry in the
    // pending list.
    if (!m_appliesAutoStash || !controller.stashInfo()) {
        actionDidSaveAutoStash();
        return;
    }
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    // The main step waits until the hash is recorded. applyAutoStash looks only at that list, so
    // without the entry it would pass on and leave the changes in the stash.
    VLGitPendingAutoStashes::addCommitHash(*repository(), controller.stashInfo()->commitHash, [weakSelf] {
        const auto self = std::static_pointer_cast<VLGitWorkingCopyAction>(weakSelf.lock());
        if (self && !self->isFinished() && !self->m_aborted)
            self->actionDidSaveAutoStash();
    });
}

void VLGitWorkingCopyAction::autoStashControllerDidFailToSaveStash(VLGitAutoStashController&,
                                                                   const ErrorPtr& error)
{
    // Aborts before the main step, so the operation does not run over changes that could not be
    // stashed.
    abortWithError(error);
}

void VLGitWorkingCopyAction::autoStashControllerDidApplyStash(VLGitAutoStashController&)
{
    // Taking the error also clears it. If there is one, the apply belonged to a failed main step,
    // and the action still aborts with that failure although the changes are back.
    if (const ErrorPtr mainError = std::exchange(m_mainActionError, nullptr))
        abortWithError(errorKeepingChangesInStash(mainError));
    else
        actionDidApplyAutoStash();
}

void VLGitWorkingCopyAction::autoStashControllerDidFailToApplyStash(VLGitAutoStashController&,
                                                                    const ErrorPtr& error)
{
    // The main step's failure heads the alert; why the changes did not come back follows it.
    const ErrorPtr mainError = std::exchange(m_mainActionError, nullptr);
    // With no main error the apply's own error is the headline, so it is not passed a second time
    // as the reason.
    abortWithError(mainError ? errorKeepingChangesInStash(mainError, error)
                             : errorKeepingChangesInStash(error));
}

void VLGitWorkingCopyAction::autoUpdateSubmodulesControllerWillUpdateSubmodule(const QString& path)
{
    setProgressMessage(QStringLiteral("Updating submodule %1").arg(path));
}

// Only the output is used: the progress value counts whole steps and does not move with a single
// submodule. Empty output clears the message, and the progress then goes out without text.
void VLGitWorkingCopyAction::autoUpdateSubmodulesControllerDidUpdateProgressForSubmodule(
    const QString&, double, const QString& output)
{
    setProgressMessage(output);
}

void VLGitWorkingCopyAction::autoUpdateSubmodulesControllerDidUpdateSubmodule(const QString& path)
{
    setProgressMessage(QStringLiteral("Updated submodule %1").arg(path));
}

// Both branches lead back to performNextAction, so the sequence goes on whether or not the update
// worked.
void VLGitWorkingCopyAction::autoUpdateSubmodulesControllerDidFinishUpdatingSubmodules(const ErrorPtr& error)
{
    if (error)
        actionDidFailToApplyAutoUpdateSubmodulesWithError(error);
    else
        actionDidApplyAutoUpdateSubmodules();
}
