/*
 * Runs the public-key commands as actions and shows their dialogues and errors. createPublicKey
 * and deletePublicKey open a sheet through showDialogue, a submitted sheet leads to the matching
 * perform method, and the action's callback ends in an alert, a reload or both. Callbacks that can
 * arrive late hold a weak pointer to m_lifetime, which expires with the controller, and test it
 * before they touch any member.
 */
#include "VLServicePublicKeyController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLActionManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLLog.h"
#include "VLServiceAccount.h"
#include "VLServiceCreatePublicKeyAction.h"
#include "VLServiceDeletePublicKeyAction.h"
#include "VLServiceErrors.h"
#include "VLServiceReloadPublicKeysAction.h"
#include "VLServicesDeletePublicKeyViewController.h"
#include "VLServicesPublicKeyViewController.h"

#include <QMessageBox>

namespace {

// A write whose answer was lost may have happened: the page then shows what the service holds.
bool mayHaveBeenDone(const ErrorPtr& error)
{
    return VLServiceErrors::isServiceError(error, VLServiceErrorCode::VLServiceUnansweredWriteError);
}

} // namespace

VLServicePublicKeyController::VLServicePublicKeyController(std::shared_ptr<VLServiceAccount> account,
                                                           VLActionManager* actionManager)
    : m_serviceAccount(std::move(account))
    , m_actionManager(actionManager ? actionManager : &VLActionManager::sharedManager())
{
    // The methods below dereference the account without a test, so a non-null one is a
    // precondition.
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
}

VLServicePublicKeyController::~VLServicePublicKeyController() = default;

void VLServicePublicKeyController::presentError(const ErrorPtr& error) const
{
    // Null means success, so a callback may pass its result on untested.
    if (!error)
        return;
    // The window may never have been set or may have been destroyed since; the error then goes to
    // the log.
    if (m_window)
        VLErrorController::sharedController().presentError(error, m_window);
    else
        VLLog::write(VLLog::Category::Default, error->debugDescription());
}

void VLServicePublicKeyController::showDialogue(std::shared_ptr<VLDialogueWindowController> dialogue,
                                                std::function<void(int)> completion)
{
    m_dialogueWindowController = dialogue;
    dialogue->beginSheetModalForWindow(
        m_window, [this, lifetime = std::weak_ptr<int>(m_lifetime), dialogue, completion](int response) {
            if (lifetime.expired())
                return;
            // Released in a later turn of the main queue, not while the dialogue is still calling
            // this function. The comparison spares a newer dialogue that has taken the member's
            // place meanwhile.
            MainQueue::async([this, lifetime, dialogue] {
                if (!lifetime.expired() && m_dialogueWindowController == dialogue)
                    m_dialogueWindowController.reset();
            });
            // Reached only while the controller lives, so the completions passed in use this
            // without a lifetime test of their own.
            completion(response);
        });
}

void VLServicePublicKeyController::reload(std::function<void()> didEnd)
{
    // For an account marked for deletion nothing starts and didEnd is not called.
    if (m_serviceAccount->isMarkedForDeletion())
        return;
    // Each reload carries its number: with 1 and 2 under way, 1 ending last finds the counter at 2
    // and leaves m_lastReloadError alone.
    const quint64 reload = ++m_reloadsStarted;
    m_actionManager->performAction(std::make_shared<VLServiceReloadPublicKeysAction>(m_serviceAccount),
                                   [this, lifetime = std::weak_ptr<int>(m_lifetime), reload,
                                    didEnd = std::move(didEnd)](const ErrorPtr& error) {
                                       if (lifetime.expired())
                                           return;
                                       // An earlier reload ending after a later one does not overwrite how
                                       // the later one ended.
                                       if (reload == m_reloadsStarted)
                                           m_lastReloadError = error;
                                       // Called for an overtaken reload too, and after the error
                                       // is stored, so the handler can read lastReloadError().
                                       if (didEnd)
                                           didEnd();
                                   });
}

