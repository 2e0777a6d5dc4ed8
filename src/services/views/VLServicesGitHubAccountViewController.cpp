#include "VLServicesGitHubAccountViewController.h"

#include "VLImages.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountView.h"

#include <QLabel>
#include <QLineEdit>

using Method = VLServiceAccountAuthenticationMethod;

VLServicesGitHubAccountViewController::VLServicesGitHubAccountViewController()
    : VLServicesAccountDialogueViewController(VLServiceType::GitHub,
                                              {tr("Add GitHub Account"),
                                               tr("Enter your GitHub account's username and password."),
                                               tr("Update GitHub Account")})
{
    // Only this form shows its service's logo; the others keep the dialogue's own icon.
    setIcon(VLImages::imageNamed(QStringLiteral("services_logo_github")));
}

QList<VLServicesAccountDialogueViewController::LeadingField>
VLServicesGitHubAccountViewController::leadingFields() const
{
    return {};
}

void VLServicesGitHubAccountViewController::updateInputFields(VLServicesAccountView& form)
{
    // The field holds a password only for the old basic method; a token otherwise, and its
    // placeholder says which.
    const bool isPassword = accountController().authenticationMethod() == qint64(Method::BasicAuth);
    // The message names what the form asks for: a password only for the old method.
    if (isPassword)
        setMessageText(tr("Enter your GitHub account's username and password."));
    else if (accountController().authenticationMethod() == qint64(Method::PrivateToken))
        setMessageText(tr("Enter your GitHub account's username and a personal access token."));
    else
        setMessageText(tr("Enter your GitHub account's username, then sign in with your browser."));
    form.passwordLabel()->setText(isPassword ? tr("Password:") : tr("Personal Access Token:"));
    form.passwordField()->setPlaceholderText(isPassword ? tr("Password") : tr("Personal Access Token"));
    const bool needsField = accountController().authenticationMethod() == qint64(Method::BasicAuth) ||
                            accountController().authenticationMethod() == qint64(Method::PrivateToken);
    form.showPasswordField();
    form.passwordField()->setEnabled(needsField);
    form.passwordLabel()->setEnabled(needsField);
    form.hidePrivateTokenField();
}
