/*
 * Sets up the account dialogue for GitHub Enterprise, adding a host field and switching the
 * wording between token and password as the authentication method changes.
 */
#include "VLServicesGitHubEnterpriseAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesGitHubEnterpriseAccountViewController::VLServicesGitHubEnterpriseAccountViewController()
    : VLServicesAccountDialogueViewController(
          VLServiceType::GitHubEnterprise,
          {tr("Add GitHub Enterprise Account"),
           tr("Enter your GitHub Enterprise account's username and password."),
           tr("Update GitHub Enterprise Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesGitHubEnterpriseAccountViewController::leadingFields() const
{
    // An Enterprise server runs at its own address, so the form has to ask for the host.
    return {LeadingField::Host};
}

void VLServicesGitHubEnterpriseAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    // Only PrivateToken selects the token wording; every other method reads as a password. Both
    // are typed into the same password field, which is why the separate token field is hidden
    // below.
    const bool isToken = accountController().authenticationMethod() == qint64(Method::PrivateToken);
    setMessageText(isToken ? tr("Enter your GitHub Enterprise account's username and token.")
                           : tr("Enter your GitHub Enterprise account's username and password."));
    form.passwordLabel()->setText(isToken ? tr("Token:") : tr("Password:"));
    form.passwordField()->setPlaceholderText(isToken ? tr("Token") : tr("Password"));
    form.hidePrivateTokenField();
}
