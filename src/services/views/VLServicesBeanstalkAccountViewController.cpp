/*
 * Fits the shared account dialogue to Beanstalk, with an account name row above the sign-in rows
 * and a token row that depends on the sign-in method.
 */
#include "VLServicesBeanstalkAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesBeanstalkAccountViewController::VLServicesBeanstalkAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::Beanstalk,
                                              {tr("Add Beanstalk Account"),
                                               tr("Enter your Beanstalk account's username and password."),
                                               tr("Update Beanstalk Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesBeanstalkAccountViewController::leadingFields() const
{
    return {LeadingField::AccountName};
}

void VLServicesBeanstalkAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    // Only the token row follows the method. The message stays as the constructor gave it, and
    // this method does not touch the user name and password rows.
    form.setPrivateTokenRowNamesPersonalAccessToken(true);
    form.setPrivateTokenFieldShown(accountController().authenticationMethod() ==
                                   qint64(Method::PrivateToken));
}
