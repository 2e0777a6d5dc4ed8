/*
 * Fits the shared account dialogue to Bitbucket, which needs no rows above the user name.
 * updateInputFields switches between signing in through the browser and signing in with a
 * password.
 */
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
    // OAuth signs in through the browser: no password row, and the message does not ask for one.
    if (accountController().authenticationMethod() == qint64(Method::AccessToken)) {
        setMessageText(tr("Enter your Bitbucket account's username, then sign in with your browser."));
        form.hidePasswordField();
    } else {
        // Both branches set the message and the row together, so going back from AccessToken
        // brings the password row and its wording back.
        setMessageText(tr("Enter your Bitbucket account's username and password."));
        form.showPasswordField();
    }
    // The form is built with a token row for every service. No method uses it here, so it is
    // hidden on each update.
    form.hidePrivateTokenField();
}
