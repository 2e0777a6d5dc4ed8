#include "VLServiceRemoveAccountsAction.h"

#include "VLServiceAccount.h"
#include "VLServiceAccountManager.h"
#include "VLServiceAccountSyncManager.h"
#include "VLServiceConfig.h"
#include "VLServiceManager.h"

VLServiceRemoveAccountsAction::VLServiceRemoveAccountsAction(
    QList<std::shared_ptr<VLServiceAccount>> accounts, std::shared_ptr<ManagedObjectContext> context)
    : VLServiceAction(std::move(context))
    , m_serviceAccounts(std::move(accounts))
{
}

QList<std::shared_ptr<VLServiceAccount>>
VLServiceRemoveAccountsAction::userServiceAccountsFromServiceAccounts(
    const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    QList<std::shared_ptr<VLServiceAccount>> users;
    for (const auto& account : accounts)
        if (account && !account->isOrganizationAccountType())
            users.append(account);
    return users;
}

void VLServiceRemoveAccountsAction::main()
{
    const auto users = userServiceAccountsFromServiceAccounts(m_serviceAccounts);
    if (users.isEmpty()) {
        finishRemoval();
        return;
    }
    // A failed marking only means the lists keep them until the deletion below.
    serviceAccountManager().markServiceAccountsForDeletion(users, nullptr);
    QList<ObjectID> removed;
    for (const auto& user : users)
        removed.append(user->objectID());
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    serviceAccountManager().deleteServiceAccounts(users, [weakSelf](const ErrorPtr& error) {
        const auto self = std::static_pointer_cast<VLServiceRemoveAccountsAction>(weakSelf.lock());
        if (!self)
            return;
        if (error)
            self->actionDidFailWithError(error);
        else
            self->finishRemoval();
    });
    // The records are gone (the call ended the action otherwise): their reloads would go on asking
    // with the token being removed.
    if (!isFinished())
        VLServiceAccountSyncManager::cancelReloadsOfServiceAccounts(removed);
}

void VLServiceRemoveAccountsAction::finishRemoval()
{
    ErrorPtr error;
    if (!serviceManager().deleteAllOrphanedPrivateServices(&error)) {
        actionDidFailWithError(error);
        return;
    }
    const VLServiceConfig& config = VLServiceConfig::sharedConfig();
    serviceAccountManager().createBackupAtFileURL(config.backupFileURL, config.backupFormat, &m_backupError);
    actionDidFinish();
}
