/*
 * Overrides four hooks of the shared account dialogue; the two constant ones answer yes to asking
 * about server trust and to the token field editing the password.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add Bitbucket Server Account" / "Update Bitbucket Server Account".
class VLServicesStashAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesStashAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
    bool asksToTrustServer() const override { return true; }
    bool tokenFieldEditsPassword() const override { return true; }
};
