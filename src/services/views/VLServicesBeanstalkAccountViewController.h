/*
 * Declares the Beanstalk variant of the account dialogue, which overrides only its leading rows
 * and the update of its input fields.
 */
#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add Beanstalk Account" / "Update Beanstalk Account".
class VLServicesBeanstalkAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesBeanstalkAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
};
