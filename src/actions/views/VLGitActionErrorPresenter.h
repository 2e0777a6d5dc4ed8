#pragma once

#include "VLGitActionSheetPresenter.h"

// The action controller's presenter with the error presentation of the error controllers: Git
// errors go to the repository's VLGitErrorController, all others to the shared VLErrorController.
class VLGitActionErrorPresenter : public VLGitActionSheetPresenter {
public:
    using VLGitActionSheetPresenter::VLGitActionSheetPresenter;

    void presentGitError(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& error) override;
    // On the repository's window as a sheet, or application-modally when it has none.
    void presentError(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& error) override;
};