void VLServicePublicKeyController::presentErrorThenAskAgain(const ErrorPtr& error, const QString& name,
                                                            const QString& contents)
{
    VLErrorController& errors = VLErrorController::sharedController();
    // Without a window, or for an error that is not to be shown, there is no alert to wait for, so
    // the form does not come back.
    if (!m_window || !errors.shouldPresentError(error)) {
        presentError(error);
        return;
    }
    errors.presentError(error, m_window);
    // The alert just shown is taken from the end of the list. It is also the context object, so
    // the connection ends with it.
    if (QMessageBox* alert = errors.alerts().isEmpty() ? nullptr : errors.alerts().last())
        QObject::connect(alert, &QMessageBox::finished, alert,
                         [this, lifetime = std::weak_ptr<int>(m_lifetime), name, contents] {
                             // The form waits for a later turn of the main queue, after the
                             // alert's signal has been handled. Controller and window are tested
                             // only then, since either may have gone in between.
                             MainQueue::async([this, lifetime, name, contents] {
                                 if (!lifetime.expired() && m_window)
                                     createPublicKey(name, contents);
                             });
                         });
}

void VLServicePublicKeyController::createPublicKey(const QString& name, const QString& contents)
{
    if (m_serviceAccount->isMarkedForDeletion())
        return;
    auto viewController =
        std::make_unique<VLServicesPublicKeyViewController>(m_serviceAccount, name, contents);
    // Points into the view controller that the dialogue takes over. The callback in showDialogue
    // holds that dialogue, so the fields can still be read when the answer comes.
    auto* dialogue = viewController.get();
    showDialogue(VLDialogueWindowController::dialogueWithViewController(std::move(viewController)),
                 [this, dialogue](int response) {
                     if (response == VLDialogueWindowController::Submitted)
                         performCreatePublicKey(dialogue->servicePublicKeyName(),
                                                dialogue->servicePublicKeyContents());
                 });
}

void VLServicePublicKeyController::performCreatePublicKey(const QString& name, const QString& contents)
{
    // Three outcomes: success only reloads; a refusal shows the alert and then the form, without a
    // reload; a lost answer shows the alert and reloads, without the form.
    m_actionManager->performAction(
        std::make_shared<VLServiceCreatePublicKeyAction>(m_serviceAccount, name, contents),
        [this, lifetime = std::weak_ptr<int>(m_lifetime), name, contents](const ErrorPtr& error) {
            if (lifetime.expired())
                return;
            // A key that may have been added is looked for in the list rather than asked for again.
            if (error && !mayHaveBeenDone(error))
                presentErrorThenAskAgain(error, name, contents);
            else
                presentError(error);
            if (!error || mayHaveBeenDone(error))
                reload();
        });
}

void VLServicePublicKeyController::deletePublicKey(const std::shared_ptr<VLServicePublicKey>& key)
{
    VL_PARAMETER_ASSERT(key, "servicePublicKey");
    if (!key || m_serviceAccount->isMarkedForDeletion())
        return;
    // The callback's own copy of key keeps it alive while the sheet is open, whatever happens to
    // the account's list.
    showDialogue(VLDialogueWindowController::dialogueWithViewController(
                     std::make_unique<VLServicesDeletePublicKeyViewController>(*m_serviceAccount, *key)),
                 [this, key](int response) {
                     if (response == VLDialogueWindowController::Submitted)
                         performDeletePublicKey(key);
                 });
}

void VLServicePublicKeyController::performDeletePublicKey(const std::shared_ptr<VLServicePublicKey>& key)
{
    m_actionManager->performAction(std::make_shared<VLServiceDeletePublicKeyAction>(m_serviceAccount, key),
                                   [this, lifetime = std::weak_ptr<int>(m_lifetime)](const ErrorPtr& error) {
                                       if (lifetime.expired())
                                           return;
                                       // Nothing was typed that could be brought back, so a failed
                                       // delete only shows its error.
                                       presentError(error);
                                       if (!error || mayHaveBeenDone(error))
                                           reload();
                                   });
}
