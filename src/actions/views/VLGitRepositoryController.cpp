/*
 * Runs the commands that concern a repository as a whole: reloading it, and editing its
 * description, committer identity and signing. An edit usually starts in a sheet, whose submitted
 * values go into an action; the action is performed asynchronously, and its end comes back to a
 * controllerDidPerform method that presents the error. Undoable edits register their reverse
 * before they run, and that reverse registers the edit again, which gives redo. Closures that
 * outlast a call hold the controller weakly, so a finished command or a closed sheet may find it
 * gone.
 */
#include "VLGitRepositoryController.h"

#include "Assert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "VLActiveRepositoryController.h"
#include "VLDialogueWindowController.h"
#include "VLEditGitActorViewController.h"
#include "VLEditRepositoryDescriptionViewController.h"
#include "VLGitGPGConfig.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitReplacedDescription.h"
#include "VLGitRepository.h"
#include "VLGitRestoreRepositoryDescriptionAction.h"
#include "VLGitSetGPGSigningEnabledAction.h"
#include "VLGitSetRepositoryDescriptionAction.h"
#include "VLGitSetRepositoryUserAction.h"
#include "VLGitUser.h"
#include "VLRepositoryWindow.h"
#include "VLUserNotificationController.h"

#include <QDialog>

std::shared_ptr<VLGitRepositoryController>
VLGitRepositoryController::actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    // A new controller for each call, whereas sharedControllerForRepository() takes the one that
    // belongs to the active repository.
    return std::make_shared<VLGitRepositoryController>(repository);
}

std::shared_ptr<VLGitRepositoryController>
VLGitRepositoryController::sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    return VLActiveRepositoryController::sharedController()
        .activeRepositoryForRepository(repository)
        ->actionController<VLGitRepositoryController>();
}

std::shared_ptr<VLGitRepositoryController> VLGitRepositoryController::sharedRepositoryController()
{
    // Needs a controller that a shared_ptr already owns, so it must not be called from the
    // constructor. The cast is needed because shared_from_this() gives the base class.
    return std::static_pointer_cast<VLGitRepositoryController>(shared_from_this());
}

QWidget* VLGitRepositoryController::repositoryWindow() const
{
    return VLRepositoryWindowForRepository(repository());
}

void VLGitRepositoryController::reload()
{
    reloadWithOptions(VLGitReloadRepositoryOptionsAll);
}

// The completion handler runs after the reload's own error has been presented.
void VLGitRepositoryController::reloadWithOptions(qint64 options,
                                                  VLAction::CompletionHandler completionHandler)
{
    auto action = std::make_shared<VLGitReloadRepositoryAction>(repository());
    action->setOptions(options);
    performActionWithDidPerform(action,
                                &VLGitRepositoryController::controllerDidPerformReloadRepositoryAction,
                                std::move(completionHandler));
}

// Action is the concrete type, so didPerform can read the action's results without a cast. On
// completion didPerform runs first and presents any error, then the completion handler.
template <class Action>
void VLGitRepositoryController::performActionWithDidPerform(
    const std::shared_ptr<Action>& action, void (VLGitRepositoryController::*didPerform)(const Action&),
    VLAction::CompletionHandler completionHandler)
{
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(action, [weakSelf, action, didPerform,
                           completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        // Only didPerform needs the controller; the completion handler is called even when the
        // controller has gone, so a caller waiting for it still gets its answer.
        if (const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock()))
            (self.get()->*didPerform)(*action);
        if (completionHandler)
            completionHandler(error);
    });
}

void VLGitRepositoryController::performActionWithDidPerform(const std::shared_ptr<VLGitAction>& action)
{
    performActionWithDidPerform(action, &VLGitRepositoryController::controllerDidPerformAction);
}

// For an action that cannot be taken back. The earlier undo steps go before it starts, as they
// describe a repository that the action is about to change, and they stay gone even if it fails.
void VLGitRepositoryController::performActionWithoutUndo(const std::shared_ptr<VLGitAction>& action)
{
    if (auto* undo = undoController())
        undo->removeAllUndoActions();
    performActionWithDidPerform(action);
}

void VLGitRepositoryController::controllerDidPerformAction(const VLGitAction& action)
{
    // Presenting an error opens a window, which Qt allows on the main thread only.
    VL_ASSERT_MAIN_THREAD();
    if (action.error())
        presentError(action.error());
}

