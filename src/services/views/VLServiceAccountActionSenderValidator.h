#pragma once

#include "VLActionSenderValidator.h"

#include <QList>
#include <memory>

class VLServiceAccount;

// Enables the account commands of the services window's menus: a single-account command needs
// exactly one account that its own validator passes; removing several needs at least one user
// account. An item that carries accounts is judged by them, else by the selection given.
class VLServiceAccountActionSenderValidator : public VLActionSenderValidator {
public:
    const QList<std::shared_ptr<VLServiceAccount>>& serviceAccounts() const { return m_serviceAccounts; }
    void setServiceAccounts(QList<std::shared_ptr<VLServiceAccount>> accounts)
    {
        m_serviceAccounts = std::move(accounts);
    }

    QList<std::shared_ptr<VLServiceAccount>> serviceAccountsForItem(const QAction* item) const;

protected:
    void registerActions() override;

private:
    QList<std::shared_ptr<VLServiceAccount>> m_serviceAccounts;
};
