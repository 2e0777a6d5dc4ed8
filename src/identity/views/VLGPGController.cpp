#include "VLGPGController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGPGCreateRealKeyDialogueViewController.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUser.h"
#include "VLGitUserInfo.h"

VLGPGController& VLGPGController::sharedController()
{
    static VLGPGController controller;
    return controller;
}

void VLGPGController::createGlobalGPGKeyWithUsername(const QString& username, const QString& email,
                                                     QWidget* window, CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    m_window = window;
    auto viewController = std::make_unique<VLGPGCreateRealKeyDialogueViewController>(username, email);
    VLGPGCreateRealKeyDialogueViewController* dialogue = viewController.get();
    m_dialogueWindowController =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    m_dialogueWindowController->beginSheetModalForWindow(
        window, [this, dialogue, username, email, completionHandler](int response) {
            if (response == VLDialogueWindowController::Submitted)
                performCreateGPGKeyWithUsername(username, email, dialogue->password(), completionHandler);
            releaseDialogue(dialogue);
        });
}

void VLGPGController::releaseDialogue(VLDialogueViewController* dialogue)
{
    // After the sheet's own completion has returned, and only the dialogue that ended: a shared
    // controller outlives the application object, and its windows must not.
    MainQueue::async([this, dialogue] {
        if (m_dialogueWindowController && m_dialogueWindowController->dialogueViewController() == dialogue)
            m_dialogueWindowController.reset();
    });
}

void VLGPGController::performCreateGPGKeyWithUsername(const QString& username, const QString& email,
                                                      QByteArray password,
                                                      CompletionHandler completionHandler)
{
    VLGPGKeyManager::sharedManager().createRealGPGKey(
        username, email, std::move(password),
        [this, completionHandler](const QString& fingerprint, const ErrorPtr& error) {
            if (error) {
                controllerDidCreateRealKey(QString(), error, completionHandler);
                return;
            }
            // The identity keeps its name and e-mail; only the key is the new one.
            const auto user = VLGitUser::globalUser();
            VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(
                VLGitUserInfo(user ? user->name() : QString(), user ? user->email() : QString(), fingerprint),
                [this, fingerprint, completionHandler](const ErrorPtr& updateError) {
                    controllerDidCreateRealKey(fingerprint, updateError, completionHandler);
                });
        });
}

void VLGPGController::controllerDidCreateRealKey(const QString& fingerprint, const ErrorPtr& error,
                                                 const CompletionHandler& completionHandler)
{
    if (error)
        VLErrorController::sharedController().presentError(error, m_window);
    if (completionHandler)
        completionHandler(fingerprint, error);
}
