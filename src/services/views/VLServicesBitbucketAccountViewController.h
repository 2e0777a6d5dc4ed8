/*
 * Declares the Bitbucket variant of the account dialogue, which overrides only its leading rows
 * and the update of its input fields.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add Bitbucket Account" / "Update Bitbucket Account".
class VLServicesBitbucketAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesBitbucketAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
};
