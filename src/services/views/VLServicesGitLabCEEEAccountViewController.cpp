/*
 * Fills the shared account dialogue for GitLab CE/EE, which differs from the GitLab one in its
 * texts and in asking for a host. The message is chosen here, but the rows come from the GitLab
 * controller's static method, so both dialogues treat a given authentication method alike.
 */
#include "VLServicesGitLabCEEEAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"
#include "VLServicesGitLabAccountAuthenticationHelper.h"
#include "VLServicesGitLabAccountViewController.h"

#include <QLabel>
#include <QLineEdit>

VLServicesGitLabCEEEAccountViewController::VLServicesGitLabCEEEAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::GitLabCEEE,
                                              {tr("Add GitLab CE/EE Account"),
                                               tr("Enter your GitLab CE/EE account's username and password."),
                                               tr("Update GitLab Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesGitLabCEEEAccountViewController::leadingFields() const
{
    return {LeadingField::Host};
}

void VLServicesGitLabCEEEAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    const auto method = VLServicesGitLabAuthenticationMethod(accountController().authenticationMethod());
    // Only a personal access token changes the wording; a private token keeps the password text,
    // because its form still shows the password row.
    setMessageText(method == VLServicesGitLabAuthenticationMethod::PersonalAccessToken
                       ? tr("Enter your GitLab CE/EE account's username and a personal access token.")
                       : tr("Enter your GitLab CE/EE account's username and password."));
    VLServicesGitLabAccountViewController::updateGitLabInputFields(form, method);
}
