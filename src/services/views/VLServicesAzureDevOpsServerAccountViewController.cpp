/*
 * Fits the shared account dialogue to Azure DevOps Server, which is reached by a host and a
 * collection name instead of an account name. updateInputFields reads the sign-in method from the
 * form controller and sets the message and the rows from it.
 */
#include "VLServicesAzureDevOpsServerAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesAzureDevOpsServerAccountViewController::VLServicesAzureDevOpsServerAccountViewController()
    : VLServicesAccountDialogueViewController(
          VLServiceType::AzureDevOpsServer,
          {tr("Add Azure DevOps Server Account"),
           tr("Enter your Azure DevOps Server account's username and password."),
           tr("Update Azure DevOps Server Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesAzureDevOpsServerAccountViewController::leadingFields() const
{
    return {LeadingField::Host, LeadingField::CollectionName};
}

void VLServicesAzureDevOpsServerAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    const qint64 method = accountController().authenticationMethod();
    setMessageText(method == qint64(Method::PrivateToken)
                       ? tr("Enter your Azure DevOps Server account's username and a personal access token.")
                       : tr("Enter your Azure DevOps Server account's username and password."));
    // NTLM takes a user name and password just as BasicAuth does, so both show this row and share
    // the second message. Going from NTLM to PrivateToken hides the password row and shows the
    // token row in the same call.
    form.setPasswordFieldShown(method == qint64(Method::BasicAuth) || method == qint64(Method::NTLM));
    form.setPrivateTokenRowNamesPersonalAccessToken(true);
    form.setPrivateTokenFieldShown(method == qint64(Method::PrivateToken));
}
