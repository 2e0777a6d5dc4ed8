#include "VLGitCloneController.h"

#include "MainQueue.h"
#include "VLActionManager.h"
#include "VLAppErrors.h"
#include "VLCloneDirectoryManager.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitCancelCloneActivitiesAction.h"
#include "VLGitClearCloneActivitiesAction.h"
#include "VLGitCloneActivity.h"
#include "VLGitCloneDialogueViewController.h"
#include "VLGitCloneManager.h"
#include "VLGitCloneOptions.h"
#include "VLGitCloneRepositoryAction.h"
#include "VLGitCloneSVNRepositoryAction.h"
#include "VLGitRemoveCloneActivitiesAction.h"
#include "VLUserNotificationController.h"

#include <QFileInfo>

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
    // The folder chosen is offered again by the next dialogue's Choose… menu.
    VLCloneDirectoryManager().addRecentCloneDirectoryURL(
        QUrl::fromLocalFile(QFileInfo(destination.toLocalFile()).absolutePath()));
    std::shared_ptr<VLGitCloneRepositoryAction> action;
    if (dialogue.kind() == VLGitCloneDialogueViewController::Kind::SVN)
        action = std::make_shared<VLGitCloneSVNRepositoryAction>(connection, destination, dialogue.options());
    else
        action = std::make_shared<VLGitCloneRepositoryAction>(connection, destination, dialogue.options());
    performCloneAction(action, window);
}

void VLGitCloneController::performCloneAction(const std::shared_ptr<VLGitCloneRepositoryAction>& action,
                                              QWidget* window) const
{
    const QString remoteURL = action->remoteConnection()->remoteURL;
    const QUrl destination = action->destinationURL();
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

void VLGitCloneController::cancelCloneActivities(
    const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const
{
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitCancelCloneActivitiesAction>(activities));
}

void VLGitCloneController::removeCloneActivities(
    const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const
{
    VLActionManager::sharedManager().performAction(
        std::make_shared<VLGitRemoveCloneActivitiesAction>(activities));
}

void VLGitCloneController::clearFinishedCloneActivities() const
{
    VLActionManager::sharedManager().performAction(std::make_shared<VLGitClearCloneActivitiesAction>());
}

void VLGitCloneController::restartCloneActivity(const std::shared_ptr<VLGitCloneActivity>& activity,
                                                QWidget* window)
{
    if (!activity || activity->isActive())
        return;
    auto connection = std::make_shared<VLGitRemoteConnection>(activity->remoteURLString());
    if (activity->scmType() == qint64(VLGitRemoteSCMType::SVN))
        connection->scmType = VLGitRemoteSCMType::SVN;
    const QVariantMap options{
        {QLatin1String(VLGitCloneRepositoryOptionInitializeSubmodules), activity->initializesSubmodules()},
        {QLatin1String(VLGitCloneRepositoryOptionUseLFSClone), activity->usesLFSClone()}};
    const QUrl destination = activity->destinationURL();
    std::shared_ptr<VLGitCloneRepositoryAction> action;
    if (connection->isSVNSCMType())
        action = std::make_shared<VLGitCloneSVNRepositoryAction>(connection, destination, options);
    else
        action = std::make_shared<VLGitCloneRepositoryAction>(connection, destination, options);
    removeCloneActivities({activity});
    performCloneAction(action, window);
}
