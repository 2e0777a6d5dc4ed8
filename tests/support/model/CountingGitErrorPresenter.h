#pragma once

// Header only: its users link the actions area.

#include "VLGitActionErrorPresenter.h"

// Presents git's errors as the application does, and counts them: a test asks how many alerts a
// failure brought.
class CountingGitErrorPresenter : public VLGitActionErrorPresenter {
public:
    using VLGitActionErrorPresenter::VLGitActionErrorPresenter;
    void presentGitError(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& error) override
    {
        ++presented;
        VLGitActionErrorPresenter::presentGitError(repository, error);
    }
    int presented = 0;
};
