/*
 * Words the confirmation shown before service accounts are removed. The constructor and the setter
 * both run one method, which picks title, text and button from the size of the stored list.
 */
#include "VLServicesRemoveAccountsViewController.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesLabelViewHelper.h"

VLServicesRemoveAccountsViewController::VLServicesRemoveAccountsViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setShowsContentView(false);
    // The list is still empty here, so the plural wording stands until accounts are set.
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
    // Sizes 0 and 2 or more take the other branch, so first() never meets an empty list; the
    // single entry must not be null.
    if (m_serviceAccounts.size() == 1) {
        setMessageTitle(tr("Remove Service Account"));
        // The name is an argument, never part of the pattern: a "%1" in it stays as typed. Accounts
        // of one name on several services differ by their service.
        const VLServiceAccount& account = *m_serviceAccounts.first();
        const auto service = account.service();
        // One arg() call fills both places: chained calls would replace a "%2" inside the username
        // with the service's name. Without a service, %2 becomes empty.
        setMessageText(
            tr("Removes the account “%1” of %2 from Velto. Please note that Velto will not be "
               "able to connect to remote repositories on this service account anymore.")
                .arg(account.username(),
                     service ? VLServicesLabelViewHelper::fullDisplayNameForService(*service) : QString()));
        setSubmitButtonTitle(tr("Remove Account"));
    } else {
        setMessageTitle(tr("Remove Service Accounts"));
        setMessageText(tr("Removes the selected service accounts from Velto."));
        setSubmitButtonTitle(tr("Remove Accounts"));
    }
}
