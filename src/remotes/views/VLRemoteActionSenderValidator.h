#pragma once

#include "VLGitActionSenderValidator.h"

// Decides the items of the remote, remote-branch and remotes-group menus (and the toolbar's fetch,
// pull and push) by the validators of their commands; the remote branches' delete is enabled as
// soon as one chosen branch can be deleted.
class VLRemoteActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

protected:
    void registerActions() override;
};