void VLGitRepositoryController::controllerDidPerformReloadRepositoryAction(
    const VLGitReloadRepositoryAction& reloadAction)
{
    controllerDidPerformAction(reloadAction);
}

void VLGitRepositoryController::editRepositoryDescription()
{
    editRepositoryDescriptionInWindow(repositoryWindow());
}

void VLGitRepositoryController::editRepositoryDescriptionInWindow(QWidget* window)
{
    // A sheet needs a window to attach to; with none open the edit is dropped without a message.
    if (!window)
        return;
    auto viewController = std::make_unique<VLEditRepositoryDescriptionViewController>();
    viewController->setRepository(repository());
    viewController->setUserDescription(repository()->userDescription());
    // Taken before ownership moves to the sheet. The closure may read the fields through it
    // because the sheet's controller is let go only later, from the main queue.
    VLEditRepositoryDescriptionViewController* dialogue = viewController.get();
    beginDialogueSheet(window, std::move(viewController), [dialogue](VLGitRepositoryController& self) {
        self.setRepositoryDescription(dialogue->userDescription());
    });
}

void VLGitRepositoryController::setRepositoryDescription(const std::optional<QString>& description)
{
    performSetRepositoryDescriptionAction(description);
}

// Undo calls restoreRepositoryDescription(), whose own undo calls this method again with the same
// description, so the two alternate for as long as the user undoes and redoes.
void VLGitRepositoryController::performSetRepositoryDescriptionAction(
    const std::optional<QString>& description)
{
    auto action = std::make_shared<VLGitSetRepositoryDescriptionAction>(repository());
    action->setRepositoryDescription(description);
    // Taken by the write itself on the repository's queue, which runs the undo after it: the
    // record's text would lose git's placeholder and whether there was a file at all.
    const auto replaced = std::make_shared<VLGitReplacedDescription>();
    // Still empty at this point: the action fills it when it writes, and the undo closure holds
    // the same object and reads it only when undo runs.
    action->setReplacedDescription(replaced);
    action->setUndoAction(registerUndoWithTarget(
        sharedRepositoryController(), [description, replaced](VLGitRepositoryController& controller) {
            controller.restoreRepositoryDescription(description, replaced);
        }));
    setUndoActionName(QStringLiteral("Edit User Description"));
    performActionWithDidPerform(action);
}

// Works from what the write found, not from a text, so it can bring back the state in which there
// was no description file.
void VLGitRepositoryController::restoreRepositoryDescription(
    const std::optional<QString>& description,
    const std::shared_ptr<const VLGitReplacedDescription>& replaced)
{
    auto action = std::make_shared<VLGitRestoreRepositoryDescriptionAction>(repository(), replaced);
    action->setUndoAction(registerUndoWithTarget(
        sharedRepositoryController(), [description](VLGitRepositoryController& controller) {
            // Redo writes the description anew and so takes a fresh copy of what it replaces.
            controller.performSetRepositoryDescriptionAction(description);
        }));
    performActionWithDidPerform(action);
}

void VLGitRepositoryController::editRepositoryUser()
{
    editRepositoryUserInWindow(repositoryWindow());
}

void VLGitRepositoryController::editRepositoryUserInWindow(QWidget* window)
{
    if (!window)
        return;
    auto viewController = std::make_unique<VLEditGitActorViewController>(repository());
    VLEditGitActorViewController* dialogue = viewController.get();
    beginDialogueSheet(window, std::move(viewController), [dialogue](VLGitRepositoryController& self) {
        self.setRepositoryUserName(dialogue->userName(), dialogue->userEmail());
    });
}

// Shows a dialogue again after a failure. The window may still carry the error's sheet, so the new
// one waits until that has finished; with no sheet attached it opens at once.
void VLGitRepositoryController::showAfterError(std::function<void(VLGitRepositoryController&)> show)
{
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    const auto reopen = [weakSelf, show = std::move(show)] {
        if (const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock()))
            show(*self);
    };
    // The finished signal comes while the old sheet is still closing, so the reopening is queued
    // on the main queue to run after it. The error dialog is also the connection's context: if it
    // is destroyed without finishing, nothing is shown.
    if (QDialog* error = KDAttachedSheet(repositoryWindow()))
        QObject::connect(
            error, &QDialog::finished, error, [reopen] { MainQueue::async(reopen); },
            Qt::SingleShotConnection);
    else
        reopen();
}

