/*
 * Routes errors of Git actions to the error controllers, with the window that repositoryWindow
 * finds for the repository.
 */
#include "VLGitActionErrorPresenter.h"

#include "VLErrorController.h"
#include "VLGitErrorController.h"

void VLGitActionErrorPresenter::presentGitError(const std::shared_ptr<VLGitRepository>& repository,
                                                const ErrorPtr& error)
{
    // Without a repository there is no shared controller to look up, so one is made for a null
    // repository.
    const auto controller = repository ? VLGitErrorController::sharedControllerForRepository(repository)
                                       : VLGitErrorController::actionControllerWithRepository(nullptr);
    controller->presentError(error, repositoryWindow(repository));
}

void VLGitActionErrorPresenter::presentError(const std::shared_ptr<VLGitRepository>& repository,
                                             const ErrorPtr& error)
{
    // The window is looked up once, so the one tested is the one used.
    if (QWidget* window = repositoryWindow(repository))
        VLErrorController::sharedController().presentError(error, window);
    else
        VLErrorController::sharedController().presentError(error);
}
