/*
 * Adapts the shared account dialogue to GitSwarm with its own leading field and rows, overriding
 * the server-trust answer but not the credential-validation one.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add GitSwarm Account" / "Update GitLab Account".
class VLServicesGitSwarmAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesGitSwarmAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
    bool asksToTrustServer() const override { return true; }
};
