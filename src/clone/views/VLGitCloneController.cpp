#include "VLGitCloneController.h"

#include "MainQueue.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitCloneDialogueViewController.h"
#include "VLGitCloneManager.h"
#include "VLGitCloneRepositoryAction.h"
#include "VLGitCloneSVNRepositoryAction.h"
#include "VLUserNotificationController.h"

VLGitCloneController& VLGitCloneController::sharedController()
{
    static VLGitCloneController* controller = new VLGitCloneController;
    return *controller;
}

void VLGitCloneController::cloneGitRepository(QWidget* window)
{
    showDialogue(
        std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::Git),
        window);
}

void VLGitCloneController::cloneSVNRepository(QWidget* window)
{
    showDialogue(
        std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::SVN),
        window);
}

void VLGitCloneController::cloneRepositoryAtURL(const QString& remoteURLString, QWidget* window)
{
    auto dialogue =
        std::make_unique<VLGitCloneDialogueViewController>(VLGitCloneDialogueViewController::Kind::Git);
    dialogue->setRemoteURLString(remoteURLString);
    showDialogue(std::move(dialogue), window);
}

void VLGitCloneController::cancelCloneWithUUID(const QString& uuid) const
{
    VLGitCloneManager().cancelCloneWithUUID(uuid);
}

VLGitCloneDialogueViewController* VLGitCloneController::dialogueViewController() const
{
    return m_dialogueWindowController ? static_cast<VLGitCloneDialogueViewController*>(
                                            m_dialogueWindowController->dialogueViewController())
                                      : nullptr;
}

void VLGitCloneController::showDialogue(std::unique_ptr<VLGitCloneDialogueViewController> dialogue,
                                        QWidget* window)
{
    // One clone dialogue at a time: a second request brings nothing new up over the first.
    if (m_dialogueWindowController)
        return;
    auto* shown = dialogue.get();
    m_dialogueWindowController = VLDialogueWindowController::dialogueWithViewController(std::move(dialogue));
    const QPointer<QWidget> parent(window);
    const auto completion = [this, shown, parent](int response) {
        if (response == VLDialogueWindowController::Submitted)
            performClone(*shown, parent);
        // After the sheet's own completion has returned: the dialogue is still in use until then.
        MainQueue::async([this, shown] {
            if (dialogueViewController() == shown)
                m_dialogueWindowController.reset();
        });
    };
    if (window)
        m_dialogueWindowController->beginSheetModalForWindow(window, completion);
    else
        completion(m_dialogueWindowController->runModal());
}

void VLGitCloneController::performClone(VLGitCloneDialogueViewController& dialogue, QWidget* window)
{
    const auto connection = dialogue.remoteConnection();
    const QUrl destination = dialogue.destinationURL();
    if (!connection || destination.isEmpty())
        return;
    std::shared_ptr<VLGitCloneRepositoryAction> action;
    if (dialogue.kind() == VLGitCloneDialogueViewController::Kind::SVN)
        action = std::make_shared<VLGitCloneSVNRepositoryAction>(connection, destination, dialogue.options());
    else
        action = std::make_shared<VLGitCloneRepositoryAction>(connection, destination, dialogue.options());
    const QString remoteURL = connection->remoteURL;
    VLActionManager::sharedManager().performAction(
        action, [remoteURL, destination, parent = QPointer<QWidget>(window)](const ErrorPtr& error) {
            if (error) {
                // The error controller keeps a cancellation to itself.
                if (parent)
                    VLErrorController::sharedController().presentError(error, parent);
                else
                    VLErrorController::sharedController().presentError(error);
                return;
            }
            const QUrl remote = QUrl(remoteURL).isValid() && !QUrl(remoteURL).scheme().isEmpty()
                                    ? QUrl(remoteURL)
                                    : QUrl::fromLocalFile(remoteURL);
            VLUserNotificationController::sharedController().postCloneFinishedUserNotificationRemoteURL(
                remote, destination);
        });
}
