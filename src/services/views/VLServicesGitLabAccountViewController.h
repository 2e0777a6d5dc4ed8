#pragma once

#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesGitLabAccountAuthenticationHelper.h"

// "Add GitLab Account" / "Update GitLab Account".
class VLServicesGitLabAccountViewController : public VLServicesAccountDialogueViewController {
    Q_OBJECT
public:
    VLServicesGitLabAccountViewController();
    // The rows of both GitLab forms: a personal access token alone, a private token with the
    // password (which git over https uses), else the password.
    static void updateGitLabInputFields(VLServicesAccountView& form,
                                        VLServicesGitLabAuthenticationMethod method);

protected:
    QList<LeadingField> leadingFields() const override;
    void updateInputFields(VLServicesAccountView& form) override;
};
