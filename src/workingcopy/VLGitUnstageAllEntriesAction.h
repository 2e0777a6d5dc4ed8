#pragma once

#include "VLGitAction.h"

// Takes every staged change out of the index; the working tree is reloaded whatever the outcome.
class VLGitUnstageAllEntriesAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;
};
