/*
 * Builds a menu item titled with the account's username and attaches the account as its record, so
 * the item carries what it stands for.
 */
#include "VLServiceAccountMenuItem.h"

#include "Assert.h"
#include "VLMenuItem.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesImageViewHelpers.h"

#include <QAction>

QAction* VLServiceAccountMenuItem::serviceAccountMenuItemWithServiceAccount(
    const std::shared_ptr<VLServiceAccount>& serviceAccount, QObject* parent)
{
    VL_PARAMETER_ASSERT(serviceAccount, "serviceAccount");
    if (!serviceAccount)
        return VLMenuItem::nullItemWithTitle(QString(), parent);
    auto* item = new QAction(serviceAccount->username(), parent);
    VLMenuItem::setRecord(item, serviceAccount);
    // An account without a service still gets an item, only without a logo.
    if (const auto service = serviceAccount->service())
        item->setIcon(VLServicesImageViewHelpers::serviceLogoImageForService(*service));
    return item;
}
