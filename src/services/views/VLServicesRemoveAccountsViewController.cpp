#include "VLServicesRemoveAccountsViewController.h"

#include "VLServiceAccount.h"

VLServicesRemoveAccountsViewController::VLServicesRemoveAccountsViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setShowsContentView(false);
    updateTitleAndText();
}

void VLServicesRemoveAccountsViewController::setServiceAccounts(
    QList<std::shared_ptr<VLServiceAccount>> accounts)
{
    m_serviceAccounts = std::move(accounts);
    updateTitleAndText();
}

void VLServicesRemoveAccountsViewController::updateTitleAndText()
{
    if (m_serviceAccounts.size() == 1) {
        setMessageTitle(tr("Remove Service Account"));
        // The name is an argument, never part of the pattern: a "%1" in it stays as typed.
        setMessageText(tr("Removes the account “%1” from Velto. Please note that Velto will not be able to "
                          "connect to remote repositories on this service account anymore.")
                           .arg(m_serviceAccounts.first()->username()));
        setSubmitButtonTitle(tr("Remove Account"));
    } else {
        setMessageTitle(tr("Remove Service Accounts"));
        setMessageText(tr("Removes the selected service accounts from Velto."));
        setSubmitButtonTitle(tr("Remove Accounts"));
    }
}
