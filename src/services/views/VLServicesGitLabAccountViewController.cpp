/*
 * Fills the shared account dialogue with the texts and rows of a GitLab account. The constructor
 * gives the base class the service type and its three texts; after that, updateInputFields reads
 * the chosen method from the account controller and derives both the message and the visible rows
 * from it. The row logic is a static method that the CE/EE dialogue calls too, so a change there
 * alters both forms.
 */
#include "VLServicesGitLabAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"
#include "VLServicesGitLabAccountAuthenticationHelper.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesGitLabAccountViewController::VLServicesGitLabAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::GitLab,
                                              {tr("Add GitLab Account"),
                                               tr("Enter your GitLab account's username and password."),
                                               tr("Update GitLab Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesGitLabAccountViewController::leadingFields() const
{
    // An empty list adds no leading field, while the CE/EE dialogue asks for a host here.
    return {};
}

void VLServicesGitLabAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    const auto method = VLServicesGitLabAuthenticationMethod(accountController().authenticationMethod());
    // A personal access token takes the password's place, and the message says so.
    setMessageText(method == VLServicesGitLabAuthenticationMethod::PersonalAccessToken
                       ? tr("Enter your GitLab account's username and a personal access token.")
                       : tr("Enter your GitLab account's username and password."));
    updateGitLabInputFields(form, method);
}

void VLServicesGitLabAccountViewController::updateGitLabInputFields(
    VLServicesAccountView& form, VLServicesGitLabAuthenticationMethod method)
{
    using GitLabMethod = VLServicesGitLabAuthenticationMethod;
    if (method == GitLabMethod::PersonalAccessToken || method == GitLabMethod::PrivateToken) {
        const bool personal = method == GitLabMethod::PersonalAccessToken;
        form.setPrivateTokenRowNamesPersonalAccessToken(personal);
        form.showPrivateTokenField();
        form.setPasswordFieldShown(!personal);
    } else {
        // Undoes what a token method may have left behind, since a personal access token hides the
        // password row.
        form.hidePrivateTokenField();
        form.showPasswordField();
        form.showUserNameField();
    }
}
