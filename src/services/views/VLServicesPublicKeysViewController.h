#pragma once

#include "VLSearchControllerDelegate.h"
#include "VLServiceAccountObserving.h"
#include "VLServicesObserving.h"
#include "VLViewController.h"

#include <memory>

class VLSearchController;
class VLServiceAccount;
class VLServiceAccountController;
class VLServiceAccountObserver;
class VLServicePublicKey;
class VLServicePublicKeyController;
class VLServicePublicKeysSearchScopeConfiguration;
class VLServicesObserver;
class VLSettingsItem;
class VLSettingsTableView;

// An account's Public Keys page: warnings for refused credentials, an offline account or a failed
// reload; the "Public Keys" group with Create Public Key; a row per key with Delete. The list is
// fetched again whenever the page shows; while it shows, the window's search field filters the rows
// ("Service Public Keys").
class VLServicesPublicKeysViewController : public VLViewController,
                                           public VLServiceAccountObserving,
                                           public VLServicesObserving,
                                           public VLSearchControllerDelegate {
    Q_OBJECT
public:
    explicit VLServicesPublicKeysViewController(QObject* parent = nullptr);
    ~VLServicesPublicKeysViewController() override;

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    void setServiceAccount(std::shared_ptr<VLServiceAccount> account);
    VLSettingsTableView* tableView() const { return m_tableView; }
    VLServicePublicKeyController* servicePublicKeyController();
    const QString& searchPattern() const { return m_searchPattern; }
    void setSearchPattern(const QString& pattern);

    void reloadServicePublicKeys();
    void servicePublicKeysDidUpdate(const Notification& notification) override;
    void serviceAccountsDidUpdate(const Notification& notification) override;
    void windowDidBecomeMain(const Notification& notification) override;
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void registerCommands();
    void reloadRows();
    QList<std::shared_ptr<VLSettingsItem>> makeSettingsItems() const;

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    std::unique_ptr<VLServicePublicKeyController> m_servicePublicKeyController;
    std::unique_ptr<VLServiceAccountObserver> m_serviceAccountObserver;
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLServicesObserver> m_servicesObserver;
    VLSettingsTableView* m_tableView = nullptr;
    QString m_searchPattern;
    // Whether the keys were last asked for while the account's credentials held: the service is
    // not asked for an account marked invalid, so its list is asked again once it is valid.
    bool m_askedWithValidAccount = false;
    std::shared_ptr<VLServicePublicKeysSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
};
