/*
 * Runs the reload and description actions of one repository and presents their errors. Each
 * command builds an action, passes it to performAction and gets the result in a completion
 * handler. That handler holds the controller weakly, so a running command does not keep it alive,
 * and the action strongly, so its error can still be read. The description dialogue ends in the
 * same command that callers can use directly.
 */
#include "VLGitRepositoryController.h"

#include "Assert.h"
#include "VLActiveRepositoryController.h"
#include "VLDialogueWindowController.h"
#include "VLEditRepositoryDescriptionViewController.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitSetRepositoryDescriptionAction.h"
#include "VLRepositoryWindow.h"

// Makes a new controller at each call; callers that want the common one use
// sharedControllerForRepository.
std::shared_ptr<VLGitRepositoryController>
VLGitRepositoryController::actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLGitRepositoryController>(repository);
}

// The active repository holds the controller for this class, so repeated calls give the same
// object. The repository must not be null.
std::shared_ptr<VLGitRepositoryController>
VLGitRepositoryController::sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    return VLActiveRepositoryController::sharedController()
        .activeRepositoryForRepository(repository)
        ->actionController<VLGitRepositoryController>();
}

QWidget* VLGitRepositoryController::repositoryWindow() const
{
    return VLRepositoryWindowForRepository(repository());
}

void VLGitRepositoryController::reload()
{
    reloadWithOptions(VLGitReloadRepositoryOptionsAll);
}

void VLGitRepositoryController::reloadWithOptions(qint64 options,
                                                  VLAction::CompletionHandler completionHandler)
{
    auto action = std::make_shared<VLGitReloadRepositoryAction>(repository());
    action->setOptions(options);
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(
        action, [weakSelf, action, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            // If the controller is gone, a reload error is not presented, but the caller's handler
            // below still gets it.
            if (const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock()))
                self->controllerDidPerformReloadRepositoryAction(*action);
            if (completionHandler)
                completionHandler(error);
        });
}

void VLGitRepositoryController::controllerDidPerformReloadRepositoryAction(
    const VLGitReloadRepositoryAction& reloadAction)
{
    VL_ASSERT_MAIN_THREAD();
    if (reloadAction.error())
        presentError(reloadAction.error());
}

void VLGitRepositoryController::editRepositoryDescription()
{
    editRepositoryDescriptionInWindow(repositoryWindow());
}

void VLGitRepositoryController::editRepositoryDescriptionInWindow(QWidget* window)
{
    // Without a window to attach to, nothing is made and the previous dialogue, if any, stays as
    // it is.
    if (!window)
        return;
    auto viewController = std::make_unique<VLEditRepositoryDescriptionViewController>();
    viewController->setRepository(repository());
    viewController->setUserDescription(repository()->userDescription());
    // Taken before ownership moves to the window controller, since the handler below reads the
    // text from it.
    VLEditRepositoryDescriptionViewController* dialogue = viewController.get();
    // The member keeps the dialogue alive after this method returns, while the sheet is open.
    m_dialogueWindowController =
        VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    m_dialogueWindowController->beginSheetModalForWindow(window, [weakSelf, dialogue](int response) {
        const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock());
        // Any response other than Submitted leaves the description alone.
        if (self && response == VLDialogueWindowController::Submitted)
            self->setRepositoryDescription(dialogue->userDescription());
    });
}

// An empty string stores an empty description, which is not the same as passing no value.
void VLGitRepositoryController::setRepositoryDescription(const std::optional<QString>& description)
{
    auto action = std::make_shared<VLGitSetRepositoryDescriptionAction>(repository());
    action->setRepositoryDescription(description);
    const std::weak_ptr<VLGitActionController> weakSelf = weak_from_this();
    performAction(action, [weakSelf, action](const ErrorPtr&) {
        if (const auto self = std::static_pointer_cast<VLGitRepositoryController>(weakSelf.lock()))
            self->controllerDidPerformSetRepositoryDescriptionAction(*action);
    });
}

void VLGitRepositoryController::controllerDidPerformSetRepositoryDescriptionAction(
    const VLGitSetRepositoryDescriptionAction& action)
{
    VL_ASSERT_MAIN_THREAD();
    if (action.error())
        presentError(action.error());
}
