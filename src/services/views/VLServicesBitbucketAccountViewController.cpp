#include "VLServicesBitbucketAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesBitbucketAccountViewController::VLServicesBitbucketAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::Bitbucket,
                                              {tr("Add Bitbucket Account"),
                                               tr("Enter your Bitbucket account's username and password."),
                                               tr("Update Bitbucket Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesBitbucketAccountViewController::leadingFields() const
{
    return {};
}

void VLServicesBitbucketAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    if (accountController().authenticationMethod() == qint64(Method::AccessToken))
        form.hidePasswordField();
    else
        form.showPasswordField();
    form.hidePrivateTokenField();
}
