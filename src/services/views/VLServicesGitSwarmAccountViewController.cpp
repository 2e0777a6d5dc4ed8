/*
 * Fills the shared account dialogue for a GitSwarm account, with a host as its leading field. The
 * token row follows the authentication method held by the account controller, while the message
 * stays the one given in the constructor.
 */
#include "VLServicesGitSwarmAccountViewController.h"

#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesGitSwarmAccountViewController::VLServicesGitSwarmAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::GitSwarm,
                                              {tr("Add GitSwarm Account"),
                                               tr("Enter your GitSwarm account's username and password."),
                                               tr("Update GitLab Account")})
{
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesGitSwarmAccountViewController::leadingFields() const
{
    return {LeadingField::Host};
}

void VLServicesGitSwarmAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    // The controller's method is compared as a number, hence the cast of the enumerator.
    form.setPrivateTokenFieldShown(accountController().authenticationMethod() ==
                                   qint64(Method::PrivateToken));
}
