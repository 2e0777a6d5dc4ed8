/*
 * Adapts the shared account dialogue to GitHub Enterprise by choosing its own leading fields and
 * input rows and answering yes to the base class's server-trust and credential-validation
 * questions.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add GitHub Enterprise Account" / "Update GitHub Enterprise Account".
class VLServicesGitHubEnterpriseAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesGitHubEnterpriseAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
    bool asksToTrustServer() const override { return true; }
    bool authorizationValidatesCredentials() const override { return true; }
};
