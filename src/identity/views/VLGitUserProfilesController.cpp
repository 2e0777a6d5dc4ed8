/*
 * Runs the profile commands: it asks in a sheet on the given window, then hands the result to the
 * profile manager, or for an activation to the repository or the global configuration. Create is
 * the add command with an empty description, and add and edit share one dialogue slot,
 * m_dialogueWindowController, which is emptied on a later turn of the main queue. Outcomes of the
 * managers come back through presentingHandler, which shows an error before it calls the caller's
 * handler. A cancelled sheet ends the command without calling that handler.
 */
#include "VLGitUserProfilesController.h"

#include "Assert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitRepositoryController.h"
#include "VLGitUserInfo.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileDialogueViewController.h"
#include "VLGitUserProfileManager.h"

#include <QMessageBox>
#include <QPushButton>

VLGitUserProfilesController& VLGitUserProfilesController::sharedController()
{
    static VLGitUserProfilesController controller;
    return controller;
}

QList<std::shared_ptr<VLGitUserProfile>> VLGitUserProfilesController::allGitUserProfiles()
{
    // No main context and a fetch without a result both give an empty list, so callers can't tell
    // either from a store without profiles.
    const auto context = ManagedObjectContext::mainContext();
    if (!context)
        return {};
    return VLGitUserProfile::fetchAllGitUserProfiles(*context, nullptr)
        .value_or(QList<std::shared_ptr<VLGitUserProfile>>());
}

VLGitUserProfilesController::CompletionHandler
VLGitUserProfilesController::presentingHandler(QWidget* window, CompletionHandler completionHandler) const
{
    // The window is held weakly because the work may finish after it has closed. The error is then
    // not presented, but the caller's handler still gets it. The handler runs on success too, with
    // a null error.
    return [window = QPointer<QWidget>(window),
            completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
        if (error && window)
            VLErrorController::sharedController().presentError(error, window);
        if (completionHandler)
            completionHandler(error);
    };
}

void VLGitUserProfilesController::createGitUserProfile(QWidget* window, CompletionHandler completionHandler)
{
    // The empty description has no name, which is what selects Mode::Create in the method called
    // here.
    addGitUserProfileWithDescription({}, window, std::move(completionHandler));
}

void VLGitUserProfilesController::addGitUserProfileWithDescription(
    const VLGitUserProfileDescription& description, QWidget* window, CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    // The name alone decides the mode: a description with only an e-mail or a title still opens as
    // Create, with its values passed along.
    const bool isPrepared = !description.name.isEmpty();
    auto viewController = std::make_unique<VLGitUserProfileDialogueViewController>(
        isPrepared ? VLGitUserProfileDialogueViewController::Mode::Add
                   : VLGitUserProfileDialogueViewController::Mode::Create,
        allGitUserProfiles(), nullptr, description);
    // A plain pointer, taken before ownership moves to the window controller. It stays usable in
    // the completion below because the slot keeps that controller until the queued release.
    auto* dialogue = viewController.get();
    m_dialogueWindowController =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    m_dialogueWindowController->beginSheetModalForWindow(
        window, [this, dialogue, window = QPointer<QWidget>(window), completionHandler](int response) {
            // Only queues the release, so the dialogue can still be asked for its description
            // further down. Being first, it also covers the cancelled case.
            releaseDialogue(dialogue);
            if (response != VLDialogueWindowController::Submitted)
                return;
            VLGitUserProfileManager::sharedManager().createGitUserProfile(
                dialogue->userProfileDescription(), presentingHandler(window, completionHandler));
        });
}

void VLGitUserProfilesController::releaseDialogue(VLDialogueViewController* dialogue)
{
    // After the sheet's own completion has returned, and only the dialogue that ended: this shared
    // controller outlives the application object, and its windows must not.
    MainQueue::async([this, dialogue] {
        // The pointer is compared and not followed. If another sheet was opened before this ran,
        // the slot holds that one and it must stay; resetting without the comparison would close
        // the new sheet under the user.
        if (m_dialogueWindowController && m_dialogueWindowController->dialogueViewController() == dialogue)
            m_dialogueWindowController.reset();
    });
}

