#pragma once

#include "VLGitAction.h"

// Removes the git-flow configuration; afterwards the repository information is reloaded, which turns
// git-flow off for the views.
class VLGitFlowRemoveConfigurationAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

protected:
    void main() override;
    void actionDidFinish() override;
};
