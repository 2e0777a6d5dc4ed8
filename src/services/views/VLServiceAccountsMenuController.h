#pragma once

#include "VLMenuController.h"

#include <QList>
#include <memory>

class VLServiceAccount;

// Fills a pop-up's menu with one item per account, in the order given, or says there is none.
class VLServiceAccountsMenuController : public VLMenuController {
public:
    const QList<std::shared_ptr<VLServiceAccount>>& serviceAccounts() const { return m_serviceAccounts; }
    void setServiceAccounts(QList<std::shared_ptr<VLServiceAccount>> serviceAccounts);
    void reload() override;

private:
    QList<std::shared_ptr<VLServiceAccount>> m_serviceAccounts;
};
