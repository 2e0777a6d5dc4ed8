/*
 * Rebuilds the menu from a stored account list. Setting the accounts only stores them, so a change
 * shows after the next reload, which clears the old items first.
 */
#include "VLServiceAccountsMenuController.h"

#include "VLMenuItem.h"
#include "VLServiceAccountMenuItem.h"

#include <QCoreApplication>

void VLServiceAccountsMenuController::setServiceAccounts(
    QList<std::shared_ptr<VLServiceAccount>> serviceAccounts)
{
    m_serviceAccounts = std::move(serviceAccounts);
}

void VLServiceAccountsMenuController::reload()
{
    QMenu* shown = menu();
    // Without a menu the accounts stay stored for a later reload.
    if (!shown)
        return;
    shown->clear();
    if (m_serviceAccounts.isEmpty()) {
        shown->addAction(VLMenuItem::nullItemWithTitle(
            QCoreApplication::translate("VLServiceAccountsMenuController", "No service accounts"), shown));
        return;
    }
    for (const auto& account : std::as_const(m_serviceAccounts))
        shown->addAction(VLServiceAccountMenuItem::serviceAccountMenuItemWithServiceAccount(account, shown));
}
