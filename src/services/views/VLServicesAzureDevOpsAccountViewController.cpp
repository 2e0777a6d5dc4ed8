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
    const qint64 method = accountController().authenticationMethod();
    form.setPasswordFieldShown(method == qint64(Method::BasicAuth));
    form.setPrivateTokenFieldShown(method == qint64(Method::PrivateToken));
}
