/*
 * An account dialogue fixed to the GitHub service type, whose updateInputFields fits message and
 * password field to the authentication method.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add GitHub Account" / "Update GitHub Account".
class VLServicesGitHubAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesGitHubAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
};
