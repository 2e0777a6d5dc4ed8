#pragma once

#include "VLServicesObserving.h"
#include "VLViewController.h"

#include <memory>

class VLServiceAccount;
class VLServiceAccountController;
class VLServicesObserver;
class VLSettingsTableView;

// An account's Account page: its warnings, its settings (service, sign-in, host, account and user
// name; Edit opens the account's sheet), what the service told of it, and for a user account the
// Git connection settings: the default clone protocol (of those its service offers), how HTTP(S)
// remotes authenticate and the private SSH key (set, changed or unset here).
class VLServicesAccountViewController : public VLViewController, public VLServicesObserving {
    Q_OBJECT
public:
    explicit VLServicesAccountViewController(QObject* parent = nullptr);
    ~VLServicesAccountViewController() override;

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    void setServiceAccount(std::shared_ptr<VLServiceAccount> account);
    VLSettingsTableView* tableView() const { return m_tableView; }

    void serviceAccountsDidUpdate(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    void reloadRows();

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    VLSettingsTableView* m_tableView = nullptr;
};
