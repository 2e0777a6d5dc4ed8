#pragma once

#include "VLGitActionSenderValidator.h"

// Enables the git-flow commands of menus, toolbars and context menus: enable, configure and disable
// always; start while the start checks pass; finish while the finish checks pass for the item's
// branch (a branch's context menu) or, without one, for any branch of the kind.
class VLGitFlowActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

protected:
    void registerActions() override;
};
