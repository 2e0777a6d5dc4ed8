/*
 * Takes the making of a GPG key from the sheet to the configuration. The two entry points with a
 * sheet meet in createGPGKeyWithUsername, whose submitted sheet hands its password to
 * performCreateGPGKeyWithUsername; a caller that already has a password can start there. The rest
 * runs in callbacks: the key is made, its fingerprint is set on the repository or the global
 * identity, and controllerDidCreateRealKey reports the outcome. The one shared object holds a
 * single window and a single sheet, those of the latest request.
 */
#include "VLGPGController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGPGCreateRealKeyDialogueViewController.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitRepositoryController.h"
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
    createGPGKeyWithUsername(username, email, nullptr, window, std::move(completionHandler));
}

void VLGPGController::createRepositoryGPGKeyWithUsername(const QString& username, const QString& email,
                                                         const std::shared_ptr<VLGitRepository>& repository,
                                                         QWidget* window, CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    // Null must stop here even where the assertion lets it through: createGPGKeyWithUsername takes
    // a null repository to mean the global identity and would change that one's signing key.
    if (repository)
        createGPGKeyWithUsername(username, email, repository, window, std::move(completionHandler));
}

void VLGPGController::createGPGKeyWithUsername(const QString& username, const QString& email,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               QWidget* window, CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    m_window = window;
    auto viewController = std::make_unique<VLGPGCreateRealKeyDialogueViewController>(username, email);
    // Taken before the move empties the unique_ptr. The callback can still read the password
    // through it because releaseDialogue puts off the destruction.
    VLGPGCreateRealKeyDialogueViewController* dialogue = viewController.get();
    m_dialogueWindowController =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    m_dialogueWindowController->beginSheetModalForWindow(
        window, [this, dialogue, username, email, repository, completionHandler](int response) {
            if (response == VLDialogueWindowController::Submitted)
                performCreateGPGKeyWithUsername(username, email, dialogue->password(), repository,
                                                completionHandler);
            releaseDialogue(dialogue);
        });
}

void VLGPGController::releaseDialogue(VLDialogueViewController* dialogue)
{
    // After the sheet's own completion has returned, and only the dialogue that ended: a shared
    // controller outlives the application object, and its windows must not.
    MainQueue::async([this, dialogue] {
        // The pointer is only compared, not followed, as the dialogue may be gone by now; a sheet
        // opened in the meantime has a dialogue of its own and stays.
        if (m_dialogueWindowController && m_dialogueWindowController->dialogueViewController() == dialogue)
            m_dialogueWindowController.reset();
    });
}

void VLGPGController::performCreateGPGKeyWithUsername(const QString& username, const QString& email,
                                                      QByteArray password,
                                                      const std::shared_ptr<VLGitRepository>& repository,
                                                      CompletionHandler completionHandler)
{
    // The weak pointer keeps a pending key creation from holding the repository alive.
    // forRepository remembers that there was one, so an expired pointer is not taken for the
    // global identity; the key then exists but is set nowhere, and the handler still gets its
    // fingerprint.
    const std::weak_ptr<VLGitRepository> weakRepository = repository;
    VLGPGKeyManager::sharedManager().createRealGPGKey(
        username, email, std::move(password),
        [this, weakRepository, forRepository = bool(repository),
         completionHandler](const QString& fingerprint, const ErrorPtr& error) {
            if (error) {
                controllerDidCreateRealKey(QString(), error, completionHandler);
                return;
            }
            if (forRepository) {
                // The repository's controller shows its own failure and offers the undo step.
                if (const auto repository = weakRepository.lock())
                    VLGitRepositoryController::sharedControllerForRepository(repository)
                        ->setGPGKeyWithFingerprint(fingerprint);
                controllerDidCreateRealKey(fingerprint, nullptr, completionHandler);
                return;
            }
            // The identity keeps its name and e-mail; only the key is the new one.
            const auto user = VLGitUser::globalUser();
            VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(
                VLGitUserInfo(user ? user->name() : QString(), user ? user->email() : QString(), fingerprint),
                [this, fingerprint, completionHandler](const ErrorPtr& updateError) {
                    // If this write fails, the handler gets both the fingerprint and the error,
                    // since the key is already made; after a failed creation the fingerprint is
                    // empty.
                    controllerDidCreateRealKey(fingerprint, updateError, completionHandler);
                });
        });
}

void VLGPGController::controllerDidCreateRealKey(const QString& fingerprint, const ErrorPtr& error,
                                                 const CompletionHandler& completionHandler)
{
    // m_window is a QPointer, so it has turned null if the window was destroyed while the key was
    // being made.
    if (error)
        VLErrorController::sharedController().presentError(error, m_window);
    if (completionHandler)
        completionHandler(fingerprint, error);
}