void VLGitUserProfilesController::editGitUserProfile(const std::shared_ptr<VLGitUserProfile>& profile,
                                                     QWidget* window, CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(profile, "profile");
    // Returns without calling the completion handler, so a caller must not wait for one after
    // passing null.
    if (!profile)
        return;
    auto viewController = std::make_unique<VLGitUserProfileDialogueViewController>(
        VLGitUserProfileDialogueViewController::Mode::Update, allGitUserProfiles(), profile);
    auto* dialogue = viewController.get();
    m_dialogueWindowController =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    // The completion carries the profile's object ID instead of the profile, and the manager is
    // told by ID which one to update with the values read from the dialogue.
    m_dialogueWindowController->beginSheetModalForWindow(
        window, [this, dialogue, profileID = profile->objectID(), window = QPointer<QWidget>(window),
                 completionHandler](int response) {
            releaseDialogue(dialogue);
            if (response != VLDialogueWindowController::Submitted)
                return;
            VLGitUserProfileManager::sharedManager().updateGitUserProfile(
                profileID, dialogue->userProfileDescription(), presentingHandler(window, completionHandler));
        });
}

void VLGitUserProfilesController::deleteGitUserProfile(const std::shared_ptr<VLGitUserProfile>& profile,
                                                       QWidget* window, CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(profile, "profile");
    if (!profile)
        return;
    // The box is made on the heap because the sheet outlasts this method. Its parent is the
    // window, and the completion below disposes of it.
    auto* alert = new QMessageBox(QMessageBox::Warning, QObject::tr("Delete User Profile"),
                                  QObject::tr("Delete User Profile"), QMessageBox::NoButton, window);
    alert->setObjectName(QStringLiteral("deleteUserProfileAlert"));
    alert->setInformativeText(
        QObject::tr("The user profile “%1” will be deleted. This action does not affect the git config.")
            .arg(profile->title()));
    QPushButton* deleteButton = alert->addButton(QObject::tr("Delete"), QMessageBox::DestructiveRole);
    // As the only button with the reject role it is also what Escape presses, so dismissing the
    // box deletes nothing.
    alert->addButton(QObject::tr("Cancel"), QMessageBox::RejectRole);
    KDBeginSheet(alert, window,
                 [this, alert, deleteButton, profileID = profile->objectID(),
                  window = QPointer<QWidget>(window), completionHandler](int) {
                     // With custom buttons the integer result of a message box has no documented
                     // meaning, so the clicked button is compared instead. It is read before the
                     // box is given up for deletion.
                     const bool deletes = alert->clickedButton() == deleteButton;
                     alert->deleteLater();
                     if (deletes)
                         VLGitUserProfileManager::sharedManager().deleteGitUserProfile(
                             profileID, presentingHandler(window, completionHandler));
                 });
}

void VLGitUserProfilesController::activateGitUserProfile(const std::shared_ptr<VLGitUserProfile>& profile,
                                                         const std::shared_ptr<VLGitRepository>& repository,
                                                         QWidget* window, CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(profile, "profile");
    if (!profile)
        return;
    // An empty key removes the one set before, so that the profile signs as it says.
    if (repository) {
        VLGitRepositoryController::sharedControllerForRepository(repository)
            ->setRepositoryUserName(profile->name(), profile->email(), profile->gpgKeyFingerprint());
        // This branch reports success as soon as the call above returns and presents nothing on
        // the window. The global branch answers when its update has finished, through
        // presentingHandler.
        if (completionHandler)
            completionHandler(nullptr);
        return;
    }
    VLGitGlobalConfigManager::sharedManager().updateGlobalUserWithUserInfo(
        VLGitUserInfo(profile->name(), profile->email(), profile->gpgKeyFingerprint()),
        presentingHandler(window, std::move(completionHandler)));
}

void VLGitUserProfilesController::manageUserProfiles()
{
    // Does nothing until a handler has been installed.
    if (m_manageUserProfilesHandler)
        m_manageUserProfilesHandler();
}
