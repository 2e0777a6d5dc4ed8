/*
 * Finds a repository's window by casting the installed presenter; one of another type gives null,
 * as none does.
 */
#include "VLRepositoryWindow.h"

#include "VLGitActionController.h"
#include "VLGitActionSheetPresenter.h"

QWidget* VLRepositoryWindowForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto presenter =
        std::dynamic_pointer_cast<VLGitActionSheetPresenter>(VLGitActionController::presenter());
    return presenter ? presenter->repositoryWindow(repository) : nullptr;
}
