/*
 * Declares the Azure DevOps Server variant of the account dialogue, which also answers yes when
 * the base class asks about trusting the server and about authorization validating the
 * credentials.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add Azure DevOps Server Account" / "Update Azure DevOps Server Account".
class VLServicesAzureDevOpsServerAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesAzureDevOpsServerAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
    bool asksToTrustServer() const override { return true; }
    bool authorizationValidatesCredentials() const override { return true; }
};
