#pragma once

#include "VLGitAction.h"

// Stages every change of the working tree; the working tree is reloaded whatever the outcome.
class VLGitStageAllEntriesAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;
};
