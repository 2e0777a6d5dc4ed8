/*
 * Supplies the Bitbucket Server texts to the shared account dialogue, names the host as its one
 * leading field, and swaps the password row for the token row according to the account
 * controller's authentication method.
 */
#include "VLServicesStashAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesStashAccountViewController::VLServicesStashAccountViewController()
    : VLServicesAccountDialogueViewController(
          VLServiceType::Stash, {tr("Add Bitbucket Server Account"),
                                 tr("Enter your Bitbucket Server account's username and password."),
                                 tr("Update Bitbucket Server Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesStashAccountViewController::leadingFields() const
{
    return {LeadingField::Host};
}

void VLServicesStashAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    // Both branches set the message and the visibility of both the token and the password row, so
    // changing the method on an open form leaves nothing of the earlier choice on show.
    if (accountController().authenticationMethod() == qint64(Method::PrivateToken)) {
        setMessageText(tr("Enter your Bitbucket Server account's username and a personal access token."));
        form.setPrivateTokenRowNamesPersonalAccessToken(true);
        form.showPrivateTokenField();
        form.hidePasswordField();
    } else {
        setMessageText(tr("Enter your Bitbucket Server account's username and password."));
        form.hidePrivateTokenField();
        form.showPasswordField();
        form.showUserNameField();
    }
}
