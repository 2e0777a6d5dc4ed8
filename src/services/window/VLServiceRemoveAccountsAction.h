#pragma once

#include "VLServiceAction.h"

#include <QList>

class VLServiceAccount;

// Removes user accounts (organisations go with the accounts that know them, never on their own):
// marked first, so that every list drops them at once, then deleted with their keychain items;
// then the private services left without accounts go and the accounts backup is written, whose
// failure is kept apart.
class VLServiceRemoveAccountsAction : public VLServiceAction {
public:
    explicit VLServiceRemoveAccountsAction(QList<std::shared_ptr<VLServiceAccount>> accounts,
                                           std::shared_ptr<ManagedObjectContext> context = nullptr);

    const QList<std::shared_ptr<VLServiceAccount>>& serviceAccounts() const { return m_serviceAccounts; }
    const ErrorPtr& backupError() const { return m_backupError; }

    static QList<std::shared_ptr<VLServiceAccount>>
    userServiceAccountsFromServiceAccounts(const QList<std::shared_ptr<VLServiceAccount>>& accounts);

protected:
    void main() override;

private:
    // The orphaned private services and the backup, once the accounts and their secrets are gone.
    void finishRemoval();

    QList<std::shared_ptr<VLServiceAccount>> m_serviceAccounts;
    ErrorPtr m_backupError;
};