void VLGitRepositoryController::beginDialogueSheet(QWidget* window,
                                                   std::unique_ptr<VLDialogueViewController> viewController,
                                                   std::function<void(VLGitRepositoryController&)> submitted)
{
    // For dialogues where only a submit matters: any other response changes nothing.
    beginDialogueSheet(window, std::move(viewController),
                       [submitted = std::move(submitted)](VLGitRepositoryController& self, int response) {
                           if (response == VLDialogueWindowController::Submitted)
                               submitted(self);
                       });
}

void VLGitRepositoryController::beginDialogueSheet(
    QWidget* window, std::unique_ptr<VLDialogueViewController> viewController,
    std::function<void(VLGitRepositoryController&, int response)> ended)
{
    // The member keeps the sheet alive while it is open. There is one slot for all dialogues, so
    // starting another sheet replaces the controller held here.
    m_dialogueWindowController =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    // Serves only to tell later whether the member still holds this sheet; the closures do not
    // read through it.
    const VLDialogueWindowController* sheet = m_dialogueWindowController.get();
    m_dialogueWindowController->beginSheetModalForWindow(
        window, [weakSelf, sheet, ended = std::move(ended)](int response) {
            const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
            // The controller may be gone when the sheet ends: the dialogue then changes nothing.
            if (!self)
                return;
            ended(*self, response);
            // Dropped once its window has closed, unless another sheet took its place: a sheet
            // kept until the controllers' static destruction outlived the application's widgets.
            MainQueue::async([weakSelf, sheet] {
                const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
                if (self && self->m_dialogueWindowController.get() == sheet)
                    self->m_dialogueWindowController.reset();
            });
        });
}

// Keeps one commands object for each type. The first request makes it with the factory; later
// requests for that type get the same object, and their factory is not called.
VLGitRepositoryController::AreaCommands& VLGitRepositoryController::commandsOfType(std::type_index type,
                                                                                   CommandsFactory factory)
{
    // The map has no lock of its own, so it may be used from the main thread only.
    VL_ASSERT_MAIN_THREAD();
    auto& commands = m_commands[type];
    if (!commands)
        commands = factory(*this);
    return *commands;
}

void VLGitRepositoryController::setRepositoryUserName(const std::optional<QString>& userName,
                                                      const std::optional<QString>& userEmail)
{
    // No value for the key means that the key and the signing setting stay as they are. An empty
    // string would be different: it takes the key out.
    setRepositoryUserName(userName, userEmail, std::nullopt);
}

void VLGitRepositoryController::setRepositoryUserName(const std::optional<QString>& userName,
                                                      const std::optional<QString>& userEmail,
                                                      const std::optional<QString>& userGPGKey,
                                                      std::function<void()> onFailed,
                                                      std::function<void()> onSucceeded)
{
    // Only what this call sets is restored. A value that was not set before comes back empty,
    // which takes it out of the configuration again; so does the global one, which the record
    // holds when the repository has none of its own: written back, it would tie the repository
    // to the identity of the day.
    const auto user = repository()->user();
    const auto global = VLGitUser::globalUser();
    // Works out what undo has to write for one value. With a name of Ann here and Bob globally,
    // undo writes Ann back; with Bob in both places it gets an empty string, which removes the
    // repository's own entry so that the global one applies again.
    const auto previous = [&user, &global](const std::optional<QString>& given,
                                           QString (VLGitUser::*value)() const) -> std::optional<QString> {
        // A value the caller did not give stays unset here too, so undo leaves it alone.
        if (!given)
            return std::nullopt;
        const QString current = user ? (user.get()->*value)() : QString();
        return global && (global.get()->*value)() == current ? QString() : current;
    };
    // Git would sign a keyless identity's commits with the global key, or with whatever key its
    // address finds; undo turns signing back on, by the global setting when that is what signed.
    using GPGSigning = VLGitSetRepositoryUserAction::GPGSigning;
    const auto gpgConfig = repository()->gpgConfig();
    // True only when a key is given, is empty, and signing is on. A call that does not mention the
    // key, or that sets a real one, leaves the signing setting unchanged.
    const bool stopsSigning =
        userGPGKey && userGPGKey->isEmpty() && gpgConfig && gpgConfig->isSigningEnabled();
    const auto globalGPGConfig = VLGitGPGConfig::globalConfig();
    // Signing was on if this goes past the first case. If the global setting is on as well, undo
    // goes back to following it; if the global one is off, the repository had turned signing on
    // itself, so undo writes Enabled.
    const GPGSigning previousSigning = !stopsSigning ? GPGSigning::Unchanged
                                       : globalGPGConfig && globalGPGConfig->isSigningEnabled()
                                           ? GPGSigning::FollowsGlobalSetting
                                           : GPGSigning::Enabled;
    // The first set is what is written now, the second what undo writes. Taking the key out while
    // signing is on gives Disabled in the first, and FollowsGlobalSetting or Enabled in the
    // second.
    performSetRepositoryUserAction(
        {userName, userEmail, userGPGKey, stopsSigning ? GPGSigning::Disabled : GPGSigning::Unchanged},
        {previous(userName, &VLGitUser::name), previous(userEmail, &VLGitUser::email),
         previous(userGPGKey, &VLGitUser::gpgKeyFingerprint), previousSigning},
        std::move(onFailed), std::move(onSucceeded));
}

