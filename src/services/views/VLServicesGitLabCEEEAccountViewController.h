/*
 * Adapts the shared account dialogue to GitLab CE/EE, adding its own leading field and rows and
 * answering yes to the base class's server-trust and credential-validation questions.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add GitLab CE/EE Account" / "Update GitLab Account".
class VLServicesGitLabCEEEAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesGitLabCEEEAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
    bool asksToTrustServer() const override { return true; }
    bool authorizationValidatesCredentials() const override { return true; }
};
