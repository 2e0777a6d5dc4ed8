#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <memory>

class VLServiceAccount;

// Asks before accounts are removed: one account is named, several are counted.
class VLServicesRemoveAccountsViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesRemoveAccountsViewController(QObject* parent = nullptr);

    const QList<std::shared_ptr<VLServiceAccount>>& serviceAccounts() const { return m_serviceAccounts; }
    void setServiceAccounts(QList<std::shared_ptr<VLServiceAccount>> accounts);

private:
    void updateTitleAndText();

    QList<std::shared_ptr<VLServiceAccount>> m_serviceAccounts;
};
