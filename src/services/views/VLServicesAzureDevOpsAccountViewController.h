#pragma once

#include "VLServicesAccountDialogueViewController.h"

// "Add Azure DevOps Account" / "Update Azure DevOps Account".
class VLServicesAzureDevOpsAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesAzureDevOpsAccountViewController();

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
};