// Both sets are worked out once by the caller and only change places afterwards: undo performs the
// previous values with the new ones as their reverse, and redo swaps them back. The two callbacks
// belong to the first run and are not passed on to undo or redo.
void VLGitRepositoryController::performSetRepositoryUserAction(const RepositoryUserValues& values,
                                                               const RepositoryUserValues& previousValues,
                                                               std::function<void()> onFailed,
                                                               std::function<void()> onSucceeded)
{
    auto action = std::make_shared<VLGitSetRepositoryUserAction>(repository());
    action->setUserName(values.name);
    action->setUserEmail(values.email);
    action->setUserGPGKey(values.gpgKey);
    action->setGPGSigning(values.gpgSigning);
    // As with the description: undo and redo swap the two sets of values, whatever the record
    // holds when they run.
    action->setUndoAction(registerUndoWithTarget(
        sharedRepositoryController(), [values, previousValues](VLGitRepositoryController& controller) {
            controller.performSetRepositoryUserAction(previousValues, values);
        }));
    setUndoActionName(QStringLiteral("Edit Committer Identity"));
    // The didPerform method settles the undo step and presents the error before onFailed or
    // onSucceeded is called.
    performActionWithDidPerform(
        action, &VLGitRepositoryController::controllerDidPerformSetRepositoryUserAction,
        [onFailed = std::move(onFailed), onSucceeded = std::move(onSucceeded)](const ErrorPtr& error) {
            if (error && onFailed)
                onFailed();
            else if (!error && onSucceeded)
                onSucceeded();
        });
}

// Name and email are left alone. An empty fingerprint removes the key and, if signing was on,
// turns it off in the same undoable step.
void VLGitRepositoryController::setGPGKeyWithFingerprint(const QString& fingerprint,
                                                         std::function<void()> onFailed)
{
    setRepositoryUserName(std::nullopt, std::nullopt, fingerprint, std::move(onFailed));
}

// Unlike setting the key, this registers no undo step.
void VLGitRepositoryController::setGPGSigningEnabled(bool gpgSigningEnabled, std::function<void()> onFailed)
{
    auto action = std::make_shared<VLGitSetGPGSigningEnabledAction>(repository());
    action->setGPGSigningEnabled(gpgSigningEnabled);
    // The type is spelled out because the action's concrete class and the handler's parameter
    // differ, and the template could not deduce one Action from both.
    performActionWithDidPerform<VLGitAction>(action, &VLGitRepositoryController::controllerDidPerformAction,
                                             [onFailed = std::move(onFailed)](const ErrorPtr& error) {
                                                 if (error && onFailed)
                                                     onFailed();
                                             });
}

void VLGitRepositoryController::controllerDidPerformSetRepositoryUserAction(
    const VLGitSetRepositoryUserAction& action)
{
    // The undo step was registered before the action ran, so after a failure it has to go: it
    // would take back a change that was not made. This comes before the error is presented, so the
    // Edit menu is right while the message is up.
    invalidateUndoActionOfFailedAction(action);
    controllerDidPerformAction(action);
}

// The last parameter has no name because its values are not used: the notification carries only
// the three texts.
void VLGitRepositoryController::deliverUserNotificationWithTitle(const QString& title,
                                                                 const QString& subtitle,
                                                                 const QString& informativeText,
                                                                 const QVariantMap&)
{
    VLUserNotificationController::sharedController().postUserNotificationWithTitle(title, subtitle,
                                                                                   informativeText);
}
