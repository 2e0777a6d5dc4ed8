/*
 * Fits the shared account dialogue to Azure DevOps. The constructor supplies the service type and
 * the titles, leadingFields asks for an account name row, and updateInputFields matches the
 * message and the visible rows to the sign-in method held by the form controller.
 */
#include "VLServicesAzureDevOpsAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesAzureDevOpsAccountViewController::VLServicesAzureDevOpsAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::AzureDevOps,
                                              {tr("Add Azure DevOps Account"),
                                               tr("Enter your Azure DevOps account's username and password."),
                                               tr("Update Azure DevOps Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesAzureDevOpsAccountViewController::leadingFields() const
{
    return {LeadingField::AccountName};
}

void VLServicesAzureDevOpsAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    // The controller gives the method as a plain number, so the enum values are cast to qint64 for
    // each comparison.
    const qint64 method = accountController().authenticationMethod();
    // The message asks for what the shown rows take; OAuth signs in through the browser.
    if (method == qint64(Method::BasicAuth))
        setMessageText(tr("Enter your Azure DevOps account's username and password."));
    else if (method == qint64(Method::PrivateToken))
        setMessageText(tr("Enter your Azure DevOps account's username and a personal access token."));
    else
        setMessageText(tr("Enter your Azure DevOps account's username, then sign in with your browser."));
    // Each row has its own test, so a method that is neither BasicAuth nor PrivateToken hides both
    // and leaves the user name, in line with the browser message above. Both rows are set on every
    // call, so nothing stays over from the method chosen before.
    form.setPasswordFieldShown(method == qint64(Method::BasicAuth));
    form.setPrivateTokenRowNamesPersonalAccessToken(true);
    form.setPrivateTokenFieldShown(method == qint64(Method::PrivateToken));
}
